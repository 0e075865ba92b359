#pragma once
#include "engine/Vec2.h"

namespace engine {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine Rotate(float degrees);
    // Translate * Rotate * Scale, the order a transform applies them to a point.
    static Affine Trs(Vec2 t, float degrees, Vec2 s);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;  // this after o
    float Determinant() const { return a * d - b * c; }
    // The identity when the map is singular (a zero scale): nothing maps back then.
    Affine Inverse() const;
    bool Invertible() const;
};

}  // namespace engine
