// The real program started and stopped: a headless run of a script that only quits, timed
// from outside (start-up, the first home frame, the pause notice's save, shutdown).
// BM_FirstHomeFrame stops its clock when the program reports its first presented frame
// (BARS_TRACE_STARTUP); BM_QuitScript when the process has ended. Both count the child's
// CPU time too, which a loaded machine inflates less than the wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/Scores.h"
#include "shared/DateTime.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunResult {
    int status = -1;
    double firstFrameSeconds = -1;  // -1: the program did not report it
    double totalSeconds = 0;
    double cpuSeconds = 0;  // user and system time of the child
};

// Runs the program to its end with stdout thrown away and stderr read for the trace line.
RunResult Run(const std::vector<std::string>& args) {
    RunResult result;
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("BARS_TRACE_STARTUP=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }
    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (result.firstFrameSeconds < 0 && seen.find("startup: first-frame ") != std::string::npos)
            result.firstFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.totalSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// BARS_PROGRAM in the environment names another build to time (a "before").
std::string Program() {
    const char* other = std::getenv("BARS_PROGRAM");
    return other && *other ? other : BARS_PROGRAM;
}

// A data folder of a returning player, with quiet preferences (no first-run card, the
// day's wheel spun), or of a first run: empty before every run, so the home screen opens
// under the advert consent card.
class QuitRun {
public:
    explicit QuitRun(bool firstRun)
        : dir_(fs::temp_directory_path() / ("bars-bench-startup-" + std::to_string(getpid()))),
          firstRun_(firstRun) {
        fs::create_directories(dir_ / "data");
        std::ofstream(dir_ / "quit.txt") << "quit\n";
        if (firstRun_) {
            args_ = Args();
            return;
        }
        const std::string record = nlohmann::json{{"LastSpin", DateTime::Now().ToIso8601()}}.dump();
        std::ofstream(dir_ / "data" / "prefs.json") << nlohmann::json{
            {"Language", "en"},
            {"result_gdpr_sdk", 1},
            {"HowToPlayShown", 1},
            {UITemplate::Scores::SAVE_KEY, record}}.dump();
        args_ = Args();
    }
    ~QuitRun() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    RunResult operator()() const {
        if (firstRun_) {
            std::error_code ec;
            fs::remove_all(dir_ / "data", ec);
        }
        return Run(args_);
    }

private:
    std::vector<std::string> Args() const {
        return {Program(),    "--headless",
                "--data-dir", (dir_ / "data").string(),
                "--script",   (dir_ / "quit.txt").string()};
    }

    fs::path dir_;
    bool firstRun_;
    std::vector<std::string> args_;
};

void Measure(benchmark::State& state, bool firstFrame) {
    const QuitRun run(state.range(0) != 0);
    const RunResult warm = run();  // also warms the caches
    if (warm.status != 0) {
        state.SkipWithError("the program did not run the script");
        return;
    }
    if (firstFrame && warm.firstFrameSeconds < 0) {
        state.SkipWithError("the program does not report its first frame (BARS_TRACE_STARTUP)");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const RunResult r = run();
        if (r.status != 0 || (firstFrame && r.firstFrameSeconds < 0)) {
            state.SkipWithError("the program failed");
            break;  // no time to give this run, and none of the rest would count
        }
        state.SetIterationTime(firstFrame ? r.firstFrameSeconds : r.totalSeconds);
        cpu += r.cpuSeconds;
    }
    // The whole process's CPU, start to end, also for the first frame's row.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / static_cast<double>(state.iterations()));
}

// A returning player (first_run:0) and a first run (first_run:1); each repetition runs
// the program ten times.
void Runs(benchmark::internal::Benchmark* b) {
    b->ArgName("first_run")
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10)
        ->Repetitions(5)
        ->ReportAggregatesOnly();
}

void BM_FirstHomeFrame(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_FirstHomeFrame)->Apply(Runs);

void BM_QuitScript(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_QuitScript)->Apply(Runs);

}  // namespace
