/*
 * Compares the shipped language list with LANGUAGE_CODES in both directions and with the language
 * files on disk. The first loop gathers the listed codes in a set that both comparisons then use.
 * Failures are added without stopping, so one run names all mismatches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "content/ContentPaths.h"
#include "content/LanguagesAsset.h"

namespace content {
namespace {

TEST(LanguagesAsset, ListsTheTwelveLanguagesEachWithItsFile) {
    const LanguagesAsset asset = LanguagesAsset::Read(LanguagesAssetPath());
    for (const std::string& problem : asset.Problems()) ADD_FAILURE() << "Languages.json: " << problem;
    std::set<std::string> codes;
    for (const auto& language : asset.Languages()) {
        // insert reports false for a code already seen; the repeated row still goes through the
        // file check below.
        if (!codes.insert(language.code).second) {
            ADD_FAILURE() << "Languages.json: code " << language.code << " is listed twice";
        }
        if (!std::filesystem::is_regular_file(LanguageFilePath(language.code))) {
            ADD_FAILURE() << "Languages.json: code " << language.code << " has no file "
                          << LanguageFilePath(language.code);
        }
    }
    for (std::string_view code : LANGUAGE_CODES) {
        if (!codes.contains(std::string(code)))
            ADD_FAILURE() << "Languages.json: code " << code << " is not listed";
    }
    // The reverse direction: a listed code that has its file still fails when LANGUAGE_CODES lacks
    // it.
    for (const std::string& code : codes) {
        if (std::find(LANGUAGE_CODES.begin(), LANGUAGE_CODES.end(), code) == LANGUAGE_CODES.end()) {
            ADD_FAILURE() << "Languages.json: code " << code << " is not one the game detects";
        }
    }
}

}  // namespace
}  // namespace content
