#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// The outline drawn around the selectable on its object while it has the keyboard
// focus; added by the selectable the first time it gets one. Never a raycast target.
// A rounded ring, as the board's picked bar shows: round and pill buttons get a round or
// pill ring, larger panels and cards a ring with `cornerRadius` corners.
class FocusRing : public Cloneable<FocusRing, Graphic> {
public:
    FocusRing();
    float width = 4.0f;          // canvas units
    float offset = 6.0f;         // outside the rect
    float cornerRadius = 28.0f;  // of the rect, for shapes whose shorter side passes `pillBelow`
    float pillBelow = 120.0f;    // a shorter side up to this: a round or pill ring (0: never)

    bool Showing() const;
    void Populate(DrawList& list, float alpha) override;
    bool Raycast(Vec2) const override { return false; }

private:
    float FittedOffset(const engine::Rect* clip, const engine::Rect& r, const Affine& m) const;
};

}  // namespace engine
