// The desktop social service's queries on one leaderboard of 1,000,000 entries: the top
// 10 for the leaderboard screen and the player's own entry with its rank, at several ranks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sdk/SocialDatabase.h"

namespace {

namespace fs = std::filesystem;

constexpr int ENTRIES = 1'000'000;
const char* const BOARD = "Top 10";

// Built once per run in a temporary folder: user "u<i>" scores ENTRIES - i, so user i
// holds rank i + 1; every tenth value is shared with the next user, to give ties.
struct Board {
    fs::path folder = fs::temp_directory_path() / ("bars-bench-social-" + std::to_string(getpid()));
    std::unique_ptr<sdk::SocialDatabase> db;

    Board() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        db = sdk::SocialDatabase::Open(folder / sdk::SocialDatabase::FILE_NAME, error);
        if (!db) return;
        sdk::SocialDatabase::Transaction t(*db);
        for (int i = 0; i < ENTRIES; ++i) {
            std::string id = "u";
            id += std::to_string(i);
            db->EnsureUser(id, id);
            db->SetScore(BOARD, id, ENTRIES - (i % 10 == 9 ? i - 1 : i));
        }
        t.Commit();
    }
    ~Board() {
        db.reset();
        fs::remove_all(folder);
    }
};

sdk::SocialDatabase* Db(benchmark::State& state) {
    static Board board;
    if (!board.db) state.SkipWithError("cannot open the database");
    return board.db.get();
}

void BM_Top10(benchmark::State& state) {
    sdk::SocialDatabase* db = Db(state);
    if (!db) return;
    for (auto _ : state) benchmark::DoNotOptimize(db->Top(BOARD, 10));
}
BENCHMARK(BM_Top10)->Unit(benchmark::kMicrosecond);

// The argument is the user's index: rank index + 1 (or index for a tie).
void BM_OwnEntry(benchmark::State& state) {
    sdk::SocialDatabase* db = Db(state);
    if (!db) return;
    std::string user = "u";
    user += std::to_string(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(db->Entry(BOARD, user));
    state.counters["rank"] = static_cast<double>(db->Entry(BOARD, user)->rank);
}
BENCHMARK(BM_OwnEntry)
    ->Arg(24)
    ->Arg(9999)
    ->Arg(100'000)
    ->Arg(499'999)
    ->Arg(ENTRIES - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_UserName(benchmark::State& state) {
    sdk::SocialDatabase* db = Db(state);
    if (!db) return;
    for (auto _ : state) benchmark::DoNotOptimize(db->UserName("u123456"));
}
BENCHMARK(BM_UserName)->Unit(benchmark::kMicrosecond);

void BM_ReportBest(benchmark::State& state) {
    sdk::SocialDatabase* db = Db(state);
    if (!db) return;
    std::int64_t v = 0;
    for (auto _ : state) db->ReportBest(BOARD, "u777777", ++v);
}
BENCHMARK(BM_ReportBest)->Unit(benchmark::kMicrosecond);

}  // namespace
