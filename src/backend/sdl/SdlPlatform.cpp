/*
 * Connects SDL's logging, locale and folder services to the engine. Once Attach has run, an engine
 * log line normally goes from the sink through SDL_LogInfo to WriteLine, the same function that
 * prints SDL's own messages.
 */
#include "backend/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Log.h"

namespace backend {
namespace {

// The game's lines stay exactly as logged (tests and scripts read them); SDL's own
// messages are marked as such.
void WriteLine(void*, int category, SDL_LogPriority, const char* message) {
    if (category != SDL_LOG_CATEGORY_APPLICATION) std::fputs("SDL: ", stdout);
    std::fputs(message, stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so a reader on a pipe sees it at once.
    std::fflush(stdout);
}

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // The array ends at an entry whose language is null. Language "en" with country "US" becomes
    // "en_US"; without a country it stays "en".
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("_") + l->country;
        out.push_back(code);
    }
    SDL_free(list);
    return out;
}

}  // namespace

void SdlPlatform::Attach() {
    SDL_LogSetOutputFunction(WriteLine, nullptr);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);
    engine::Log::SetSink([](std::string_view line) {
        // SDL cuts a message at its buffer size; a longer line is written whole.
        if (line.size() >= SDL_MAX_LOG_MESSAGE - 1) {
            // The copy supplies the terminating null that a string_view lacks and fputs needs.
            WriteLine(nullptr, SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO,
                      std::string(line).c_str());
            return;
        }
        // The explicit length bounds the unterminated view, and the fixed format keeps percent
        // signs in the text literal.
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(line.size()), line.data());
    });
    engine::Application::SetPreferredLocales(PreferredLocales());
}

std::filesystem::path SdlPlatform::PrefPath() {
    char* path = SDL_GetPrefPath(nullptr, engine::Application::ProductName().c_str());
    if (!path) return {};
    std::filesystem::path out(path);
    // SDL allocated the string, so SDL_free releases it, after the path has copied it.
    SDL_free(path);
    return out;
}

std::filesystem::path SdlPlatform::BasePath() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

}  // namespace backend
