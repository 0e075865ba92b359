#pragma once
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/RectTransform.h"
#include "engine/Vec2.h"

namespace engine {

using TextureId = std::uint32_t;  // 0: no texture (plain colour)

struct Vertex {
    Vec2 position;  // canvas units, y up
    Color color;
    Vec2 uv;  // 0..1 across the texture, v down (row 0 at the top of the bitmap)
};

// One batch of triangles that share a texture and a clip rectangle.
struct DrawCommand {
    TextureId texture = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip{};  // canvas units
};

// The frame's geometry in draw order (later on top), built from the hierarchy each frame.
// The builder sets the clip; a graphic sets its texture and adds triangles.
class DrawList {
public:
    void Clear();
    // Sets the texture and clip of what is added next; starts a new command if needed.
    void SetState(TextureId texture, const Rect* clip);
    void SetTexture(TextureId texture) { texture_ = texture; }
    void SetClip(const Rect* clip);
    // The clip in force, or nullptr.
    const Rect* Clip() const { return clipped_ ? &clip_ : nullptr; }

    std::uint32_t AddVertex(const Vertex& v);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A quad from four corners (lower-left, upper-left, upper-right, lower-right).
    void AddQuad(const Vertex& ll, const Vertex& ul, const Vertex& ur, const Vertex& lr);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    // The same geometry, textures and clips: drawn, it would give the same pixels as long
    // as the textures kept their contents.
    bool SameAs(const DrawList& other) const;

private:
    // Makes the last command the one for the current texture and clip.
    void UseCommand();

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    TextureId texture_ = 0;
    bool clipped_ = false;
    Rect clip_{};
};

}  // namespace engine
