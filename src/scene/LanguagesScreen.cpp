#include "scene/LanguagesScreen.h"

#include <memory>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "localisation/MultiLanguageText.h"
#include "localisation/screens/LanguageButton.h"
#include "localisation/screens/LanguagesManager.h"
#include "scene/SceneKit.h"

using namespace SceneKit;
using engine::SceneObject;

namespace {

constexpr float CARD_WIDTH = 620;
constexpr float ROW_HEIGHT = 60;
constexpr float ROW_GAP = 6;
constexpr float TITLE_ROOM = 120;  // the card's title, above the list
constexpr float BACK_ROOM = 172;   // the back button, below the list
constexpr float MARK = 36;

std::shared_ptr<SceneObject> LanguageRow() {
    auto row = std::make_shared<SceneObject>("Language");
    row->Rect().Place({0.5f, 1}, {CARD_WIDTH - 64, ROW_HEIGHT});
    AddImage(row.get(), "Sprites/Cards/card", PanelBlue(), true);
    row->AddComponent<engine::Button>();
    row->AddComponent<engine::LayoutElement>()->preferredHeight = ROW_HEIGHT;
    auto* button = row->AddComponent<MultiLanguage::LanguageButton>();

    // The name stays clear of the mark on the right, centred on the row's face (above its
    // lip).
    SceneObject* name =
        Place(row.get(), "Name", {0.5f, 0.5f}, {CARD_WIDTH - 64 - 2 * (MARK + 40), 46}, {0, 3});
    button->_languageText = AddText(name, "", 32, Secondary(), true);
    FitOneLine(button->_languageText, 32, 20);
    button->_languageImage = AddIcon(row.get(), "Mark", "Sprites/Icons/icon_check", {MARK, MARK},
                                     {-24 - MARK / 2, 3}, PaletteColor(ColorName::Green), {1, 0.5f});
    button->_activeColor = PaletteColor(ColorName::Green);
    button->_notActiveColor = Secondary();
    return row;
}

}  // namespace

void BuildLanguagesScreen(SceneObject* languagesPanel) {
    SceneObject* content = languagesPanel ? languagesPanel->Find("Content") : nullptr;
    if (!content) return;
    // Twelve rows do not fit the overlays' usual card: this one takes the screen's
    // height above the banner, and on a short window its list scrolls.
    content->Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    content->Rect().SetPivot({0.5f, 0.5f});
    // Clear of the banner strip at the bottom.
    content->Rect().SetAnchoredPosition({0, BANNER_STRIP / 2});
    content->Rect().SetSizeDelta({CARD_WIDTH, -2 * MARGIN - BANNER_STRIP});

    SceneObject* list = ScrollList(content, "LanguageList", 24, BACK_ROOM, 24, TITLE_ROOM);
    auto* column = list->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = ROW_GAP;
    column->padding = {.left = 8, .right = 8, .top = 4, .bottom = 4};
    column->childForceExpandHeight = false;
    // Authored before the rows, so the manager moves it after them: room under the last row.
    SceneObject* footer = Place(list, "Footer", {0.5f, 1}, {10, 4});
    footer->AddComponent<engine::LayoutElement>()->preferredHeight = 4;

    auto* manager = list->AddComponent<MultiLanguage::LanguagesManager>();
    manager->_languagePrefab = LanguageRow();
    manager->_languages = list;
}
