// Drawing costs: layout and draw-list building, text shaping, and a software frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backend/headless/HeadlessBackend.h"
#include "backend/sdl/FrameDamage.h"
#include "backend/sdl/SdlFontEngine.h"
#include "backend/sdl/SdlFrame.h"
#include "backend/sdl/SdlRenderDevice.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UiSystem.h"

namespace {
using engine::SceneObject;

// A scene on the headless backend: the real font engine, image loader and renderer.
struct Stage {
    // Members are destroyed in reverse order, so the scene, declared first, outlives the backend
    // that was started on it.
    engine::Scene scene;
    backend::HeadlessBackend backend;
    Stage() {
        engine::Log::SetSink([](std::string_view) {});
        engine::Resources::SetRoot(BARS_RESOURCE_DIR);
        engine::BackendOptions options;
        options.headless = true;
        backend.Start(options, scene);
    }
    ~Stage() {
        // Runs while the scene is still alive, since members are destroyed after this body. The
        // log sink is put back last, so messages during shutdown stay silent too.
        backend.Shutdown();
        engine::Log::SetSink({});
    }
    // A null parent puts the box at the top level of the scene; otherwise x and y are offsets
    // within the parent.
    SceneObject* Box(SceneObject* parent, float x, float y, float w, float h) {
        SceneObject* o = parent ? SceneObject::Create("Box", parent) : scene.CreateObject("Box");
        o->Rect().Place({0, 0}, {w, h}, {x, y}, {0, 0});
        return o;
    }
    engine::Image* AddImage(SceneObject* o, const char* sprite, bool sliced = false) {
        auto* img = o->AddComponent<engine::Image>();
        if (sprite) img->sprite = engine::Sprite::Load(sprite);
        // Slicing is skipped when no sprite was asked for or the load gave none, which leaves a
        // plain image.
        if (sliced && img->sprite) {
            // The border is stored on the sprite, not on the image, so it affects whatever else
            // uses the same sprite object. Callers that need other values set them after this
            // call.
            img->sprite->SetBorder({44, 52, 44, 44});
            img->type = engine::Image::Type::Sliced;
        }
        return img;
    }
    engine::Text* AddText(SceneObject* o, const std::string& s, int size) {
        auto* t = o->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(size);
        return t;
    }
    void Frame() {
        backend.PumpEvents();
        // A fixed step keeps the simulated time the same from run to run, however long a frame
        // really takes.
        scene.Tick(1.0 / 60.0);
        backend.Present(scene);
    }
};

// 1,000 elements: 40 cards, each with a sliced panel, an icon, a label and 22 small tiles.
void BuildThousand(Stage& s) {
    SceneObject* root = s.scene.CreateObject("Canvas");
    root->Rect().Stretch();
    // Each card adds 1 panel, 1 icon, 1 label and 22 tiles, so 40 x 25 = 1,000 boxes, with the
    // canvas root on top of that.
    for (int card = 0; card < 40; ++card) {
        // Four columns 180 apart and ten rows 128 apart. Card 39 lands at 540, 1152 and ends at
        // 716, 1276, just inside a 720 x 1280 canvas.
        SceneObject* c =
            s.Box(root, static_cast<float>(card % 4) * 180, static_cast<float>(card / 4) * 128, 176, 124);
        s.AddImage(c, "Sprites/Cards/panel", true);
        s.AddImage(s.Box(c, 8, 60, 56, 56), "Sprites/Items/coin");
        s.AddText(s.Box(c, 70, 80, 100, 30), "Card " + std::to_string(card), 20);
        // Two rows of eleven. Tile 21 starts at 154, 30 and ends at 167, 50, clear of the icon and
        // label, which start at 60 and 80.
        for (int t = 0; t < 22; ++t)
            s.AddImage(
                s.Box(c, 4 + static_cast<float>(t % 11) * 15, 8 + static_cast<float>(t / 11) * 22, 13, 20),
                nullptr);
    }
}

void BM_LayoutAndDrawList1000(benchmark::State& state) {
    Stage s;
    BuildThousand(s);
    s.Frame();  // rasters, glyphs and meshes made once
    engine::DrawList list;
    bool wide = false;
    for (auto _ : state) {
        // A new canvas size dirties every rect: the whole tree is laid out again.
        wide = !wide;
        s.scene.SetCanvasSize({wide ? 721.0f : 720.0f, 1280});
        // Called directly, with no tick or present, so neither updates nor pixels are part of the
        // time.
        engine::DrawListBuilder::Build(s.scene, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}
BENCHMARK(BM_LayoutAndDrawList1000)->Unit(benchmark::kMicrosecond);

void BM_DrawList1000Settled(benchmark::State& state) {
    Stage s;
    BuildThousand(s);
    // Resolves the rects and makes the glyphs and meshes up front; otherwise the first timed pass
    // would pay for them.
    s.Frame();
    engine::DrawList list;
    for (auto _ : state) {
        // Nothing moved since the last frame: every rect is read, none is resolved again.
        engine::DrawListBuilder::Build(s.scene, list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_DrawList1000Settled)->Unit(benchmark::kMicrosecond);

const char* kParagraph =
    "Slide the bars until the red one can leave through the gate on the right. Every slide of one bar, "
    "any distance, counts as one move; finish in the fewest moves to earn three stars and a few coins.";

void BM_ShapeParagraphFirstTime(benchmark::State& state) {
    Stage s;
    auto* t = s.AddText(s.Box(nullptr, 0, 0, 600, 400), kParagraph, 28);
    const auto file = engine::Font::Default()->file();
    // Creating the font object happens inside the timed loop, so its cost is part of the result
    // along with the shaping.
    for (auto _ : state) {
        // A fresh font object: no glyph metrics or kerning cached yet.
        t->SetFont(engine::Font::FromFile(file));
        benchmark::DoNotOptimize(t->Mesh().vertices.data());
    }
    state.counters["chars"] = static_cast<double>(t->Mesh().CharacterCount());
}
BENCHMARK(BM_ShapeParagraphFirstTime)->Unit(benchmark::kMicrosecond);

void BM_ShapeParagraphCached(benchmark::State& state) {
    Stage s;
    auto* t = s.AddText(s.Box(nullptr, 0, 0, 600, 400), kParagraph, 28);
    // Mesh() does the layout on demand, so this first call fills the font's caches before timing.
    // In the loop the text must be marked dirty, or Mesh() would have nothing to redo.
    t->Mesh();
    for (auto _ : state) {
        t->SetVerticesDirty();  // laid out again, the font's caches warm
        benchmark::DoNotOptimize(t->Mesh().vertices.data());
    }
}
BENCHMARK(BM_ShapeParagraphCached)->Unit(benchmark::kMicrosecond);

void BM_ShapeParagraphUnchanged(benchmark::State& state) {
    Stage s;
    auto* t = s.AddText(s.Box(nullptr, 0, 0, 600, 400), kParagraph, 28);
    t->Mesh();
    for (auto _ : state) benchmark::DoNotOptimize(t->Mesh().vertices.data());  // nothing to redo
}
BENCHMARK(BM_ShapeParagraphUnchanged)->Unit(benchmark::kNanosecond);

// A paragraph of 150 CJK characters at N sizes in turn, as best fit and scaled texts ask for
// sizes. Each size is a face of the CJK collection (megabytes with its glyphs loaded), so
// the open faces and the sizes a font keeps metrics of are capped: under the caps (16
// sizes) a sweep is all cache hits; past them (120) every size is measured again.
void BM_TextAtManySizes(benchmark::State& state) {
    Stage s;
    std::u32string cjk;
    for (char32_t c = 0x4E00; c < 0x4E00 + 150; ++c) cjk += c;
    auto* t = s.AddText(s.Box(nullptr, 0, 0, 2000, 4000), engine::TextMarkup::EncodeUtf8(cjk), 12);
    const int sizes = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int size = 12; size < 12 + sizes; ++size) {
            t->SetFontSize(size);
            benchmark::DoNotOptimize(t->Mesh().vertices.data());
        }
    if (auto* fonts = dynamic_cast<backend::SdlFontEngine*>(engine::UiSystem::Fonts()))
        state.counters["open_faces"] = static_cast<double>(fonts->OpenCount());
    for (const auto& f : engine::Font::DefaultFallbacks())
        state.counters["cjk_sizes"] = static_cast<double>(f->CachedSizeCount());
}
BENCHMARK(BM_TextAtManySizes)->Arg(16)->Arg(120)->Unit(benchmark::kMillisecond);

// A full screen as the game draws one: background, title bar, a board of bars, cards,
// buttons and text, drawn by SDL's software renderer at 720 x 1280. Returns the first bar.
SceneObject* BuildScreen(Stage& s) {
    SceneObject* root = s.scene.CreateObject("Canvas");
    root->Rect().Stretch();
    auto* bg = s.AddImage(root, nullptr);
    bg->color = *engine::Color::FromHex("#17324A");
    s.AddImage(s.Box(root, 0, 1160, 720, 120), nullptr)->color = *engine::Color::FromHex("#24496A");
    s.AddText(s.Box(root, 120, 1180, 480, 80), "Level 12", 56)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    s.AddImage(s.Box(root, 24, 1184, 104, 111), "Sprites/Buttons/button_round");
    s.AddImage(s.Box(root, 592, 1184, 104, 111), "Sprites/Buttons/button_round");
    auto* frame = s.AddImage(s.Box(root, 15, 300, 690, 698), "Sprites/Board/board_frame");
    frame->sprite->SetBorder({48, 56, 48, 48});
    frame->type = engine::Image::Type::Sliced;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            s.AddImage(s.Box(root, 55 + x * 96.0f, 345 + y * 96.0f, 96, 96), "Sprites/Board/board_cell");
    const char* tints[] = {"#51A2FF", "#20D98E", "#FFD627", "#B065E8", "#FF6FAE", "#2FD3C8"};
    SceneObject* first = nullptr;
    for (int i = 0; i < 10; ++i) {
        const bool horizontal = i % 2 == 0;
        auto* bar = s.AddImage(s.Box(root, 55 + (i % 5) * 96.0f, 345 + (i / 5) * 192.0f,
                                     horizontal ? 192 : 96, horizontal ? 96 : 192),
                               "Sprites/Bars/bar", true);
        bar->sprite->SetBorder({36, 36, 36, 36});
        bar->color = *engine::Color::FromHex(tints[i % 6]);
        s.AddImage(s.Box(&bar->Object(), 28, 28, 40, 40), "Sprites/Bars/Marks/mark_dot");
        if (!first) first = &bar->Object();
    }
    s.AddText(s.Box(root, 40, 1020, 640, 60), "Moves 12 / 18    Best 14", 36)
        ->SetAlignment(engine::TextAnchor::MiddleCenter);
    for (int i = 0; i < 3; ++i) {
        s.AddImage(s.Box(root, 150 + i * 160.0f, 150, 104, 111), "Sprites/Buttons/button_round")->color =
            *engine::Color::FromHex(tints[i]);
        s.AddImage(s.Box(root, 175 + i * 160.0f, 185, 56, 56), "Sprites/Icons/icon_undo");
    }
    s.AddImage(s.Box(root, 0, 0, 720, 110), nullptr)->color = *engine::Color::FromHex("#0B1A27");
    s.AddText(s.Box(root, 20, 10, 680, 90), kParagraph, 22);
    return first;
}

void BM_SoftwareFrame720x1280(benchmark::State& state) {
    Stage s;
    BuildScreen(s);
    // Loads and first-time rasters are paid here, so the loop measures a repeated frame.
    s.Frame();
    for (auto _ : state) s.Frame();  // tick, draw list, clear, draw
    // The cast is unchecked and holds only while the device installed by the stage's backend is an
    // SdlRenderDevice. It is read before the stage's destructor shuts that backend down.
    const auto* device = static_cast<backend::SdlRenderDevice*>(engine::UiSystem::Device());
    state.counters["copies"] = device->LastCounts().copies;
    state.counters["fills"] = device->LastCounts().fills;
    state.counters["skipped"] = device->LastCounts().skipped;
}
BENCHMARK(BM_SoftwareFrame720x1280)->Unit(benchmark::kMillisecond);

// One bar dragged along its row a few pixels a frame, the rest of the screen still: the
// whole frame drawn, as headless runs draw, or only what changed, as the window draws.
void OneBarMoves(benchmark::State& state, bool onlyChanges) {
    Stage s;
    SceneObject* bar = BuildScreen(s);
    backend::SdlFrame& frame = s.backend.Frame();
    s.Frame();
    frame.DrawChanges(s.scene);
    const engine::Vec2 start = bar->Rect().anchoredPosition();
    int step = 0;
    long long damaged = 0, frames = 0;
    for (auto _ : state) {
        bar->Rect().SetAnchoredPosition({start.x + static_cast<float>(step++ % 16) * 6, start.y});
        if (!onlyChanges) {
            s.Frame();
            continue;
        }
        s.backend.PumpEvents();
        s.scene.Tick(1.0 / 60.0);
        if (frame.DrawChanges(s.scene) == backend::SdlFrame::Change::Part) {
            damaged += backend::FrameDamage::Area(frame.Damage());
            ++frames;
        }
    }
    if (onlyChanges)
        state.counters["damaged_px"] =
            frames ? static_cast<double>(damaged) / static_cast<double>(frames) : 0.0;
}
void BM_OneBarMovesWholeFrame(benchmark::State& state) {
    OneBarMoves(state, false);
}
BENCHMARK(BM_OneBarMovesWholeFrame)->Unit(benchmark::kMillisecond);
void BM_OneBarMovesChangedRects(benchmark::State& state) {
    OneBarMoves(state, true);
}
BENCHMARK(BM_OneBarMovesChangedRects)->Unit(benchmark::kMillisecond);

// Nothing moves: what a window frame costs when it finds nothing to draw.
void BM_UnchangedFrame(benchmark::State& state) {
    Stage s;
    BuildScreen(s);
    s.Frame();
    s.backend.Frame().DrawChanges(s.scene);
    for (auto _ : state) {
        s.backend.PumpEvents();
        s.scene.Tick(1.0 / 60.0);
        benchmark::DoNotOptimize(s.backend.Frame().DrawChanges(s.scene));
    }
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
