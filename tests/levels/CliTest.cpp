/*
 * Runs the level tool's show, solve, check and generate commands and compares exit status, stdout
 * and stderr. Apart from the out-of-memory test, which starts the built program through a shell,
 * the tool runs inside the test process by way of Cli, with string streams for its output. Input
 * levels come from the data folder, and tests that need a folder of their own fill a TempDir. The
 * statuses expected throughout are 0 for success, 1 for a failure over files, boards or the
 * search, and 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/Cli.h"

namespace {

namespace fs = std::filesystem;

// BARS_TEST_DATA must be a string literal, as it is joined to the folder name at compile time. The
// trailing slash lets tests append file names directly. Expected messages reuse the same strings,
// because the tool prints paths as they were given to it.
const std::string DATA = BARS_TEST_DATA "/levels/";

struct CliRun {
    int status;
    std::string out, err;
};

// The arguments start at the command; the program name is not among them. Each call has its own
// streams, so two runs can be compared without their texts mixing.
CliRun Cli(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = levels::RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// Binary mode keeps the bytes as they are, so generated files compare equal only when identical. A
// file that cannot be opened gives an empty string and no error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder under the build tree, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name) : _path(fs::path(BARS_BINARY_DIR) / "test-levels" / name) {
        // Files left by a run that was broken off would be picked up by check, so the folder is
        // emptied first. Two TempDirs alive at once therefore need different names, or the second
        // would wipe the first.
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    // Also runs when a failed ASSERT returns from the test early.
    ~TempDir() { fs::remove_all(_path); }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// What a user typing at the tool meets first: help and version go to stdout with
// status 0; a wrong command line goes to stderr with status 2 and the usage.
TEST(CliCommandLine, HelpVersionAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* outHas;
        const char* errHas;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Commands:", ""},
        {{"-h"}, 0, "usage: bars-levels show FILE", ""},
        {{"--version"}, 0, "bars-levels ", ""},
        {{}, 2, "", "usage: bars-levels"},
        {{"frobnicate"}, 2, "", "error: unknown command frobnicate"},
        {{"show"}, 2, "", "usage: bars-levels"},
        {{"show", "a.json", "b.json"}, 2, "", "usage: bars-levels"},
        {{"solve"}, 2, "", "usage: bars-levels"},
        {{"check"}, 2, "", "usage: bars-levels"},
        {{"generate", "--side"}, 2, "", "error: --side needs a value"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        // An empty command line has no first argument to serve as label, and reading args[0] would
        // be out of range.
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_NE(r.out.find(c.outHas), std::string::npos) << what << ": " << r.out;
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << what << ": " << r.err;
        // The two streams exclude each other: a successful run writes nothing to stderr, and a
        // usage error writes nothing to stdout.
        EXPECT_TRUE(c.status == 0 ? r.err.empty() : r.out.empty()) << what;
    }
}

// The text is compared whole, so the order of the fields, the missing spaces and the final newline
// all count. J comes before D although its lower cell is level with D, because J's upper cell is
// in the top row.
TEST(CliShow, PrintsBarsInReaderOrder) {
    const CliRun r = Cli({"show", DATA + "solve/external_13.json"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        r.out,
        "{\"move\":13,\"matrix\":6,\"bars\":[{\"key\":\"B\",\"x\":0,\"y\":5,\"w\":3,\"h\":1},"
        "{\"key\":\"C\",\"x\":3,\"y\":5,\"w\":2,\"h\":1},{\"key\":\"J\",\"x\":5,\"y\":4,\"w\":1,\"h\":2},"
        "{\"key\":\"D\",\"x\":0,\"y\":4,\"w\":2,\"h\":1},{\"key\":\"I\",\"x\":3,\"y\":2,\"w\":1,\"h\":3},"
        "{\"key\":\"0\",\"x\":0,\"y\":3,\"w\":2,\"h\":1},{\"key\":\"E\",\"x\":0,\"y\":2,\"w\":3,\"h\":1},"
        "{\"key\":\"F\",\"x\":4,\"y\":2,\"w\":2,\"h\":1},{\"key\":\"H\",\"x\":0,\"y\":0,\"w\":1,\"h\":2},"
        "{\"key\":\"G\",\"x\":1,\"y\":1,\"w\":3,\"h\":1}]}\n");
}

TEST(CliShow, ShowsRuleBreakersButNotUnreadableFiles) {
    // Overlapping bars break the rules of a level, but show only needs to read the file, so this
    // is still a success.
    EXPECT_EQ(Cli({"show", DATA + "errors/overlap.json"}).status, 0);
    for (const char* file : {"errors/not_json.json", "errors/move_not_integer.json", "errors/missing.json"}) {
        const CliRun r = Cli({"show", DATA + file});
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_TRUE(r.out.empty());
        // A reverse search from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.err.rfind("error: " + DATA + file + ": ", 0), 0u) << r.err;
    }
}

TEST(CliSolve, OneLinePerFileAndGoesOnPastBadFiles) {
    const std::string gate = DATA + "solve/at_gate.json", broken = DATA + "errors/not_json.json",
                      overlap = DATA + "errors/overlap.json", hard = DATA + "solve/external_51.json",
                      blocked = DATA + "solve/blocked_forever.json";
    // The two bad files stand between good ones. Status 1 comes from them, while stdout holds
    // exactly the three answers, with no gap or mark where a file failed.
    const CliRun r = Cli({"solve", gate, broken, overlap, hard, blocked});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, gate + " 1\n" + hard + " 51\n" + blocked + " unsolvable\n");
    EXPECT_NE(r.err.find("error: " + broken + ": not a JSON document"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("error: " + overlap + ": bars \"A\" and \"B\" overlap"), std::string::npos) << r.err;
}

TEST(CliSolve, UnsolvableIsAnAnswerNotAnError) {
    EXPECT_EQ(Cli({"solve", DATA + "solve/blocked_forever.json"}).status, 0);
}

TEST(CliSolve, MovesAreKeyAndDisplacement) {
    const std::string file = DATA + "solve/gate_row_vertical.json";
    const CliRun r = Cli({"solve", "--moves", file});
    EXPECT_EQ(r.status, 0);
    // The 2 is the number of moves, and sliding several cells counts as one. B goes three cells
    // down, as y counts from the bottom, and then the red bar goes four to the right.
    EXPECT_EQ(r.out, file + " 2\nB 0 -3\n0 4 0\n");
}

// Board lists: one answer per line in line order, also on several threads; a line whose
// claimed optimum is wrong, that is not a board or that breaks the rules is an error and
// the others are still answered.
TEST(CliSolve, BoardListsAnswerEveryLine) {
    const std::string good = DATA + "boards/external.txt", bad = DATA + "boards/faults.txt";
    const CliRun one = Cli({"solve", "--boards", good}),
                 three = Cli({"solve", "--boards", "--jobs", "3", good});
    EXPECT_EQ(one.status, 0) << one.err;
    std::string expected;
    const int lines[] = {2, 3, 4, 5, 6, 7, 8, 9}, moves[] = {1, 5, 13, 22, 31, 40, 45, 51};
    for (size_t i = 0; i < 8; ++i)
        expected += good + ":" + std::to_string(lines[i]) + " " + std::to_string(moves[i]) + "\n";
    EXPECT_EQ(one.out, expected);
    EXPECT_EQ(three.out, expected);
    EXPECT_TRUE(three.err.empty()) << three.err;

    const CliRun faults = Cli({"solve", "--boards", "--moves", bad});
    EXPECT_EQ(faults.status, 1);
    EXPECT_EQ(faults.out.rfind(bad + ":3 5\n", 0), 0u) << faults.out;
    EXPECT_NE(faults.out.find(bad + ":4 13\n"), std::string::npos) << faults.out;
    EXPECT_NE(faults.out.find(bad + ":7 unsolvable\n"), std::string::npos) << faults.out;
    for (const std::string& message :
         {bad + ":4: the optimum is 13 moves, the line says 12",
          bad + ":5: expected the cells of a square board", bad + ":6: bar \"Z\" has length 1",
          bad + ":7: the optimum is none (unsolvable), the line says 3"})
        EXPECT_NE(faults.err.find("error: " + message), std::string::npos) << faults.err;

    const CliRun missing = Cli({"solve", "--boards", DATA + "boards/none.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.txt: cannot open the file"), std::string::npos);
}

// A red bar that can never move and eight free bars: 10^8 positions, all without a free
// way. Every command that searches gives up at its state limit with a clear error.
TEST(CliLimit, ShutInRedBarStopsAtTheStateLimit) {
    const std::string file = DATA + "limit/shut_in_11.json";
    // check takes a folder rather than a file, so the level gets a folder of its own and is
    // reported under the path of the copy.
    TempDir dir("limit");
    fs::copy_file(file, dir.Path() / "shut_in.json");
    const std::string copy = (dir.Path() / "shut_in.json").string();
    struct Case {
        std::vector<std::string> args;
        std::string limit;
        bool toOut;  // check lists violations on stdout, solve errors on stderr
    };
    // The first case passes no --max-states and so pins the default limit of 2000000. The other
    // limits must come back in the message exactly as they were given.
    const Case cases[] = {
        {{"solve", file}, "2000000", false},
        {{"solve", "--max-states", "20000", "--moves", file}, "20000", false},
        {{"check", "--max-states", "20000", dir.Path().string()}, "20000", true},
        {{"check", "--jobs", "2", "--max-states", "5000", dir.Path().string()}, "5000", true},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        const std::string message = (c.toOut ? copy : "error: " + file) +
                                    ": the search stopped at the limit of " + c.limit +
                                    " positions without an answer (raise --max-states)\n";
        EXPECT_NE((c.toOut ? r.out : r.err).find(message), std::string::npos) << r.out << r.err;
        // A search that gave up must not leave a partial answer on stdout, even with --moves.
        if (!c.toOut) {
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
    }
}

// A state limit far above what the machine holds (here a 400 MB address space) ends in a
// clear error from whichever thread ran out, not in an abort.
TEST(CliLimit, OutOfMemoryIsAnError) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
    // The memory limit applies to a whole process, so this test needs the built program instead of
    // Cli, which would put the test process itself under the limit.
    const std::string tool = std::string(BARS_BINARY_DIR) + "/tools/levels/bars-levels";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const std::string file = DATA + "limit/shut_in_11.json";
    // ulimit -v counts in units of 1024 bytes and holds for the shell and what it starts. The
    // state limit of 1000000000 is above the 10^8 positions of the board, so memory has to run out
    // first. The file is given twice to keep both threads searching. Errors go to stderr, and
    // popen reads only stdout, hence the redirection.
    const std::string command = "ulimit -v 400000 && exec '" + tool +
                                "' solve --jobs 2 --max-states 1000000000 '" + file + "' '" + file + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    // Reads to the end before closing, because a program still writing to a closed pipe would be
    // stopped by a signal and spoil the status.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code. As exec replaces the shell, an abort of the
    // tool shows up here as death by a signal and fails this check.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(
        output.find("error: out of memory; the search needs more than this machine has (lower --max-states)"),
        std::string::npos)
        << output;
}

// Many files on several threads: the same lines in the same order as on one.
TEST(CliJobs, SameAnswersInFileOrder) {
    // The hardest level comes first, so with several threads easier ones can finish before it and
    // would come out early if answers were printed as they are found.
    std::vector<std::string> files;
    for (const char* name :
         {"external_51.json", "external_01.json", "external_45.json", "blocked_forever.json",
          "external_13.json", "at_gate.json", "external_40.json", "external_22.json"})
        files.push_back(DATA + "solve/" + name);
    // The bad file goes in fourth place, between external_45 and blocked_forever, so that an error
    // falls in the middle of the work.
    files.insert(files.begin() + 3, DATA + "errors/overlap.json");
    auto solve = [&](const std::string& jobs) {
        std::vector<std::string> args = {"solve", "--moves", "--jobs", jobs};
        args.insert(args.end(), files.begin(), files.end());
        return Cli(args);
    };
    const CliRun one = solve("1"), four = solve("4");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(four.status, 1);
    EXPECT_EQ(one.out, four.out);
    EXPECT_EQ(one.err, four.err);
    // Equal outputs alone would not show that the order is that of the files, so the first answer
    // is checked too.
    EXPECT_EQ(one.out.rfind(files[0] + " 51\n", 0), 0u);

    const std::string bad = DATA + "check_bad";
    const CliRun checkOne = Cli({"check", bad}), checkThree = Cli({"check", "--jobs", "3", bad});
    EXPECT_EQ(checkOne.status, 1);
    // Two empty outputs would also be equal and prove nothing.
    EXPECT_FALSE(checkOne.out.empty());
    EXPECT_EQ(checkOne.out, checkThree.out);
}

TEST(CliCheck, CleanFolderPassesAndFaultsFail) {
    TempDir dir("check");
    fs::copy_file(DATA + "solve/external_45.json", dir.Path() / "a.json");
    fs::create_directories(dir.Path() / "deeper");
    fs::copy_file(DATA + "solve/external_22.json", dir.Path() / "deeper" / "b.json");
    CliRun r = Cli({"check", dir.Path().string()});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(r.out.empty());
    // The count of 2 shows that subfolders are searched. The summary goes to stderr, which leaves
    // stdout to the violations.
    EXPECT_NE(r.err.find("2 level files, 0 violations"), std::string::npos);

    fs::copy_file(DATA + "check_bad/d_wrong_move.json", dir.Path() / "deeper" / "c.json");
    r = Cli({"check", dir.Path().string()});
    EXPECT_EQ(r.status, 1);
    // c.json states 12 and follows b.json with its 22, yet the wrong optimum is the only violation
    // expected.
    EXPECT_EQ(r.out, (dir.Path() / "deeper" / "c.json").string() + ": \"move\" is 12, the optimum is 2\n");
}

// Levels of one folder are taken by number (level_10 after level_2), each folder on its own.
TEST(CliCheck, PackagesRiseInDifficulty) {
    TempDir dir("rising");
    fs::create_directories(dir.Path() / "p1");
    fs::create_directories(dir.Path() / "p2");
    fs::copy_file(DATA + "solve/external_22.json", dir.Path() / "p1" / "level_1.json");
    fs::copy_file(DATA + "solve/external_13.json", dir.Path() / "p1" / "level_2.json");
    fs::copy_file(DATA + "solve/external_45.json", dir.Path() / "p1" / "level_10.json");
    fs::copy_file(DATA + "solve/external_05.json", dir.Path() / "p2" / "level_1.json");
    fs::copy_file(DATA + "solve/external_31.json", dir.Path() / "p2" / "level_2.json");
    const CliRun r = Cli({"check", dir.Path().string()});
    EXPECT_EQ(r.status, 1);
    // By number p1 reads 22, 13, 45, so only level_2 falls, below level_1. Sorted as text,
    // level_10 would come before level_2 and the message would name the 45 instead. p2 begins at a
    // lower count than p1 ends with, which is no violation.
    EXPECT_EQ(r.out, (dir.Path() / "p1" / "level_2.json").string() +
                         ": \"move\" is 13, below the 22 of level_1.json before it\n");
    EXPECT_EQ(Cli({"check", "--any-order", dir.Path().string()}).status, 0);
}

TEST(CliCheck, MissingOrEmptyFolderIsAnError) {
    TempDir dir("empty");
    EXPECT_EQ(Cli({"check", dir.Path().string()}).status, 1);
    EXPECT_EQ(Cli({"check", (dir.Path() / "nothing").string()}).status, 1);
}

TEST(CliGenerate, WritesCheckedLevelsFromTheStartNumber) {
    TempDir dir("generate");
    const CliRun r = Cli({"generate", "--side", "6", "--min", "3", "--max", "6", "--count", "4", "--seed",
                          "9", "--out", dir.Path().string(), "--start", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int i = 5; i <= 8; ++i)
        EXPECT_TRUE(fs::exists(dir.Path() / ("level_" + std::to_string(i) + ".json")));
    EXPECT_FALSE(fs::exists(dir.Path() / "level_4.json"));
    EXPECT_FALSE(fs::exists(dir.Path() / "level_9.json"));
    // check runs here without --any-order, so the generated levels must also rise in difficulty
    // with their numbers, besides stating the right optimum.
    const CliRun check = Cli({"check", dir.Path().string()});
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST(CliGenerate, SameSeedSameFilesAvoidKeepsThemApart) {
    TempDir a("generate-a"), b("generate-b"), c("generate-c");
    // The extra options go last, after a command line that is already complete.
    auto generate = [](const fs::path& out, const std::string& seed, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"generate", "--side", "6",      "--min", "4",     "--max",     "7",
                                         "--count",  "3",      "--seed", seed,    "--out", out.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Cli(args).status;
    };
    ASSERT_EQ(generate(a.Path(), "21"), 0);
    ASSERT_EQ(generate(b.Path(), "21", {"--jobs", "3"}), 0);
    // With the same seed as the first run, this one would produce the same levels again if --avoid
    // had no effect.
    ASSERT_EQ(generate(c.Path(), "21", {"--avoid", a.Path().string()}), 0);
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "level_" + std::to_string(i) + ".json";
        EXPECT_EQ(ReadAll(a.Path() / name), ReadAll(b.Path() / name));
    }
    // Together the avoided and the new levels still pass the duplicate check.
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "level_" + std::to_string(i) + ".json";
        // The prefix keeps the names apart; copy_file throws when its target already exists.
        fs::copy_file(c.Path() / name, a.Path() / ("other_" + name));
    }
    const CliRun check = Cli({"check", a.Path().string()});
    EXPECT_EQ(check.status, 0) << check.out;
}

TEST(CliGenerate, RefusesIncompleteOrBadOptions) {
    // The generate lines with a full set of options each have one defect, such as a minimum of 8
    // above the maximum of 6. A --max-states of 10 is refused although other tests use 5000, so
    // the option has a lower bound, and --jobs 0 is an error rather than a request for a default.
    const std::vector<std::vector<std::string>> bad = {
        {"generate", "--side", "6", "--min", "3", "--max", "6", "--count", "2", "--seed", "1"},
        {"generate", "--side", "12", "--min", "3", "--max", "6", "--count", "2", "--seed", "1", "--out", "x"},
        {"generate", "--side", "6", "--min", "8", "--max", "6", "--count", "2", "--seed", "1", "--out", "x"},
        {"generate", "--side", "6", "--min", "three", "--max", "6", "--count", "2", "--seed", "1", "--out",
         "x"},
        {"generate", "--side", "6", "--min", "3", "--max", "6", "--count", "2", "--seed", "1", "--out", "x",
         "--wat", "1"},
        {"generate", "--side"},
        {"generate", "--side", "6", "--min", "3", "--max", "6", "--count", "2", "--seed", "1", "--out", "x",
         "--jobs", "0"},
        {"solve", "--max-states", "10", DATA + "solve/at_gate.json"},
        {"solve", "--jobs", "many", DATA + "solve/at_gate.json"},
        {"check", "--jobs"},
    };
    for (const auto& args : bad) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_NE(r.err.find("error: "), std::string::npos);
    }
    EXPECT_EQ(Cli({}).status, 2);
    EXPECT_EQ(Cli({"fly"}).status, 2);
    EXPECT_EQ(Cli({"solve"}).status, 2);
}

}  // namespace
