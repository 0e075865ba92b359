/*
 * Drives the social command line in-process through social::RunCli and checks its status, its
 * output and its error text. Each test gets its own scratch folder, and the commands within one
 * test share the database under its data folder, so later calls see what earlier ones stored. The
 * tests cover editing and listing boards, all-or-nothing CSV import, the messages for bad input,
 * and a database file that cannot be opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/SqliteSocialService.h"
#include "social/Cli.h"

namespace fs = std::filesystem;

namespace {

// Run replaces out and err on each call, so a test has to check them before it runs the next
// command.
class SocialCliTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("bars-social-cli-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder of the same name; its database
        // would add entries the test doesn't expect.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    int Run(std::vector<std::string> args) {
        // The option goes in front of the command, so a case with empty args still passes
        // --data-dir and tests a missing command.
        args.insert(args.begin(), {"--data-dir", (folder / "data").string()});
        std::ostringstream o, e;
        const int status = social::RunCli(args, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
    fs::path Csv(const std::string& name, const std::string& text) {
        const fs::path file = folder / name;
        // Binary mode keeps "\r\n" and "\n" as the test wrote them. The temporary stream closes at
        // the end of this statement, so the text is on disk before the command reads it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    fs::path folder;
    std::string out, err;
};

TEST_F(SocialCliTest, AddListAndResetABoard) {
    EXPECT_EQ(Run({"add", "Top 10", "ann", "300"}), social::OK) << err;
    EXPECT_EQ(out, "Top 10: ann 300, rank 1\n");
    EXPECT_EQ(Run({"add", "Top 10", "bob", "500"}), social::OK) << err;
    // The comma and the quotes come back unchanged in the list below, since list separates its
    // columns with tabs and does no quoting.
    EXPECT_EQ(Run({"add", "Top 10", "cy, \"the third\"", "300"}), social::OK) << err;
    EXPECT_EQ(Run({"add", "Easy", "ann", "7"}), social::OK) << err;
    // Ann drops from 300 to -2 and so to rank 3; had the better score been kept, she would still
    // be level with cy.
    EXPECT_EQ(Run({"add", "Top 10", "ann", "-2"}), social::OK) << "add sets the value, better or not";

    EXPECT_EQ(Run({"list", "Top 10"}), social::OK) << err;
    EXPECT_EQ(out, "1\tbob\t500\n2\tcy, \"the third\"\t300\n3\tann\t-2\n");
    EXPECT_EQ(Run({"list", "Top 10", "--around", "cy, \"the third\""}), social::OK) << err;
    EXPECT_EQ(out, "1\tbob\t500\n2\tcy, \"the third\"\t300\n3\tann\t-2\n");

    EXPECT_EQ(Run({"reset", "Top 10"}), social::OK) << err;
    EXPECT_EQ(out, "Top 10: removed 3 entries\n");
    // An empty board is a success with no output, unlike --around with an unknown name, which
    // gives NOT_FOUND.
    EXPECT_EQ(Run({"list", "Top 10"}), social::OK);
    EXPECT_EQ(out, "");
    EXPECT_EQ(Run({"list", "Easy"}), social::OK);
    EXPECT_EQ(out, "1\tann\t7\n") << "other boards stay";
    EXPECT_TRUE(fs::exists(sdk::SqliteSocialService::FileIn(folder / "data")));
}

TEST_F(SocialCliTest, ImportTakesAWholeFileOrNothing) {
    // Covers a header line, a CRLF ending, a blank line and a quoted comma; of the six lines,
    // three count as entries.
    const fs::path good = Csv("good.csv",
                              "board,name,score\r\n"
                              "Top 10,ann,10\n"
                              "\n"
                              "Top 10,\"last, first\",30\n"
                              "Medium,ann,4\n");
    EXPECT_EQ(Run({"import", good.string()}), social::OK) << err;
    EXPECT_EQ(out, "imported 3 entries\n");
    EXPECT_EQ(Run({"list", "Top 10"}), social::OK);
    EXPECT_EQ(out, "1\tlast, first\t30\n2\tann\t10\n");

    // There is no header here, so the first line is data. Zed's 99 would lead the board if lines
    // were stored as they are read.
    const fs::path bad = Csv("bad.csv", "Top 10,zed,99\nTop 10,amy,lots\n");
    EXPECT_EQ(Run({"import", bad.string()}), social::FAILED);
    EXPECT_NE(err.find("bad.csv:2: score \"lots\" is not a whole number"), std::string::npos) << err;
    EXPECT_EQ(Run({"list", "Top 10"}), social::OK);
    EXPECT_EQ(out, "1\tlast, first\t30\n2\tann\t10\n") << "zed on the good first line was not imported";
}

TEST_F(SocialCliTest, BadInputGetsAMessageAndItsStatus) {
    const fs::path csv = Csv("x.csv", "");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;  // part of the error output
    };
    // Faults in the arguments themselves give USAGE, a name absent from the board gives NOT_FOUND,
    // and a file that can't be used gives FAILED. The twenty-digit score is beyond the range of a
    // 64-bit integer, so it tests overflow rather than spelling.
    const Case cases[] = {
        {{}, social::USAGE, "usage: bars-social"},
        {{"frobnicate"}, social::USAGE, "unknown command \"frobnicate\""},
        {{"add", "Top 10", "ann"}, social::USAGE, "add takes BOARD NAME SCORE"},
        {{"add", "Top 100", "ann", "5"}, social::USAGE, "unknown board \"Top 100\" (boards: \"Top 10\", "},
        {{"add", "easy", "ann", "5"}, social::USAGE, "unknown board \"easy\""},
        {{"add", "Top 10", "", "5"}, social::USAGE, "empty name"},
        {{"add", "Top 10", "a\tb", "5"}, social::USAGE, "control characters"},
        {{"add", "Top 10", "ann", "5x"}, social::USAGE, "score \"5x\" is not a whole number"},
        {{"add", "Top 10", "ann", "99999999999999999999"}, social::USAGE, "is not a whole number"},
        {{"add", "Top 10", "ann", ""}, social::USAGE, "is not a whole number"},
        {{"list"}, social::USAGE, "list takes BOARD [--around NAME]"},
        {{"list", "Top 10", "--near", "ann"}, social::USAGE, "list takes BOARD"},
        {{"list", "Top 10", "--around", "nobody"}, social::NOT_FOUND, "nobody has no entry on Top 10"},
        {{"reset"}, social::USAGE, "reset takes BOARD"},
        {{"import"}, social::USAGE, "import takes one FILE.csv"},
        {{"import", (folder / "missing.csv").string()}, social::FAILED, "missing.csv: cannot be read"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Brackets make an empty argument visible in the trace, as [].
        for (const std::string& a : c.args) shown += "[" + a + "] ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(Run(c.args), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }

    // Here args[0] holds the text of a CSV file, not a command; the loop below writes it out and
    // imports it.
    const Case csvCases[] = {
        {{"Top 10,ann\n"}, social::FAILED, ":1: expected BOARD,NAME,SCORE"},
        {{"Top 10,\"ann,5\n"}, social::FAILED, ":1: unterminated quote"},
        {{"Nowhere,ann,5\n"}, social::FAILED, ":1: unknown board \"Nowhere\""},
    };
    for (const Case& c : csvCases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(Run({"import", Csv("bad.csv", c.args[0]).string()}), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }

    std::ostringstream o, e;
    // Calls RunCli directly because Run would supply the missing folder.
    EXPECT_EQ(social::RunCli({"--data-dir"}, o, e), social::USAGE);
    EXPECT_NE(e.str().find("--data-dir needs a folder"), std::string::npos);
}

TEST_F(SocialCliTest, ABrokenDatabaseFailsAndIsLeftAlone) {
    // Opening a stream doesn't create folders, so the data folder has to exist before the broken
    // file is written into it.
    fs::create_directories(folder / "data");
    const fs::path file = sdk::SqliteSocialService::FileIn(folder / "data");
    // An SQLite file starts with a fixed header text, so a run of z is not taken for a database.
    std::ofstream(file, std::ios::binary) << std::string(4096, 'z');
    EXPECT_EQ(Run({"add", "Top 10", "ann", "1"}), social::FAILED);
    EXPECT_NE(err.find(file.string()), std::string::npos) << err;
    // The unchanged size shows that the file was neither replaced by a fresh database nor cut
    // short.
    EXPECT_EQ(fs::file_size(file), 4096u);
}

}  // namespace
