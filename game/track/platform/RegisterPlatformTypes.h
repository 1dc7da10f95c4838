#pragma once

namespace Orvane {

// Registers the component types of game/track/platform with the engine.
void RegisterPlatformTypes();

}  // namespace Orvane
