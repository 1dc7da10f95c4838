#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/data (the upgrades manager and the player-data, remote and local
// variable assets) with the engine, so that scenes and asset files can name them. Calling it again does nothing.
void RegisterDataTypes();

}  // namespace Orvane
