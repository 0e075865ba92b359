// The preference store on any file: it opens, saves and opens again, and a value set
// before the save is there after it.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        engine::Log::SetSink([](std::string_view) {});
        // In memory where there is such a folder: each input saves twice, with fsyncs.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("bars-fuzz-store-" + std::to_string(::getpid()));
    }();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The first half is the main file, the rest its backup.
    const std::size_t half = size / 2;
    std::ofstream(dir / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), half);
    std::ofstream(dir / "prefs.json.bak", std::ios::binary)
        .write(reinterpret_cast<const char*>(data) + half, static_cast<std::streamsize>(size - half));

    Prefs::Open(dir);
    (void)Prefs::GetInt("Completed_EASY");
    (void)Prefs::GetFloat("AverageTime_EASY");
    (void)Prefs::GetString("GameSave");
    const int before = Prefs::GetInt("fuzz", 0);
    Prefs::SetInt("fuzz", before + 1 == 0 ? 1 : before + 1);
    const bool saved = Prefs::Save();
    const int expected = Prefs::GetInt("fuzz");
    Prefs::Close();
    Prefs::Open(dir);
    if (saved && Prefs::GetInt("fuzz") != expected) __builtin_trap();
    Prefs::Close();
    return 0;
}
