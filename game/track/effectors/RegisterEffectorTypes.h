#pragma once

namespace Orvane {

// Registers the component types of game/track/effectors with the engine.
void RegisterEffectorTypes();

}  // namespace Orvane
