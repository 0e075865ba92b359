// The saved player record and its dates on any text: a text that reads writes back a
// text that reads the same, and a date that parses writes back the same date.
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "progress/SaveText.h"
#include "shared/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Log::SetSink([](std::string_view) {});
        engine::Resources::SetRoot(BARS_FUZZ_RESOURCES);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto date = DateTime::ParseIso8601(text)) {
        const auto again = DateTime::ParseIso8601(date->ToIso8601());
        if (!again || again->ToIso8601() != date->ToIso8601()) __builtin_trap();
    }
    const UITemplate::SaveText::ReadResult read = UITemplate::SaveText::Read(text);
    if (!read.scores) return 0;
    const std::string written = UITemplate::SaveText::Write(*read.scores);
    const UITemplate::SaveText::ReadResult back = UITemplate::SaveText::Read(written);
    if (!back.scores || UITemplate::SaveText::Write(*back.scores) != written) __builtin_trap();
    return 0;
}
