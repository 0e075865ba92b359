#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Authored content under one root folder. Paths are relative, '/'-separated and
// written without extension: "Levels/world1/level_1" finds
// "<root>/Levels/world1/level_1.json" (or .txt, or the exact name). A path that is
// absolute, holds "..", or resolves outside the root finds nothing and logs one line.
class Resources {
public:
    // The root defaults to "resources" next to the executable, else the build-time folder.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // Whole text of a text resource (.json, .txt, or exact name), or nothing.
    static std::optional<std::string> LoadText(std::string_view path);

    // File of a resource with one of the given extensions (".svg", ".png", ...), tried
    // in order after the exact name; nothing when missing or unsafe.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
