/*
 * Hands the path to the engine's resource loader and returns its answer unchanged.
 */
#include "puzzle/levelfile/CUtils.h"

#include "engine/Resources.h"

std::optional<std::string> CUtils::ReadFileContent(const std::string& path) {
    return engine::Resources::LoadText(path);
}
