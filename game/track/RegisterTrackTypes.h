#pragma once

namespace Orvane {

// Registers the component types of game/track itself (the interactable's damage, hat and
// movement modules) with the engine, so that scenes and asset files can name them; each kind's
// folder (gates/, obstacles/, ...) registers its own. Calling it again does nothing.
void RegisterTrackTypes();

}  // namespace Orvane
