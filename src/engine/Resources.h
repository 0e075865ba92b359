#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

// Authored content under one root folder. Paths are relative, '/'-separated and
// written without extension: "Levels/world1/level_1" finds
// "<root>/Levels/world1/level_1.json" (or .txt, or the exact name). A path that is
// absolute, holds "..", or resolves outside the root finds nothing and logs one line.
class Resources {
public:
    // The root of an installed copy or a build tree, found from the executable's folder:
    // "<base>/../share/bars" (both lay it out so), else "<base>/resources"; empty when
    // neither exists. The root defaults to the one beside the running executable.
    static std::filesystem::path RootBeside(const std::filesystem::path& base);
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // Whole text of a text resource (.json, .txt, or exact name), or nothing.
    static std::optional<std::string> LoadText(std::string_view path);

    // File of a resource with one of the given extensions (".svg", ".png", ...), tried
    // in order after the exact name; nothing when missing or unsafe.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    // Scene templates by resource path ("Prefabs/Loader"). A template is authored by a
    // builder registered under its path when the program starts; it is built once, at
    // the first load, and kept detached outside any scene, so every caller copies the
    // same tree. Registering a path again replaces its template.
    using TemplateBuilder = std::function<std::unique_ptr<SceneObject>()>;
    static void RegisterTemplate(std::string path, TemplateBuilder builder);
    // The template, or nullptr (with a log line) when no builder has that path.
    static const SceneObject* LoadTemplate(std::string_view path);
    // A live copy of the template as the last child of `parent`, or nullptr.
    static SceneObject* Instantiate(std::string_view path, SceneObject* parent);
    // Drops every registered template (tests, and the end of the program).
    static void ForgetTemplates();
};

}  // namespace engine
