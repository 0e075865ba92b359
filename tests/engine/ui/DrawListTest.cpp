#include "engine/ui/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::DrawList;
using engine::Vertex;

// Two textured quads, the second clipped: the kind of list a window compares frame to frame.
DrawList Sample(const std::function<void(DrawList&, int)>& change = {},
                const std::function<void(Vertex&, int)>& vertex = {}) {
    DrawList list;
    for (int q = 0; q < 2; ++q) {
        const engine::Rect clip{0, 0, 50, 50};
        list.SetState(static_cast<engine::TextureId>(q + 1), q == 1 ? &clip : nullptr);
        const float x = static_cast<float>(q) * 20;
        Vertex ll{{x, 0}, engine::Color::White(), {0, 1}}, ul{{x, 10}, engine::Color::White(), {0, 0}},
            ur{{x + 10, 10}, engine::Color::White(), {1, 0}}, lr{{x + 10, 0}, engine::Color::White(), {1, 1}};
        if (change) change(list, q);
        if (vertex) vertex(ur, q);
        list.AddQuad(ll, ul, ur, lr);
    }
    return list;
}

// The window leaves a frame undrawn when its list is the same as the last one drawn: every
// difference that changes pixels must count.
TEST(DrawList, SameAsSeesEveryChangeThatShows) {
    EXPECT_TRUE(Sample().SameAs(Sample()));
    EXPECT_TRUE(DrawList().SameAs(DrawList()));
    const engine::Rect otherClip{0, 0, 50, 49};
    const std::vector<std::function<void(DrawList&, int)>> changes = {
        [](DrawList& l, int q) {
            if (q == 1) l.SetTexture(7);
        },
        [&](DrawList& l, int q) {
            if (q == 1) l.SetClip(&otherClip);
        },
        [](DrawList& l, int q) {
            if (q == 1) l.SetClip(nullptr);
        },
        [](DrawList& l, int q) {
            if (q == 0) l.AddVertex({{1, 1}, engine::Color::White(), {}});
        },
        [](DrawList& l, int q) {
            if (q == 1) l.AddTriangle(0, 1, 2);
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_FALSE(Sample(changes[i]).SameAs(Sample())) << i;

    // A vertex moved by a hair, or tinted a little: different.
    EXPECT_FALSE(Sample({}, [](Vertex& v, int q) {
                     if (q == 1) v.position.x += 0.001f;
                 }).SameAs(Sample()));
    EXPECT_FALSE(Sample({}, [](Vertex& v, int q) {
                     if (q == 0) v.color.a = 0.99f;
                 }).SameAs(Sample()));
}

}  // namespace
