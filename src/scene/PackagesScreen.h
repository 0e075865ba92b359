#pragma once

namespace engine {
class SceneObject;
}

// The packages screen in the packages panel ("Canvas/Packages"): a scrolling list
// ("Content/Viewport/PackageList") of one wide card per package, "Package1" ...
// "PackageN", each with its icon, translated name, levels completed, stars gathered and,
// when locked, a lock. The cards are made when the screen opens (PackagesManager on the
// list) and destroyed when it closes.
void BuildPackagesScreen(engine::SceneObject* packagesPanel);
