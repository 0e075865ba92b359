// The level reader on any text: it reads or throws its own format error, nothing else.
#include <cstdint>
#include <string>

#include "puzzle/levelfile/GameUtils.h"
#include "puzzle/levelfile/LevelFormatError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json root = GameUtils::ParseLevelText(text, "fuzz");
        for (const char* key : {"move", "matrix"}) {
            try {
                (void)GameUtils::ReadInt(root, key);
            } catch (const LevelFormatError&) {
            }
        }
        for (const auto& bar : GameUtils::GetBars(root))
            if (bar.size.x < 1 || bar.size.y < 1) __builtin_trap();  // a bar covers a cell at least
    } catch (const LevelFormatError&) {
    }
    return 0;
}
