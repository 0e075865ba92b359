#pragma once
#include <optional>
#include <string>

// Small helpers over the packaged resources.
class CUtils {
public:
    // Whole text of the packaged text resource at `path`, or nothing when there is none.
    static std::optional<std::string> ReadFileContent(const std::string& path);
};
