/*
 * Passes every argument but the program name to social::RunCli.
 */
#include <iostream>

#include "social/Cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return social::RunCli(args, std::cout, std::cerr);
}
