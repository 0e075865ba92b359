#pragma once

namespace engine {
class SceneObject;
}

// The language card over Settings ("Canvas/Languages"): as tall as the screen allows,
// its scrolling list ("Content/Viewport/LanguageList") holds one row per language of the
// Languages asset, "Language_en" ... "Language_vi", each naming its language in that
// language's own font, the current one marked. A row's tap switches the language and
// returns to Settings; the card's back button returns without a change.
void BuildLanguagesScreen(engine::SceneObject* languagesPanel);
