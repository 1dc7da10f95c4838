#pragma once

namespace Orvane {

// Registers the component types of game/track/minions with the engine.
void RegisterMinionTypes();

}  // namespace Orvane
