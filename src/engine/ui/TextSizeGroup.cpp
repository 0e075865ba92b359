/*
 * Gives a set of best-fit texts one common size. LateUpdate compares each text with what the last
 * fit recorded and fits the whole group again on any difference, so the cost in a quiet frame is
 * only the comparison.
 */
#include "engine/ui/TextSizeGroup.h"

#include <algorithm>
#include <limits>

#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

TextSizeGroup::TextSizeGroup() {
    WantsLateUpdate();
}

void TextSizeGroup::Add(Text* text) {
    if (!text) return;
    Member m;
    m.text = text;
    m.minSize = text->resizeTextMinSize();
    m.maxSize = text->resizeTextMaxSize();
    members_.push_back(std::move(m));
    pixelScale_ = 0;  // fit at the next chance
}

bool TextSizeGroup::Changed() const {
    if (pixelScale_ != UiSystem::PixelScale()) return true;
    for (const Member& m : members_) {
        const Text* t = m.text;
        if (!t) continue;
        const engine::Rect box = t->Rect().rect();
        if (t->text() != m.words || t->font() != m.font || box.width != m.width || box.height != m.height ||
            t->IsActiveAndEnabled() != m.shown)
            return true;
    }
    return false;
}

void TextSizeGroup::Fit() {
    pixelScale_ = UiSystem::PixelScale();
    int common = std::numeric_limits<int>::max();
    for (Member& m : members_) {
        Text* t = m.text;
        if (!t) continue;
        // Back to the member's own range first, since the last fit narrowed it; otherwise the
        // group could shrink but never grow again.
        t->SetBestFit(true, m.minSize, m.maxSize);
        m.shown = t->IsActiveAndEnabled();
        if (m.shown && !t->text().empty()) common = std::min(common, t->Mesh().appliedSize);
        const engine::Rect box = t->Rect().rect();
        m.words = t->text();
        m.font = t->font();
        m.width = box.width;
        m.height = box.height;
    }
    // No shown text has any words, so each keeps its own range.
    if (common == std::numeric_limits<int>::max()) return;
    // Both limits are capped: with a common size of 14, a range of 16 to 30 becomes 14 to 14.
    for (Member& m : members_)
        if (Text* t = m.text) t->SetBestFit(true, std::min(m.minSize, common), std::min(m.maxSize, common));
}

void TextSizeGroup::LateUpdate() {
    if (Changed()) Fit();
}

}  // namespace engine
