#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/flow (the managers, the camera shake, and the level loop's
// states and actions) with the engine, so that scenes and asset files can name them. Calling it again does nothing.
void RegisterFlowTypes();

}  // namespace Orvane
