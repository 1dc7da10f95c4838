#pragma once

namespace Orvane {

// Registers the component and data-asset types of game/core (the event bus, the routine starter, the logger, the
// contact forwarder and the camera fog switch) with the engine, so that scenes and asset files can name them. Calling
// it again does nothing.
void RegisterCoreTypes();

}  // namespace Orvane
