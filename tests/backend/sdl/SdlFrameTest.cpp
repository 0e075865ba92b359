#include "backend/sdl/SdlFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RenderTestKit.h"

namespace {
using Change = backend::SdlFrame::Change;

// Frames drawn as the window draws them (only what changed, over the frame before), each
// compared with the same frame drawn whole.
class SdlFrameTest : public rendertest::RenderTest {
protected:
    Change Step(const std::string& what) {
        backend->PumpEvents();
        scene->Tick(1.0 / 60.0);
        backend::SdlFrame& frame = backend->Frame();
        const Change change = frame.DrawChanges(*scene);
        const engine::Bitmap parts = Pixels();
        frame.Redraw();
        const engine::Bitmap whole = Pixels();
        EXPECT_EQ(rendertest::Differing(parts, whole), 0) << what;
        return change;
    }
    engine::Image* Picture(const std::string& name, const char* sprite, float x, float y, float w, float h,
                           engine::Color colour = engine::Color::White()) {
        auto* image = Place(name, x, y, w, h)->AddComponent<engine::Image>();
        if (sprite) image->sprite = engine::Sprite::Load(sprite);
        image->color = colour;
        return image;
    }
};

TEST_F(SdlFrameTest, WhatChangedIsDrawnAsTheWholeFrameWouldBe) {
    struct Case {
        const char* name;
        std::function<void()> change;
        Change expected;
    };
    // A patterned backdrop under sliced and stretched pictures, translucent colours that
    // overlap, and a text.
    Picture("Backdrop", nullptr, 0, 0, 720, 1280, engine::Color(0.2f, 0.3f, 0.4f, 1));
    Picture("Pattern", "Sprites/Background/bg_pattern", 40, 40, 310, 230);
    engine::Image* frameImage = Picture("Frame", "Sprites/Board/board_frame", 40, 300, 640, 640);
    frameImage->type = engine::Image::Type::Sliced;
    engine::Image* ghost = Picture("Ghost", "Sprites/Ghost/ghost", 100, 400, 256, 288);
    engine::Image* lower = Picture("Lower", nullptr, 300, 900, 200, 160, engine::Color(1, 0, 0, 0.5f));
    Picture("Upper", nullptr, 380, 960, 200, 160, engine::Color(0, 0, 1, 0.5f));
    engine::Image* star = Picture("Star", "Sprites/Items/star_full", 500, 150, 90, 90);
    engine::Text* text = MakeText("12", 200, 80, 48);
    text->Object().Rect().SetAnchoredPosition({60, 1100});

    EXPECT_EQ(Step("first frame"), Change::All);
    EXPECT_EQ(Step("nothing changed"), Change::None);
    const Case cases[] = {
        // The old place is drawn again: no trail.
        {"a moved picture",
         [&] {
             ghost->Object().Rect().SetAnchoredPosition({330, 520});
         },
         Change::Part},
        {"a move of a fifth of a pixel onto the same pixels",
         [&] {
             ghost->Object().Rect().SetAnchoredPosition({330.2f, 520});
         },
         Change::None},
        // The colour above is blended again over the new one below.
        {"the lower of two overlapping translucent colours",
         [&] { lower->color = engine::Color(0, 1, 0, 0.3f); }, Change::Part},
        {"a text", [&] { text->SetText("13"); }, Change::Part},
        {"a picture turned", [&] { star->Object().Rect().SetRotation(20); }, Change::Part},
        // The sliced frame's stretched pieces are cut by the star's rect: drawn whole.
        {"a picture over the stretched edge of another",
         [&] {
             star->Object().Rect().SetAnchoredPosition({20, 600});
         },
         Change::Part},
        // The pattern is a stretch: the damage grows to hold all of it.
        {"a picture moved onto part of a stretched one",
         [&] {
             star->Object().Rect().SetAnchoredPosition({300, 200});
         },
         Change::Part},
        {"a picture hidden", [&] { ghost->Object().SetActive(false); }, Change::Part},
        // Most of the target at once: one whole frame.
        {"a new screen over everything", [&] { Picture("Screen", "Sprites/Cards/panel", 0, 0, 720, 1200); },
         Change::All},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(Step(c.name), c.expected) << c.name;
        EXPECT_EQ(Step(std::string("after ") + c.name), Change::None) << c.name;
    }
}

TEST_F(SdlFrameTest, ANewSizeOrASpoiltWindowDrawsEverything) {
    Picture("Backdrop", nullptr, 0, 0, 720, 1280, engine::Color(0.2f, 0.3f, 0.4f, 1));
    Picture("Ghost", "Sprites/Ghost/ghost", 100, 400, 256, 288);
    EXPECT_EQ(Step("first frame"), Change::All);
    EXPECT_EQ(Step("nothing changed"), Change::None);
    backend->Frame().ForgetShown();
    EXPECT_EQ(backend->Frame().DrawChanges(*scene), Change::All);
    // Another canvas transform (what a resized window gets) moves every pixel.
    backend->Frame().ApplyScaler(*scene, 700, 1280);
    EXPECT_EQ(backend->Frame().DrawChanges(*scene), Change::All);
    EXPECT_EQ(backend->Frame().DrawChanges(*scene), Change::None);
    // A whole draw (a screenshot's) leaves the target unknown to the next frame.
    backend->Frame().Draw(*scene);
    EXPECT_EQ(backend->Frame().DrawChanges(*scene), Change::All);
}

}  // namespace
