#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "progress/GameScores.h"

namespace UITemplate {

// The player record as one line of JSON, no whitespace, keys in this order:
//   GooglePlayMessageShowed, GooglePlayMessageAllowed, LastSaveDate, FromSave,
//   GamePlaySave, Language, IsSound, IsPersonalized, IsMusic, BestScore, Coin, LastSpin
// Date-times are ISO 8601 strings ("2026-12-22T19:56:06.1234567+01:00").
//
// Reading starts from a new record and applies the members in the order of the text;
// a key matches a member by exact name first, else ignoring case. Unknown keys and the
// written-only members (IsPersonalized, BestScore) are skipped; Language, IsSound and
// IsMusic go through their setters. Every value is checked before any is applied, so a
// text with one bad value changes nothing.
class SaveText {
public:
    static std::string Write(const GameScores& scores);

    struct ReadResult {
        std::shared_ptr<GameScores> scores;  // null for the text "null" and on error
        std::string error;                   // empty unless the text is unreadable
    };
    static ReadResult Read(std::string_view text);
};

}  // namespace UITemplate
