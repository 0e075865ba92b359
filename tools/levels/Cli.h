#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace levels {

// bars-levels: show, solve, check and generate level files. Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace levels
