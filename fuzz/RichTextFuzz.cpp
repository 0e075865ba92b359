// Any bytes as the shown text of a rich text: the output text, the mesh with its
// collapsed placeholders, the link boxes, the icon images and a click on every box must
// hold together, and the patterns must stay bounded.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "backend/sdl/SdlFontEngine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "localisation/MultiLanguageManager.h"
#include "localisation/MultiLanguageTextPic.h"

namespace {

struct World {
    backend::SdlFontEngine fonts;
    engine::Scene scene;
    MultiLanguage::MultiLanguageTextPic* text = nullptr;

    World() {
        engine::Resources::SetRoot(BARS_FUZZ_RESOURCES);
        engine::UiSystem::SetFonts(&fonts);
        MultiLanguage::MultiLanguageManager::LoadNewLanguage();
        engine::SceneObject* o = scene.CreateObject("Rich");
        o->Rect().SetSize({240, 400});
        text = o->AddComponent<MultiLanguage::MultiLanguageTextPic>();
        text->SetFontSize(28);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        const auto sprite = engine::Sprite::FromBitmap({2, 2, std::vector<std::uint8_t>(16, 255)}, "icon");
        text->inspectorIconList = {
            {"[coin]", sprite, {1, 1}, {1, 1}}, {"[bar]", sprite, {}, {2, 1}}, {"<", sprite}};
    }
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    auto* t = world.text;
    t->SetText(std::string(reinterpret_cast<const char*>(data), size));
    const engine::TextMesh& mesh = t->Mesh();
    world.scene.Tick(1.0 / 60);  // lays the icons out from the mesh
    const auto count = static_cast<int>(mesh.vertices.size());
    Check(count % 4 == 0);
    for (const auto& link : t->Links()) {
        Check(link.startIndex % 4 == 0 && link.endIndex >= link.startIndex - 1);
        for (const engine::Rect& box : link.boxes) {
            Check(std::isfinite(box.x) && std::isfinite(box.y) && box.width >= 0 && box.height >= 0);
            engine::PointerEventData click;
            click.position = t->Rect().localToWorld().Apply(box.Center());
            t->OnPointerClick(click);
        }
    }
    // One image per placeholder at most, each at a finite point.
    std::size_t placeholders = 0;
    for (std::size_t at = t->OutputText().find("<quad name="); at != std::string::npos;
         at = t->OutputText().find("<quad name=", at + 1))
        ++placeholders;
    Check(t->IconImages().size() <= placeholders);
    for (const engine::Image* image : t->IconImages()) {
        const engine::Vec2 p = image->Rect().anchoredPosition();
        Check(std::isfinite(p.x) && std::isfinite(p.y));
    }
    return 0;
}
