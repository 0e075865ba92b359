/*
 * Turns relative resource paths into files under one root, and keeps a registry of templates that
 * are built on demand. Lookups pass two checks against the resolved root: the path as given, then
 * the file really found, since links can lead elsewhere. Templates are registered first, built on
 * first load, and copied by Instantiate. Root and registry are process-wide statics accessed
 * without a lock.
 */
#include "engine/Resources.h"

#include <unistd.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Without a readable link or a matching folder, falls back to "resources" relative to the working
// directory.
fs::path DefaultRoot() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path root = ec ? fs::path() : Resources::RootBeside(exe.parent_path());
    return root.empty() ? fs::path("resources") : root;
}

struct Template {
    std::string path;
    Resources::TemplateBuilder builder;
    std::unique_ptr<SceneObject> built;
};

std::vector<Template>& Templates() {
    static std::vector<Template> templates;
    return templates;
}

fs::path& RootStorage() {
    static fs::path root = DefaultRoot();
    return root;
}

// Whether `full` (resolved) lies inside `root` (resolved), comparing whole components.
bool Within(const fs::path& root, const fs::path& full) {
    // With root /a/res, the path /a/res2/x fails at "res2", where a plain string prefix test would
    // let it pass.
    auto rootIt = root.begin();
    auto fullIt = full.begin();
    for (; rootIt != root.end(); ++rootIt, ++fullIt) {
        if (rootIt->empty()) continue;  // a trailing separator
        if (fullIt == full.end() || *rootIt != *fullIt) return false;
    }
    return true;
}

// The root with its links resolved, worked out once per root (each lookup pays the
// resolution of its own path already).
const fs::path& ResolvedRoot() {
    static fs::path resolvedFor, resolved;
    // SetRoot only changes the stored root; the mismatch seen here makes the next lookup resolve
    // it again.
    if (resolvedFor != RootStorage() || resolved.empty()) {
        std::error_code ec;
        resolvedFor = RootStorage();
        resolved = fs::weakly_canonical(resolvedFor, ec);
        if (ec) resolved = resolvedFor;
    }
    return resolved;
}

// The file for `path` inside the root, or nothing when the path could leave it.
std::optional<fs::path> Inside(const fs::path& root, std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    // The weak form accepts names that don't exist, which is usual here: the extension is still to
    // be added.
    const fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec || !Within(root, full)) return std::nullopt;  // a symlink pointed outside
    return full;
}

}  // namespace

fs::path Resources::RootBeside(const fs::path& base) {
    if (base.empty()) return {};
    std::error_code ec;
    // A folder counts only if it holds Languages, so an empty or unrelated one is passed over;
    // base /opt/bin can give /opt/share/bars.
    for (const fs::path& dir : {base / ".." / "share" / "bars", base / "resources"})
        if (fs::is_directory(dir / "Languages", ec)) return dir.lexically_normal();
    return {};
}

void Resources::SetRoot(const fs::path& root) {
    RootStorage() = root;
}

const fs::path& Resources::Root() {
    return RootStorage();
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        std::initializer_list<std::string_view> extensions) {
    const fs::path& root = ResolvedRoot();
    const auto refuse = [&] {
        Log::Info("Resource path refused: " + std::string(path));
        return std::nullopt;
    };
    const auto base = Inside(root, path);
    if (!base) return refuse();
    // Each candidate is resolved again: "name.json" may itself be a link out of the root.
    std::vector<fs::path> candidates{*base};
    for (std::string_view ext : extensions) {
        candidates.push_back(*base);
        // Appends instead of replacing, so "level.1" becomes "level.1.json" and keeps its dot.
        candidates.back() += std::string(ext);
    }
    std::error_code ec;
    for (const fs::path& candidate : candidates) {
        if (!fs::is_regular_file(candidate, ec)) continue;
        const fs::path real = fs::canonical(candidate, ec);
        // A match that leads outside ends the search, even if a later extension would fit.
        if (ec || !Within(root, real)) return refuse();
        return real;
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

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    for (Template& t : Templates())
        if (t.path == path) {
            t.builder = std::move(builder);
            // Destroys the old tree, so pointers from earlier LoadTemplate calls dangle; the new
            // builder runs at the next load.
            t.built.reset();
            return;
        }
    Templates().push_back(Template{std::move(path), std::move(builder), nullptr});
}

const SceneObject* Resources::LoadTemplate(std::string_view path) {
    for (Template& t : Templates()) {
        if (t.path != path) continue;
        // A builder that returned null is run again at each later load, since nothing was stored.
        if (!t.built && t.builder) t.built = t.builder();
        if (!t.built) Log::Info("Template builder made nothing: " + t.path);
        return t.built.get();
    }
    Log::Info("Template not found: " + std::string(path));
    return nullptr;
}

SceneObject* Resources::Instantiate(std::string_view path, SceneObject* parent) {
    const SceneObject* source = LoadTemplate(path);
    return source ? SceneObject::Instantiate(*source, parent) : nullptr;
}

void Resources::ForgetTemplates() {
    // Removes the builders too, so paths must be registered again before they load.
    Templates().clear();
}

}  // namespace engine
