/*
 * Finds includes that break the layering of a source tree. CheckLayers gathers the .h and .cpp
 * files, maps each folder to a layer and reads the files line by line, reporting forbidden
 * includes as it meets them. Along the way it records one arrow per pair of folders, and these
 * arrows form the graph that is then searched for cycles. Findings are collected as text in one
 * list, so one run shows them together instead of stopping at the first.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// The layers, top first. A folder belongs to the layer of its first path element.
enum class Layer { App, Scene, Game, Sdk, Engine, Backend, Unknown };

Layer LayerOf(const std::string& folder) {
    // Without a slash, find gives npos and substr keeps the whole name; "progress/screens" is cut
    // to "progress".
    const std::string top = folder.substr(0, folder.find('/'));
    if (top == "app") return Layer::App;
    if (top == "scene") return Layer::Scene;
    static const std::set<std::string> game = {"puzzle",       "flow",  "progress", "services",
                                               "localisation", "audio", "mascot",   "shared"};
    if (game.count(top)) return Layer::Game;
    if (top == "sdk") return Layer::Sdk;
    if (top == "engine") return Layer::Engine;
    if (top == "backend") return Layer::Backend;
    return Layer::Unknown;
}

const char* NameOf(Layer layer) {
    switch (layer) {
        case Layer::App:
            return "app";
        case Layer::Scene:
            return "scene";
        case Layer::Game:
            return "game";
        case Layer::Sdk:
            return "sdk";
        case Layer::Engine:
            return "engine";
        case Layer::Backend:
            return "backend";
        case Layer::Unknown:
            break;
    }
    return "unknown";
}

// Backend is settled first because its place in the enum says nothing about who may use it. For
// the rest a higher number is lower down: scene (1) may include game (2), but sdk (3) may not.
// Equal layers pass, which leaves loops inside a layer to the cycle search.
bool MayInclude(Layer from, Layer to) {
    if (to == Layer::Backend) return from == Layer::App || from == Layer::Backend;
    if (from == Layer::Backend) return to == Layer::Backend || to == Layer::Engine;
    // The enum lists the layers top first; a layer sees itself and those below.
    return static_cast<int>(to) >= static_cast<int>(from);
}

// The window backend wraps SDL; the headless one is SDL's dummy video driver and software
// renderer driving the window's own drawing code, so its captures match the window pixel
// for pixel. Nothing else sees SDL.
bool SeesSdl(const std::string& folder) {
    for (const char* root : {"backend/sdl", "backend/headless"}) {
        const std::string r = root;
        // The added slash keeps the match to whole path elements: "backend/sdl/x" passes,
        // "backend/sdlx" doesn't.
        if (folder == r || folder.rfind(r + "/", 0) == 0) return true;
    }
    return false;
}

struct Arrow {
    std::string where;  // file:line of one include that makes it
    std::string header;
};

// A file directly in the root gets ".", which LayerOf doesn't know, so such a file is reported as
// having no layer.
std::string FolderOf(const fs::path& relative) {
    const fs::path parent = relative.parent_path();
    return parent.empty() ? "." : parent.generic_string();
}

}  // namespace

std::vector<std::string> CheckLayers(const fs::path& srcRoot) {
    std::vector<std::string> problems;
    std::map<std::string, std::map<std::string, Arrow>> arrows;  // from -> to -> first include
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    // Matches both include forms and names such as SDL.h, SDL2/SDL.h or SDL_ttf.h.
    const std::regex sdl(R"re(^\s*#\s*include\s*[<"](SDL2?/|SDL)[^>"]*[>"])re");

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    // Directory iteration has no set order; sorting keeps the report and the include chosen for
    // each arrow the same from run to run.
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, srcRoot);
        const std::string from = FolderOf(relative);
        const Layer fromLayer = LayerOf(from);
        if (fromLayer == Layer::Unknown) {
            problems.push_back(relative.generic_string() + ": folder '" + from +
                               "' has no layer; add it to tools/layers/LayerCheck.cpp");
            // The file isn't read at all, so its includes add no arrows.
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string where = relative.generic_string() + ":" + std::to_string(number);
            std::smatch m;
            if (std::regex_search(line, m, sdl) && !SeesSdl(from)) {
                problems.push_back(where +
                                   ": SDL header outside backend/sdl and backend/headless: " + m[0].str());
                continue;
            }
            if (!std::regex_search(line, m, quoted)) continue;
            const std::string header = m[1].str();
            if (!fs::exists(srcRoot / header)) continue;  // a system or same-folder header
            const std::string to = FolderOf(fs::path(header));
            // Dropping arrows from a folder to itself means that a component of one folder is not
            // a cycle.
            if (to == from) continue;
            const Layer toLayer = LayerOf(to);
            if (!MayInclude(fromLayer, toLayer)) {
                problems.push_back(where + ": " + from + " (" + NameOf(fromLayer) + ") includes " + header +
                                   " (" + NameOf(toLayer) + "), a layer above it or beside it");
            }
            // try_emplace keeps the arrow already there, so the report names the earliest include.
            // A forbidden include is recorded too and can also turn up in a cycle.
            arrows[from].try_emplace(to, Arrow{where, header});
        }
    }

    // Folders that reach each other: Tarjan's strongly connected components.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    std::vector<std::vector<std::string>> cycles;
    // index numbers the folders in the order they are found; low is the smallest index known to be
    // reachable within the open part of the walk. With a -> b -> a, a gets 0 and b gets 1, then
    // b's low falls to 0, so b stays on the stack until a closes the component. It is a
    // std::function so that the lambda can call itself.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        // The lookup adds an empty entry for a folder without outgoing arrows. Map insertions
        // leave references intact, so the loops of outer calls go on undisturbed.
        for (const auto& [w, arrow] : arrows[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                // A visited folder that has left the stack belongs to a finished component and
                // must not lower this one.
                low[v] = std::min(low[v], index[w]);
            }
        }
        // A low below its own index means that v reaches an earlier open folder, whose visit will
        // pop v as well.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) cycles.push_back(component);
    };
    std::vector<std::string> folders;
    // The names are copied before the walks because visit adds entries to arrows.
    for (const auto& [from, to] : arrows) folders.push_back(from);
    for (const std::string& folder : folders)
        if (!index.count(folder)) visit(folder);

    for (std::vector<std::string>& component : cycles) {
        std::sort(component.begin(), component.end());
        const std::set<std::string> members(component.begin(), component.end());
        std::string names;
        for (const std::string& c : component) names += (names.empty() ? "" : ", ") + c;
        problems.push_back("folders include each other: " + names);
        // Lists the arrows that stay inside the component; one of them has to go to break the
        // cycle.
        for (const std::string& from : component)
            for (const auto& [to, arrow] : arrows[from])
                if (members.count(to))
                    problems.push_back("  " + arrow.where + ": " + from + " -> " + arrow.header);
    }
    return problems;
}
