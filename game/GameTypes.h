#pragma once

namespace Orvane {

// Registers every component and data-asset type of the game with the engine, once, before
// the first scene or asset is read.
void RegisterGameTypes();

}  // namespace Orvane
