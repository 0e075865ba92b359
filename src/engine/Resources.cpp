#include "engine/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/Log.h"

#ifndef BARS_RESOURCE_DIR
#define BARS_RESOURCE_DIR "resources"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path DefaultRoot() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Next to the binary, or one level up (an install tree or the build folder).
        for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path()})
            if (fs::is_directory(dir / "resources", ec)) return dir / "resources";
    }
    return fs::path(BARS_RESOURCE_DIR);
}

fs::path& RootStorage() {
    static fs::path root = DefaultRoot();
    return root;
}

// The file for `path` inside the root, or nothing when the path could leave it.
std::optional<fs::path> Inside(std::string_view path) {
    const fs::path rel(path);
    if (path.empty() || rel.is_absolute() || path.front() == '/' || path.front() == '\\') return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(RootStorage(), ec);
    const fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec) return std::nullopt;
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) return std::nullopt;  // a symlink pointed outside
    return full;
}

}  // namespace

void Resources::SetRoot(const fs::path& root) { RootStorage() = root; }

const fs::path& Resources::Root() { return RootStorage(); }

std::optional<fs::path> Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    const auto base = Inside(path);
    if (!base) {
        Log::Info("Resource path refused: " + std::string(path));
        return std::nullopt;
    }
    std::error_code ec;
    if (fs::is_regular_file(*base, ec)) return base;
    for (std::string_view ext : extensions) {
        fs::path candidate = *base;
        candidate += std::string(ext);
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Find(path, {".json", ".txt"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
