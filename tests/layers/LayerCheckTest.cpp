/*
 * Writes small source trees into the temp folder, runs CheckLayers on each and compares the report
 * text. Sound() gives a tree whose report must be empty, and the second test plants one more file
 * per case in a copy of it and looks for the expected line. A Tree owns its folder on disk, so it
 * has to stay alive while CheckLayers reads it.
 */
#include "LayerCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// A throw-away source tree: file path -> content.
class Tree {
public:
    // The folder name joins the run's random seed and the test's name, so the two tests here do
    // not share a folder. current_test_info() is null outside a running test, so a Tree can only
    // be built inside one. Leftovers of an aborted run are removed first.
    explicit Tree(const std::map<std::string, std::string>& files) {
        root_ = fs::temp_directory_path() /
                ("layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before the check reads it.
            std::ofstream(root_ / path) << text;
        }
    }
    ~Tree() { fs::remove_all(root_); }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

// Ends every line with a newline, which lets an expected text span several report lines, as the
// circle between flow and progress does.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// A sound little tree every case starts from.
std::map<std::string, std::string> Sound() {
    // Includes are written from the tree's root and run one way: app to scene to flow to progress
    // to engine. SDL appears only under backend/sdl and backend/headless.
    return {
        {"engine/Scene.h", "#pragma once\n#include <vector>\n"},
        {"engine/ui/Image.h", "#include \"engine/Scene.h\"\n"},
        {"progress/Scores.h", "#include \"engine/Scene.h\"\n"},
        {"flow/GameManager.cpp", "#include \"progress/Scores.h\"\n#include \"engine/ui/Image.h\"\n"},
        {"scene/Home.cpp", "#include \"flow/GameManager.cpp\"\n"},
        {"backend/sdl/Window.cpp", "#include <SDL.h>\n#include \"engine/Scene.h\"\n"},
        {"backend/headless/Run.cpp", "#include <SDL.h>\n#include \"backend/sdl/Window.cpp\"\n"},
        {"app/main.cpp", "#include \"backend/sdl/Window.cpp\"\n#include \"scene/Home.cpp\"\n"},
    };
}

TEST(LayerCheck, SoundTreePasses) {
    Tree tree(Sound());
    EXPECT_EQ(Joined(CheckLayers(tree.Root())), "");
}

// Each planted include breaks one rule; the report names the file and line.
TEST(LayerCheck, PlantedWrongWayIncludesAreReported) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"engine sees the game", "engine/Extra.h", "\n#include \"progress/Scores.h\"\n",
         "engine/Extra.h:2: engine (engine) includes progress/Scores.h (game)"},
        {"game sees the scene", "progress/Extra.cpp", "#include \"scene/Home.cpp\"\n",
         "progress/Extra.cpp:1: progress (game) includes scene/Home.cpp (scene)"},
        {"game sees a backend", "flow/Extra.cpp", "#include \"backend/sdl/Window.cpp\"\n",
         "flow/Extra.cpp:1: flow (game) includes backend/sdl/Window.cpp (backend)"},
        {"backend sees the game", "backend/sdl/Extra.cpp", "#include \"flow/GameManager.cpp\"\n",
         "backend/sdl/Extra.cpp:1: backend/sdl (backend) includes flow/GameManager.cpp (game)"},
        {"SDL in the engine", "engine/ui/Extra.cpp", "#include <SDL2/SDL_render.h>\n",
         "engine/ui/Extra.cpp:1: SDL header outside backend/sdl and backend/headless"},
        {"SDL in the backend's own root", "backend/Factory.cpp", "#include \"SDL.h\"\n",
         "backend/Factory.cpp:1: SDL header outside"},
        {"a folder with no layer", "gadgets/Extra.cpp", "\n",
         "gadgets/Extra.cpp: folder 'gadgets' has no layer"},
        {"two game folders in a circle", "progress/Extra.cpp", "#include \"flow/GameManager.cpp\"\n",
         "folders include each other: flow, progress\n"
         "  flow/GameManager.cpp:1: flow -> progress/Scores.h\n"
         "  progress/Extra.cpp:1: progress -> flow/GameManager.cpp"},
        {"engine folders in a circle", "engine/Extra.h", "#include \"engine/ui/Image.h\"\n",
         "folders include each other: engine, engine/ui"},
    };
    for (const Case& c : cases) {
        auto files = Sound();
        // The circle cases plant only half of a circle. For example, progress/Extra.cpp includes
        // flow, and flow/GameManager.cpp from Sound() already includes progress.
        files[c.file] = c.text;
        // Every case uses the same folder name; the destructor clears it at the end of each pass,
        // before the next tree is written.
        Tree tree(files);
        const std::string report = Joined(CheckLayers(tree.Root()));
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.name << ":\n" << report;
    }
}

}  // namespace
