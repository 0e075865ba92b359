// The language loader on any language file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "localisation/MultiLanguageManager.h"

namespace fs = std::filesystem;
using MultiLanguage::MultiLanguageManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Runs once per process. The folder carries the process id, so fuzzers running side by side do
    // not write over each other's files.
    static const fs::path root = [] {
        engine::Log::SetSink([](std::string_view) {});
        const fs::path r = fs::temp_directory_path() / ("bars-fuzz-language-" + std::to_string(::getpid()));
        fs::create_directories(r / "Languages");
        fs::copy_file(fs::path(BARS_FUZZ_RESOURCES) / "Languages" / "en.json", r / "Languages" / "en.json",
                      fs::copy_options::overwrite_existing);
        engine::Resources::SetRoot(r);
        return r;
    }();
    // The stream is a temporary, so it is closed and the file complete at the end of this
    // statement, before the manager reads it.
    std::ofstream(root / "Languages" / "fr.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Resets first, so the new file is not judged on what an earlier input loaded.
    MultiLanguageManager::ResetForTests();
    MultiLanguageManager::SetCurrentLanguage("fr");
    std::string text;
    (void)MultiLanguageManager::GetTranslateString("Settings", text);
    return 0;
}
