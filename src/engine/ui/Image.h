#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite (or, without one, a plain colour) in its rect, tinted by `color`.
//   Simple  the sprite stretched over the rect (or fitted, with preserveAspect)
//   Sliced  nine-slice: corners keep their size in canvas units (one sprite pixel each),
//           edges stretch along, the centre both ways; borders shrink together when the
//           rect is smaller than they are
//   Filled  a part of the sprite: Horizontal / Vertical from the origin side, or Radial360
//           swept from the origin (Bottom, Right, Top, Left) clockwise or not, fillAmount 0..1
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: the values below.
    enum class Origin360 { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    // Sets the rect's size to the sprite's own size (canvas units = sprite pixels).
    void SetNativeSize();
    void Populate(DrawList& list, float alpha) override;
};

}  // namespace engine
