#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Checks the include lines of a source tree against the layers of the game: every
// folder is a node, an include of a header in another folder is an arrow, and
//   - an arrow may only point down the layers (app > scene > game > sdk > engine;
//     backend sits beside them: only app and backend reach it),
//   - the arrows between folders form no cycle, also inside one layer,
//   - only backend/sdl and backend/headless include SDL headers.
// Returns one readable line per problem, empty when the tree is sound.
std::vector<std::string> CheckLayers(const std::filesystem::path& srcRoot);
