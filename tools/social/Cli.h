#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace social {

// Exit statuses of bars-social.
enum Status : int {
    OK = 0,
    FAILED = 1,     // the database or an input file could not serve; nothing was changed
    USAGE = 2,      // a command, option, board, name or score that does not parse
    NOT_FOUND = 3,  // `list --around NAME` for a name without an entry on the board
};

// bars-social: the desktop leaderboards of the game, for operators and tests.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace social
