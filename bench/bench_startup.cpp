// The real program started and stopped: a headless run of a script that only quits, timed
// from outside (start-up, the first home frame, the pause notice's save, shutdown).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program to its end with stdout and stderr thrown away; its exit status.
int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// BARS_PROGRAM in the environment names another build to time (a "before").
std::string Program() {
    const char* other = std::getenv("BARS_PROGRAM");
    return other && *other ? other : BARS_PROGRAM;
}

void BM_QuitScript(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("bars-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "quit.txt") << "quit\n";
    const std::vector<std::string> args = {Program(),    "--headless",
                                           "--data-dir", (dir / "data").string(),
                                           "--script",   (dir / "quit.txt").string()};
    if (Run(args) != 0) state.SkipWithError("the program did not run the script");  // also warms the caches
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = Run(args);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0) state.SkipWithError("the program failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_QuitScript)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
