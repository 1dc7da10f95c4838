#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/ending (the finishing run) with the
// engine, so that scenes and asset files can name them. Calling it again does nothing.
void RegisterEndingTypes();

}  // namespace Orvane
