#include <iostream>

#include "LayerCheck.h"

// bars-layers SRC: prints every include that breaks the layers and exits with 1, or
// exits with 0 when the tree is sound.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bars-layers SRC_FOLDER\n";
        return 2;
    }
    const auto problems = CheckLayers(argv[1]);
    for (const auto& problem : problems) std::cerr << problem << '\n';
    if (!problems.empty()) {
        std::cerr << "bars-layers: see docs/architecture.md for the layers and where things go\n";
        return 1;
    }
    return 0;
}
