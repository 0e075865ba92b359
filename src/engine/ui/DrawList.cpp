#include "engine/ui/DrawList.h"

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    texture_ = 0;
    clipped_ = false;
}

void DrawList::SetState(TextureId texture, const Rect* clip) {
    texture_ = texture;
    SetClip(clip);
}

void DrawList::SetClip(const Rect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

std::uint32_t DrawList::AddVertex(const Vertex& v) {
    vertices_.push_back(v);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void DrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const bool same = !commands_.empty() && commands_.back().texture == texture_ &&
                      commands_.back().clipped == clipped_ && (!clipped_ || commands_.back().clip == clip_);
    if (!same) {
        commands_.push_back(
            DrawCommand{texture_, static_cast<std::uint32_t>(indices_.size()), 0, clipped_, clip_});
    }
    indices_.insert(indices_.end(), {a, b, c});
    commands_.back().indexCount += 3;
}

void DrawList::AddQuad(const Vertex& ll, const Vertex& ul, const Vertex& ur, const Vertex& lr) {
    const std::uint32_t a = AddVertex(ll), b = AddVertex(ul), c = AddVertex(ur), d = AddVertex(lr);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

}  // namespace engine
