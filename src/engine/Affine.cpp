/*
 * Builds, composes and inverts 2D affine maps. Trs chains the factories through operator*, where
 * the right-hand map acts first, so a point is scaled, then rotated, then moved.
 */
#include "engine/Affine.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine Affine::Rotate(float degrees) {
    if (degrees == 0.0f) return {};
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::Trs(Vec2 t, float degrees, Vec2 s) {
    return Translate(t) * Rotate(degrees) * Scale(s);
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine::Invertible() const {
    return std::fabs(Determinant()) > 1e-12f;
}

Affine Affine::Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) <= 1e-12f) return {};
    const float id = 1.0f / det;
    const float ia = d * id, ib = -b * id, ic = -c * id, idd = a * id;
    // The offset is the old one negated and sent through the inverted linear part: scale 2 with tx
    // 6 gives ia 0.5 and tx -3, so 8 maps back to 1.
    return {ia, ib, ic, idd, -(ia * tx + ic * ty), -(ib * tx + idd * ty)};
}

}  // namespace engine
