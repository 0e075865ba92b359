/*
 * Collects vertices, indices and draw commands, merging neighbouring geometry into one command
 * while texture and clip stay the same. Setting a texture or clip just records it; a command is
 * opened when a triangle or quad is added, so a state that draws nothing costs no batch. SameAs
 * compares two finished lists.
 */
#include "engine/ui/DrawList.h"

#include <cstring>

namespace engine {

bool DrawList::SameAs(const DrawList& other) const {
    // Equal counts are settled first, so the loop and the byte comparison below never run past the
    // other list.
    if (vertices_.size() != other.vertices_.size() || indices_ != other.indices_ ||
        commands_.size() != other.commands_.size())
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand &a = commands_[i], &b = other.commands_[i];
        if (a.texture != b.texture || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount ||
            a.clipped != b.clipped ||
            (a.clipped && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.width != b.clip.width ||
                           a.clip.height != b.clip.height)))
            return false;
    }
    // Vertices are plain floats without padding; bytes compare them exactly.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    texture_ = 0;
    // clip_ keeps its old value and is still copied into unclipped commands, so SameAs compares
    // clips on clipped commands alone.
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

// Must run before the indices are appended, because firstIndex is the index count at that moment.
// Two quads in one state give a command with firstIndex 0 and indexCount 12; a new texture then
// starts at 12.
void DrawList::UseCommand() {
    if (!commands_.empty()) {
        const DrawCommand& last = commands_.back();
        if (last.texture == texture_ && last.clipped == clipped_ && (!clipped_ || last.clip == clip_)) return;
    }
    commands_.push_back(
        DrawCommand{texture_, static_cast<std::uint32_t>(indices_.size()), 0, clipped_, clip_});
}

void DrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    UseCommand();
    indices_.insert(indices_.end(), {a, b, c});
    commands_.back().indexCount += 3;
}

// Splits the quad along the lower-left to upper-right diagonal. The corners must not refer into
// this list's vertices, since the resize may move them.
void DrawList::AddQuad(const Vertex& ll, const Vertex& ul, const Vertex& ur, const Vertex& lr) {
    const auto a = static_cast<std::uint32_t>(vertices_.size());
    vertices_.resize(a + 4);
    Vertex* v = vertices_.data() + a;
    v[0] = ll;
    v[1] = ul;
    v[2] = ur;
    v[3] = lr;
    UseCommand();
    const std::size_t n = indices_.size();
    indices_.resize(n + 6);
    std::uint32_t* i = indices_.data() + n;
    i[0] = a;
    i[1] = a + 1;
    i[2] = a + 2;
    i[3] = a;
    i[4] = a + 2;
    i[5] = a + 3;
    commands_.back().indexCount += 6;
}

}  // namespace engine
