/*
 * Checks how resource names become files below a root folder, and how registered templates become
 * live objects. The first fixture builds a folder tree with links leading in and out, makes it the
 * root and collects log lines, so a test can tell a refused path, which logs one line, from a
 * missing file, which logs none. The root and the log sink are shared by the whole process, so the
 * fixture puts the root back and removes its sink. The second fixture covers templates: a builder
 * runs at the first load, and callers receive copies in the scene.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::Resources;

// Makes the folders first, since a file stream does not create them. The stream is a temporary
// that closes at the end of its statement, so the text is on disk before a test reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A root with real files, a secret outside it, and symlinks leading in and out.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = enginetest::ScratchFolder("bars-resources-test");
        // Clears what an interrupted run may have left; creating a link where one already exists
        // would throw.
        fs::remove_all(base);
        // The root is one level below the scratch folder, so there is room beside it for files
        // that exist but must not be reachable.
        root = base / "root";
        Write(root / "Levels/world1/level_1.json", R"({"move":3})");
        Write(root / "Levels/world1/level_2.txt", "plain text");
        Write(root / "Levels/world1/both.json", "json wins");
        // Same name as the .json file with different text, so the result shows which extension is
        // tried first.
        Write(root / "Levels/world1/both.txt", "txt loses");
        Write(root / "Notes/exact.name", "exact");
        Write(root / "Sprites/bar.png", "png");
        Write(base / "outside/secret.json", "SECRET");
        Write(base / "rootsibling/other.json", "SIBLING");
        fs::create_directory_symlink(base / "outside", root / "Escape");
        fs::create_symlink(base / "outside/secret.json", root / "Levels/leak.json");
        // Link targets are read from the folder of the link: two steps up from root/Levels is the
        // scratch folder, so this leads to the same file as the link above.
        fs::create_symlink("../../outside/secret.json", root / "Levels/relative.json");
        fs::create_directory_symlink(root / "Levels", root / "Alias");
        fs::create_symlink(base / "rootsibling/other.json", root / "sibling.json");
        previous = Resources::Root();
        Resources::SetRoot(root);
        // The sink keeps a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        engine::Log::SetSink([this](std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        Resources::SetRoot(previous);
        fs::remove_all(base);
    }
    fs::path base, root, previous;
    std::vector<std::string> logs;
};

TEST_F(ResourcesTest, LoadTextFindsSafePathsAndRefusesTheRest) {
    struct Case {
        // A string with its own length, because one case holds a zero byte: 21 characters, the
        // zero and the 5 of .json make the 27 passed there. Built without a length it would stop
        // at the zero and name an existing file.
        std::string path;
        std::optional<std::string> text;  // nothing: not found
        bool refused;                     // one log line
    };
    const std::vector<Case> cases = {
        {"Levels/world1/level_1", R"({"move":3})", false},
        {"Levels/world1/level_1.json", R"({"move":3})", false},
        {"Levels/world1/level_2", "plain text", false},
        {"Levels/world1/both", "json wins", false},
        {"Notes/exact.name", "exact", false},
        {"Alias/world1/level_1", R"({"move":3})", false},  // a link that stays inside
        {"Levels/world1/missing", std::nullopt, false},
        {"Levels/world1", std::nullopt, false},  // a folder is not a text
        {"", std::nullopt, true},
        {"/etc/passwd", std::nullopt, true},
        {(base / "outside/secret").string(), std::nullopt, true},
        {"../outside/secret", std::nullopt, true},
        {"Levels/../../outside/secret", std::nullopt, true},
        {"Levels/../Levels/world1/level_1", std::nullopt, true},  // ".." is refused outright
        {"Escape/secret", std::nullopt, true},
        {"Levels/leak", std::nullopt, true},  // the link is found through its extension
        {"Levels/leak.json", std::nullopt, true},
        {"Levels/relative", std::nullopt, true},
        {"sibling", std::nullopt, true},  // "root" is a prefix of "rootsibling"
        {std::string("Levels/world1/level_1\0.json", 27), std::nullopt, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE("path: " + tc.path);
        // The log gathers over the whole test, so it is emptied here to count the lines of one
        // case.
        logs.clear();
        const auto text = Resources::LoadText(tc.path);
        EXPECT_EQ(text, tc.text);
        EXPECT_EQ(logs.size(), tc.refused ? 1u : 0u);
        // A failed EXPECT does not stop the test, so the log is checked for being empty before its
        // first line is read.
        if (tc.refused && !logs.empty()) {
            EXPECT_NE(logs[0].find("Resource path refused"), std::string::npos);
        }
    }
}

TEST_F(ResourcesTest, FindTriesTheExactNameThenEachExtension) {
    // Find returns the path with links resolved, so the expected one is resolved as well; the
    // scratch folder may itself lie behind a link.
    EXPECT_EQ(Resources::Find("Sprites/bar", {".svg", ".png"}),
              fs::weakly_canonical(root / "Sprites/bar.png"));
    EXPECT_EQ(Resources::Find("Sprites/bar.png", {".svg"}), fs::weakly_canonical(root / "Sprites/bar.png"));
    EXPECT_EQ(Resources::Find("Sprites/bar", {".svg"}), std::nullopt);
    EXPECT_EQ(Resources::Find("Escape/secret", {".json"}), std::nullopt);
    // The one line comes from the path through Escape. The search that found no .svg file adds
    // none.
    EXPECT_TRUE(logs.size() == 1u);
}

TEST_F(ResourcesTest, TheRootMayBeGivenRelativeOrWithATrailingSlash) {
    // The working folder belongs to the process, so it is kept and put back before TearDown
    // deletes the folder the test moved into. The checks between are EXPECT and not ASSERT, which
    // would return early and skip that.
    const fs::path cwd = fs::current_path();
    fs::current_path(base);
    Resources::SetRoot("root/");
    EXPECT_EQ(Resources::LoadText("Levels/world1/level_2"), "plain text");
    EXPECT_EQ(Resources::LoadText("Escape/secret"), std::nullopt);
    fs::current_path(cwd);
}

TEST_F(ResourcesTest, TheRootIsFoundBesideTheExecutableAsInstalledOrBuilt) {
    Write(base / "usr/share/bars/Languages/en.json", "{}");
    fs::create_directories(base / "usr/bin");
    Write(base / "portable/resources/Languages/en.json", "{}");
    Write(base / "bare/resources/Notes.txt", "no languages: not a resource folder");
    // The folder of the executable and the root expected for it: ../share/bars or resources below
    // it, and an empty path when neither is found.
    const std::pair<fs::path, fs::path> cases[] = {
        {base / "usr/bin", base / "usr/share/bars"},
        {base / "usr/bin/", base / "usr/share/bars"},
        {base / "portable", base / "portable/resources"},
        {base / "bare", {}},
        {base / "missing", {}},
        {{}, {}},
    };
    for (const auto& [exeFolder, want] : cases)
        EXPECT_EQ(Resources::RootBeside(exeFolder), want.lexically_normal()) << exeFolder;
}

// The build tree is laid out as an installed copy (bin/../share/bars through a link).
TEST(ResourcesShippedTest, TheDefaultRootHoldsTheGameResources) {
    // A plain test without the fixture: it reads the root the program starts with, which the
    // fixture's TearDown restores after its own tests.
    EXPECT_TRUE(fs::is_regular_file(Resources::Root() / "Languages" / "en.json")) << Resources::Root();
}

}  // namespace

namespace {

// Counts how often copies wake. A copy takes over the pointer, so all of them add to the same int,
// which must be set before Awake runs and outlive the objects.
class Counter : public engine::Cloneable<Counter> {
public:
    int* awoken = nullptr;

protected:
    void Awake() override { ++*awoken; }
};

class ResourceTemplatesTest : public enginetest::EngineTest {
protected:
    void TearDown() override {
        // The registry outlives a test, and the builders in it may refer to that test's local
        // variables, so they are dropped here.
        Resources::ForgetTemplates();
        EngineTest::TearDown();
    }
};

TEST_F(ResourceTemplatesTest, ATemplateIsBuiltOnceAndEveryCallerGetsItsOwnLiveCopy) {
    int builds = 0, awoken = 0;
    Resources::RegisterTemplate("Prefabs/Loader", [&] {
        ++builds;
        auto root = std::make_unique<engine::SceneObject>("Loader");
        engine::SceneObject::Create("Flame", root.get());
        // The object is in no scene yet, so adding the component does not wake it and the pointer
        // can still be set afterwards.
        root->AddComponent<Counter>()->awoken = &awoken;
        return root;
    });
    EXPECT_EQ(builds, 0) << "built at the first load, not when registered";
    auto* home = Make("Home");
    engine::SceneObject* a = Resources::Instantiate("Prefabs/Loader", home);
    engine::SceneObject* b = Resources::Instantiate("Prefabs/Loader", home);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(awoken, 2) << "the copies wake in the scene; the template never does";
    EXPECT_EQ(a->Parent(), home);
    EXPECT_EQ(a->Name(), "Loader");
    EXPECT_NE(a->Find("Flame"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Loader")->GetScene(), nullptr);

    // Registering again replaces the template.
    Resources::RegisterTemplate("Prefabs/Loader",
                                [] { return std::make_unique<engine::SceneObject>("Other"); });
    // The earlier template had already been built and used, so the new registration must also
    // discard that built one.
    EXPECT_EQ(Resources::Instantiate("Prefabs/Loader", home)->Name(), "Other");
}

TEST_F(ResourceTemplatesTest, UnknownOrEmptyTemplatesGiveNothingWithALogLine) {
    EXPECT_EQ(Resources::Instantiate("Prefabs/Nothing", Make("Home")), nullptr);
    EXPECT_EQ(LogsContaining("Template not found: Prefabs/Nothing"), 1u);
    // A known name whose builder returns null is a case of its own, with a different log line from
    // an unknown name.
    Resources::RegisterTemplate("Prefabs/Empty", [] { return std::unique_ptr<engine::SceneObject>(); });
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Empty"), nullptr);
    EXPECT_EQ(LogsContaining("Template builder made nothing: Prefabs/Empty"), 1u);
}

}  // namespace
