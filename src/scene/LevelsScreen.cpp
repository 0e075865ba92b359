#include "scene/LevelsScreen.h"

#include <memory>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "localisation/MultiLanguageText.h"
#include "progress/screens/LevelController.h"
#include "progress/screens/LevelsManager.h"
#include "puzzle/LevelButton.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr int COLUMNS = 5;
constexpr Vec2 TILE{116, 184};
constexpr float TILE_CORNER = 26;  // the face's, as button_square draws it
constexpr Vec2 SPACING{10, 14};
constexpr float INSET = 16;
constexpr float HEADER_HEIGHT = 120;
constexpr float TRAY = 92;
// The miniature is LevelButton::MINIATURE_UNITS wide in its own units, drawn this big.
constexpr float MINIATURE = 84;

// One level tile: number at the top, the miniature on its tray, the stars (or the lock)
// below. The card decides what a tap does, so the preview's own click is off.
std::shared_ptr<SceneObject> LevelTile() {
    auto tile = std::make_shared<SceneObject>("Level");
    tile->Rect().Place({0, 1}, TILE);
    engine::Image* background = AddImage(tile.get(), "Sprites/Buttons/button_square", White(), true);
    tile->AddComponent<engine::Button>();
    // Narrow as a pill button, but a card: its ring follows the face's corners.
    auto* ring = tile->AddComponent<engine::FocusRing>();
    ring->pillBelow = 0;
    ring->cornerRadius = TILE_CORNER;
    // Each tile is many small pieces, dimmed when locked: drawn once as one picture over
    // the panel it sits on, redrawn only when it changes.
    auto* layer = tile->AddComponent<engine::CachedLayer>();
    layer->useBackdrop = true;
    layer->backdrop = PanelBlue();
    auto* preview = tile->AddComponent<LevelButton>();
    preview->clickSetsLevel = false;
    auto* controller = tile->AddComponent<UITemplate::LevelController>();
    controller->_levelImage = background;

    // The tile's face sits above its lip: the number on top, the tray, the stars above the lip.
    SceneObject* number = Place(tile.get(), "Number", {0.5f, 1}, {TILE.x - 24, 36}, {0, -25});
    controller->_levelText = AddLabel(number, "1", 30, Ink());
    FitOneLine(controller->_levelText, 30, 18);

    SceneObject* tray = Place(tile.get(), "Preview", {0.5f, 1}, {TRAY, TRAY}, {0, -44 - TRAY / 2});
    preview->background = AddImage(tray, nullptr, Tray());
    preview->background->raycastTarget = false;
    preview->passLevelColor = Tray();
    preview->currentLevelColor = PaletteColor(ColorName::Ocean, ColorShade::Dark);
    const float units = static_cast<float>(LevelButton::MINIATURE_UNITS);
    preview->frameRegion =
        Place(tray, "Frame", {0.5f, 0.5f}, {units, units}, {-MINIATURE / 2, -MINIATURE / 2}, {0, 0});
    preview->frameRegion->Rect().SetLocalScale({MINIATURE / units, MINIATURE / units});

    SceneObject* stars = Place(tile.get(), "Stars", {0.5f, 0}, {TILE.x - 16, 28}, {0, 29});
    for (int i = 0; i < 3; ++i)
        controller->_starsImages.push_back(
            AddIcon(stars, "Star" + std::to_string(i + 1), "Sprites/Items/star", {28, 28},
                    {static_cast<float>(i - 1) * 30, 0}, PaletteColor(ColorName::Gray)));
    controller->_lockImage =
        AddIcon(tile.get(), "Lock", "Sprites/Items/lock", {32, 32}, {0, 29}, White(), {0.5f, 0});
    controller->_lockImage->Object().SetActive(false);
    return tile;
}

// Fills the header fields of a manager that must already exist. The header's top edge lies INSET
// below the content's top, since its centre is at 16 + 60 = 76.
void BuildHeader(SceneObject* content, UITemplate::LevelsManager& manager) {
    SceneObject* header =
        Place(content, "Header", {0.5f, 1}, {CANVAS_WIDTH - 2 * MARGIN - 2 * INSET, HEADER_HEIGHT},
              {0, -INSET - HEADER_HEIGHT / 2});
    manager._levelsImage = AddImage(header, "Sprites/Cards/card", White(), true);
    manager._levelsImage->raycastTarget = false;
    // The icon has no sprite yet, so its object stays inactive until there is something to draw.
    // It ends at x 100, 24 units before the name.
    manager._emojiImage = AddIcon(header, "Icon", nullptr, {80, 80}, {20 + 40, 4}, White(), {0, 0.5f});
    manager._emojiImage->Object().SetActive(false);

    // Ends 16 units short of the star (170 + 24 from the right edge of the 624-unit header).
    SceneObject* name = Place(header, "Name", {0, 0.5f}, {290, 64}, {124, 4}, {0, 0.5f});
    manager._currentDifficultyText = AddText(name, "", 44, White(), true, "Title");
    manager._currentDifficultyText->SetAlignment(engine::TextAnchor::MiddleLeft);
    FitOneLine(manager._currentDifficultyText, 44, 24);

    // Anchored and pivoted on the right edge, so the block stays 24 units from it. The 44-unit
    // star and the 118-unit count leave 8 units between them.
    SceneObject* stars = Place(header, "Stars", {1, 0.5f}, {170, 64}, {-24, 4}, {1, 0.5f});
    AddIcon(stars, "Star", "Sprites/Items/star", {44, 44}, {22, 0}, PaletteColor(ColorName::Yellow),
            {0, 0.5f});
    SceneObject* count = Place(stars, "Count", {1, 0.5f}, {118, 64}, {0, 0}, {1, 0.5f});
    manager._completedLevelsText = AddLabel(count, "0/0", 34, White());
    manager._completedLevelsText->SetAlignment(engine::TextAnchor::MiddleRight);
    FitOneLine(manager._completedLevelsText, 34, 18);
}

}  // namespace

// A null panel or one without "Content" is left untouched.
void BuildLevelsScreen(SceneObject* levelsPanel) {
    SceneObject* content = levelsPanel ? levelsPanel->Find("Content") : nullptr;
    if (!content) return;
    FitTitle(levelsPanel);
    TitleCoins(levelsPanel);

    // The last inset is 16 + 120 + 12 = 148, which keeps the list 12 units below the header's
    // bottom edge. The side insets are 4 smaller than INSET to give the 620-unit grid some play.
    SceneObject* grid =
        ScrollList(content, "LevelList", INSET - 4, INSET + 8, INSET - 4, INSET + HEADER_HEIGHT + 12);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = TILE;
    layout->spacing = SPACING;
    // With the columns fixed, more levels add rows and the list grows downwards, the way it
    // scrolls.
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = COLUMNS;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    layout->padding = {.left = 0, .right = 0, .top = 6, .bottom = 12};

    auto* manager = grid->AddComponent<UITemplate::LevelsManager>();
    manager->_levelPrefab = LevelTile();
    manager->_levels = grid;
    BuildHeader(content, *manager);
}
