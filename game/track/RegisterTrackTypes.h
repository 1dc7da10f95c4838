#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/track (the track objects: the
// interactable modules, the gate base, obstacles, enemies, the gate lock and the speed, jump
// and fly zones) with the engine, so that scenes and asset files can name them. Calling it again
// does nothing.
void RegisterTrackTypes();

}  // namespace Orvane
