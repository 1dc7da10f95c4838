#pragma once

namespace Orvane {

// Registers the component and data asset types of game/ui (screens, buttons, bars, hints) with
// the engine, so that scenes and templates can name them. Calling it again does nothing.
void RegisterUITypes();

}  // namespace Orvane
