#pragma once
#include <stdexcept>
#include <string>

// A level text that cannot be read: bad JSON, or a "move"/"matrix" that is no integer.
class LevelFormatError : public std::runtime_error {
public:
    explicit LevelFormatError(const std::string& what) : std::runtime_error(what) {}
};
