#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/shooting (the shooter controller, weapons, bullets, range wall
// and skills) with the engine, so that scenes and asset files can name them. Calling it again does nothing.
void RegisterShootingTypes();

}  // namespace Orvane
