#pragma once

namespace Orvane {

// Registers the component types of game/physics (the pools) with the engine, so that scenes
// and templates can name them. Calling it again does nothing.
void RegisterPhysicsTypes();

}  // namespace Orvane
