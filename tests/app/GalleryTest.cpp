/*
 * Builds the gallery page in a headless window, lets it settle for a few frames and checks the
 * world rectangles of the content's direct children. Each child is held against the page's lower
 * edge and against every later sibling. Cached fonts and sprites and the UI transform are shared
 * by the process, so they are reset around the run.
 */
#include "app/Gallery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "shared/TestSupport.h"

namespace {

// The page's headings, cards and titles, laid out at the height it is captured at:
// each in the page and clear of every other (a card grown over the next heading shows).
TEST(GalleryTest, TheSectionsStackWithoutOverlapping) {
    testsupport::ResetGame();
    engine::Resources::SetRoot(BARS_RESOURCE_DIR);
    engine::Font::ClearCache();
    engine::Sprite::ClearCache();
    {
        engine::Scene scene;
        backend::HeadlessBackend backend;
        engine::BackendOptions options;
        options.headless = true;
        options.windowWidth = 720;
        options.windowHeight = 3160;
        ASSERT_TRUE(backend.Start(options, scene));
        BuildGallery(scene);
        for (int i = 0; i < 3; ++i) scene.Tick(1.0 / 60);
        const engine::SceneObject* content = scene.Find("Canvas/Viewport/Content");
        ASSERT_NE(content, nullptr);
        const auto page = content->Rect().WorldCorners();
        // Guards against an empty or half-built page, on which the loops below would pass without
        // comparing much.
        ASSERT_GT(content->ChildCount(), 10u);
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            const engine::SceneObject* a = content->Child(i);
            const auto ca = a->Rect().WorldCorners();
            // Half a unit of slack absorbs rounding in the layout.
            EXPECT_GE(ca[0].y, page[0].y - 0.5f) << a->Name() << " runs past the page";
            for (std::size_t j = i + 1; j < content->ChildCount(); ++j) {
                const engine::SceneObject* b = content->Child(j);
                const auto cb = b->Rect().WorldCorners();
                // Corner 0 holds the smallest x and y and corner 2 the largest, so one separating
                // side is enough; cards that merely touch count as apart.
                const bool apart =
                    ca[2].x <= cb[0].x || cb[2].x <= ca[0].x || ca[2].y <= cb[0].y || cb[2].y <= ca[0].y;
                EXPECT_TRUE(apart) << a->Name() << " overlaps " << b->Name();
            }
        }
        backend.Shutdown();
    }
    // Runs after the block has destroyed the backend and the scene, so neither is still using what
    // is reset here.
    engine::UiSystem::SetTransform({});
    engine::Font::ClearCache();
    engine::Sprite::ClearCache();
    testsupport::ResetGame();
}

}  // namespace
