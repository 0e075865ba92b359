#pragma once

// The waiting ghost, "Prefabs/Loader": a ghost astride a rocket that bobs, its flame
// flickering; a RocketGhostController on the root. Registered with Resources, so every
// screen that waits creates it the same way.
namespace LoaderPrefab {

inline constexpr const char* PATH = "Prefabs/Loader";

void Register();

}  // namespace LoaderPrefab
