#pragma once
// A shipped level's optimal moves from the level tool, for scripts that play it.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "levels/Cli.h"

namespace scenetest {

struct Slide {
    std::string key;
    int dx = 0, dy = 0;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int DesignMoves(const std::filesystem::path& level) {
    const nlohmann::json doc = nlohmann::json::parse(ReadFile(level), nullptr, false);
    if (!doc.is_object() || !doc.contains("move")) return -1;
    const nlohmann::json& move = doc["move"];
    return move.is_number_integer() ? move.get<int>() : std::stoi(move.get<std::string>());
}

// After the header line, one "KEY DX DY" a line.
inline std::vector<Slide> Solve(const std::filesystem::path& level, std::string& error) {
    std::ostringstream out, err;
    if (levels::RunCli({"solve", "--moves", level.string()}, out, err) != 0) {
        error = err.str();
        return {};
    }
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);  // "<file> <moves>"
    std::vector<Slide> slides;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Slide s;
        if (fields >> s.key >> s.dx >> s.dy) slides.push_back(s);
    }
    return slides;
}

}  // namespace scenetest
