#pragma once

namespace Orvane {

// Registers the component types of game/track/obstacles with the engine.
void RegisterObstacleTypes();

}  // namespace Orvane
