/*
 * Fills one leaderboard row at once and fits it over the following frames. SetLeaderboardInfo
 * writes texts and colours, then starts CheckSize, which adjusts the score's minimum width and
 * cuts the nickname in separate frames.
 */
#include "services/screens/LeaderboardElement.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Utf8.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "localisation/ColorsPreset.h"

namespace UITemplate {

std::string LeaderboardElement::CutNickname(const std::string& nickname, float sizeDeltaX) {
    const float fit = std::floor(sizeDeltaX / UNITS_PER_CHARACTER);
    // Widths below 50, zero and negative ones keep the whole name. The negated test also catches
    // NaN, so the cast below only sees values of at least 1.
    if (!(fit >= 1)) return nickname;
    const auto n = static_cast<std::size_t>(fit);
    // Characters, not bytes: a name is never cut inside a letter.
    std::size_t at = 0, count = 0;
    // A width of 170 gives n = 3, so "Marianne" becomes "Mar...", while a name of three characters
    // is used up by the loop and returned unchanged.
    while (at < nickname.size() && count < n) {
        char32_t c;
        if (!engine::Utf8::DecodeOne(nickname, at, c)) ++at;  // a stray byte counts as one
        ++count;
    }
    if (at >= nickname.size()) return nickname;
    return nickname.substr(0, at) + "...";
}

void LeaderboardElement::SetLeaderboardInfo(int rank, std::int64_t value, const std::string& nickname,
                                            bool isMine) {
    const engine::Color color = isMine
                                    ? MultiLanguage::ColorsPreset::GetColorByNameShade(
                                          MultiLanguage::ColorName::Yellow, MultiLanguage::ColorShade::Normal)
                                    : engine::Color::White();
    for (engine::Text* t : {_number, _nickname, _score})
        if (t) t->color = color;
    // The cup is switched off as well as on, so filling a row again leaves no old cup.
    if (_cupImage) _cupImage->SetActive(rank == 1);
    if (_number) _number->SetText(std::to_string(rank));
    if (_nickname) _nickname->SetText(nickname);
    if (_score) _score->SetText(std::to_string(value));
    StartRoutine(CheckSize());
}

engine::Routine LeaderboardElement::CheckSize() {
    co_await engine::NextFrame{};
    if (_score) {
        if (auto* layout = _score->Object().GetComponent<engine::LayoutElement>())
            layout->minWidth = 1.2f * _score->Rect().rect().x;
    }
    co_await engine::NextFrame{};
    // The cut starts from the text now in the label, so the full nickname is no longer held there
    // afterwards.
    if (_nickname) _nickname->SetText(CutNickname(_nickname->text(), _nickname->Rect().sizeDelta().x));
}

}  // namespace UITemplate
