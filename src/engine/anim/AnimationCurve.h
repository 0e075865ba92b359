#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: at `time` the curve passes `value`; the tangents are slopes
// (value per second) arriving at and leaving the key. An infinite tangent holds the
// previous value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A cubic Hermite curve through its keys, clamped at both ends: before the first key
// it holds the first value, after the last key the last value. Keys stay sorted by
// time; adding a key at an existing time replaces that key.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float t0, float t1, float value);
    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // S-shaped from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    // Index of the key.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(int index);
    void Clear() { keys_.clear(); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and last key (0 when empty).
    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace engine
