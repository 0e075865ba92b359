/*
 * Finds the desktop's pictures folder by trying the environment, then the user-dirs file, then a
 * default under the home. Copying is separate: the caller passes the folder in, and the whole
 * picture is read before anything is created there. Failures come back as an empty result with a
 * message rather than as a status code, and a half-written copy is removed.
 */
#include "sdk/PicturesFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

namespace sdk {
namespace {

namespace fs = std::filesystem;

// Unset and empty variables both give an empty string, so callers test only for emptiness.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/Pictures".
std::optional<fs::path> FromUserDirs(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // The key must start the line, which also passes over lines commented out with #. The
        // first match decides the result, and later ones are not read.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With a home of /home/u, "$HOME/Bilder" becomes /home/u/Bilder; the 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return std::nullopt;
            value = home.string() + value.substr(5);
        }
        // Only an absolute folder; "$HOME/" alone means the home itself (pictures disabled).
        const auto trimmed = [](fs::path p) {
            // Normalising keeps a trailing slash, so it is cut off to make "/home/u/" equal
            // "/home/u". The size test keeps the root "/" whole.
            std::string t = p.lexically_normal().string();
            while (t.size() > 1 && t.back() == '/') t.pop_back();
            return t;
        };
        // Returning nothing here sends Find on to its default, the Pictures folder under the home.
        if (value.empty() || value.front() != '/' || trimmed(value) == trimmed(home)) return std::nullopt;
        return fs::path(trimmed(value));
    }
    return std::nullopt;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

fs::path PicturesFolder::Find() {
    const fs::path home = Env("HOME");
    if (const std::string env = Env("XDG_PICTURES_DIR"); !env.empty() && env.front() == '/') return env;
    const std::string config = Env("XDG_CONFIG_HOME");
    const fs::path configDir = !config.empty() && config.front() == '/' ? fs::path(config) : home / ".config";
    // With neither variable set, the path would be relative and point into the working directory,
    // so the file is not looked for.
    if (!home.empty() || !config.empty())
        if (auto dir = FromUserDirs(configDir / "user-dirs.dirs", home)) return *dir;
    if (home.empty()) return {};
    return home / "Pictures";
}

std::optional<fs::path> PicturesFolder::SaveCopy(const fs::path& picture, const fs::path& folder,
                                                 const std::string& stem, std::string& error) {
    std::ifstream in(picture, std::ios::binary);
    if (!in) {
        error = picture.string() + " cannot be read";
        return std::nullopt;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::string base = stem + "-" + Stamp();
    // The first try has no suffix and the last ends in "-999"; only a name already taken leads to
    // another try.
    for (int n = 1; n < 1000; ++n) {
        std::string name = base;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".png";
        const fs::path target = folder / name;
        // O_EXCL makes the existence check and the creation one step, so two copies made in the
        // same second get different names.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = target.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        std::size_t done = 0;
        // A write may take only part of the data: if 60 of 100 bytes go out, the next call starts
        // at byte 60. An interrupted call is repeated.
        while (done < bytes.size()) {
            const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            done += static_cast<std::size_t>(w);
        }
        // Flushing to disk brings out late write errors before success is reported.
        const bool ok = done == bytes.size() && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            error = target.string() + ": the copy could not be written";
            fs::remove(target, ec);
            return std::nullopt;
        }
        return target;
    }
    error = folder.string() + ": no free name for " + base;
    return std::nullopt;
}

}  // namespace sdk
