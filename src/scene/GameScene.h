#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// The game's scene as authored: the "GameManager" object (state holder, language
// manager, package list, board clips) and the "Canvas" with the screen switcher and one
// panel per screen state, named after the state ("Canvas/Home", "Canvas/Settings", ...).
// Each panel has an animator with the triggers "show", "hide" and "firstShow" and a
// "Content" object that the screens fill. State buttons sit in the content
// ("Canvas/Home/Content/PlayButton"); the back button of a full screen sits in its
// title bar ("Canvas/Settings/BackButton"), that of an overlay in its card
// ("Canvas/Rate/Content/BackButton").
//
// Adverts: with House or Fail the desktop's house advertising service stands behind
// AdManager (Fail: every load fails), with its banner strip ("Canvas/AdBanner") and video
// overlay ("Canvas/AdVideo") above every screen; with None there is no service.
enum class Adverts { None, House, Fail };
void BuildGameScene(engine::Scene& scene, Adverts adverts = Adverts::None);

// The panel animator's clips, for panels built elsewhere: fade and slide in ("show"),
// fade and shrink out ("hide"), fade and grow in ("firstShow"); ease-out, unscaled time.
void AddPanelAnimator(engine::SceneObject& panel);
