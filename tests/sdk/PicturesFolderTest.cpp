/*
 * These tests check how PicturesFolder picks the user's picture folder and saves copies into it.
 * Each test works in a temporary folder holding a pretend home and a small picture, so the real
 * home is not used. Find is driven through environment variables and a user-dirs.dirs file written
 * for each case. SaveCopy is driven against a folder already holding symbolic links under the
 * likely names, then with sources and targets that must fail. The fixture removes its folder both
 * before and after a test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "sdk/PicturesFolder.h"
#include "shared/TestSupport.h"

namespace fs = std::filesystem;
using sdk::PicturesFolder;
using testsupport::EnvOverride;

namespace {

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string Read(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PicturesFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and different tests out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("bars-pictures-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "home" / ".config");
        picture = folder / "screenshot.png";
        // The hex escape ends at P, which is no hex digit, so the file begins with the single byte
        // 0x89.
        std::ofstream(picture, std::ios::binary) << "\x89PNG picture bytes";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder, picture;
};

TEST_F(PicturesFolderTest, FindsTheFolderTheDesktopNames) {
    const fs::path home = folder / "home";
    struct Case {
        const char* name;
        std::optional<std::string> env;       // XDG_PICTURES_DIR
        std::optional<std::string> userDirs;  // the line in user-dirs.dirs
        fs::path expected;
    };
    // Both sources are filled in the first case to show which one wins. A rejected entry must lead
    // to Pictures under the home, not to a path below the working directory.
    const Case cases[] = {
        {"the environment first", (folder / "env").string(), "XDG_PICTURES_DIR=\"$HOME/Bilder\"",
         folder / "env"},
        {"user-dirs with $HOME", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", home / "Bilder"},
        {"user-dirs absolute", std::nullopt, "XDG_PICTURES_DIR=\"/srv/pics\"", "/srv/pics"},
        {"a relative entry is ignored", std::nullopt, "XDG_PICTURES_DIR=\"Bilder\"", home / "Pictures"},
        {"the home itself means none set", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/\"", home / "Pictures"},
        {"a relative environment is ignored", "pics", std::nullopt, home / "Pictures"},
        {"nothing set", std::nullopt, std::nullopt, home / "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The home is shared by all cases, so the file of the previous case has to go or it would
        // decide this one.
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.userDirs)
            std::ofstream(home / ".config" / "user-dirs.dirs") << "# made by a test\n" << *c.userDirs << "\n";
        // XDG_CONFIG_HOME is left unset so that a value from the machine running the test cannot
        // lead the lookup away from .config in the pretend home.
        EnvOverride h("HOME", home.string()), e("XDG_PICTURES_DIR", c.env),
            x("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(PicturesFolder::Find(), c.expected);
    }
    EnvOverride h("HOME", std::nullopt), e("XDG_PICTURES_DIR", std::nullopt),
        x("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(PicturesFolder::Find(), fs::path()) << "no home, no folder";
}

TEST_F(PicturesFolderTest, CopiesNeverReplaceAFileNorFollowALink) {
    const fs::path pictures = folder / "Pictures" / "new";
    // Links planted under the names the next copies would take, pointing at a victim.
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_directories(pictures);
    // A copy is named after the second it is made in, so links are laid for the current second and
    // the two after it. A start at 100 covers 100, 101 and 102.
    for (std::time_t t = std::time(nullptr); t < std::time(nullptr) + 3; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        // The stamp has 8 + 1 + 6 = 15 characters and a terminating null, well within the buffer.
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        fs::create_symlink(victim, pictures / ("Bars-" + std::string(stamp) + ".png"));
    }
    std::string error;
    const auto first = PicturesFolder::SaveCopy(picture, pictures, "Bars", error);
    ASSERT_TRUE(first) << error;
    // This call will often fall in the same second as the first, where the time stamp alone cannot
    // tell the two names apart.
    const auto second = PicturesFolder::SaveCopy(picture, pictures, "Bars", error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(*first, *second);
    for (const fs::path& copy : {*first, *second}) {
        EXPECT_FALSE(fs::is_symlink(copy));
        EXPECT_EQ(copy.parent_path(), pictures);
        EXPECT_EQ(copy.extension(), ".png");
        EXPECT_EQ(Read(copy), Read(picture));
    }
    // Writing through one of the links would have changed this text.
    EXPECT_EQ(Read(victim), "keep me");

    EXPECT_FALSE(PicturesFolder::SaveCopy(folder / "missing.png", pictures, "Bars", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // A regular file stands where a parent folder is needed, so the target folder cannot be
    // created.
    std::ofstream(folder / "a-file") << "x";
    EXPECT_FALSE(PicturesFolder::SaveCopy(picture, folder / "a-file" / "sub", "Bars", error))
        << "no folder there";
}

}  // namespace
