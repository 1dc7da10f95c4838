#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/runner (the runner with its systems and modifiers, the track
// layout and the difficulty and environment data) with the engine, so that scenes and asset files can name them.
// Calling it again does nothing.
void RegisterRunnerTypes();

}  // namespace Orvane
