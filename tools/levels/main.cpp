/*
 * Passes every argument but the program name to levels::RunCli.
 */
#include <iostream>

#include "levels/Cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return levels::RunCli(args, std::cout, std::cerr);
}
