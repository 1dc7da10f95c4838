#pragma once

namespace Orvane {

// Registers the component types of game/track/gates with the engine.
void RegisterGateTypes();

}  // namespace Orvane
