#pragma once

namespace Orvane {

// Registers the component types of game/ui (for now the health number of track objects) with
// the engine, so that scenes and templates can name them. Calling it again does nothing.
void RegisterUITypes();

}  // namespace Orvane
