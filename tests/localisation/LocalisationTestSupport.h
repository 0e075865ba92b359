#pragma once
// A throw-away resource folder for the localisation tests, and a scene to put texts in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "localisation/ColorsPreset.h"
#include "localisation/FontStylePresets.h"
#include "shared/TestSupport.h"

namespace l10ntest {

// A resource root under the system's temp folder, removed again at the end.
class TempResources {
public:
    TempResources() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("bars-l10n-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
    }
    ~TempResources() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes `text` at the relative path `file` ("Languages/en.json").
    void Write(const std::string& file, const std::string& text) const {
        const auto path = root_ / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Every static of the game back to a fresh run over `root`, the palette and the style
// presets forgotten too.
inline void ResetAll(const std::string& root = BARS_RESOURCE_DIR) {
    testsupport::ResetGame(root);
    MultiLanguage::ColorsPreset::ResetForTests();
    MultiLanguage::FontStylePresets::ResetForTests();
}

}  // namespace l10ntest
