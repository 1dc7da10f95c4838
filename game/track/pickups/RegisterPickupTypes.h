#pragma once

namespace Orvane {

// Registers the component types of game/track/pickups with the engine.
void RegisterPickupTypes();

}  // namespace Orvane
