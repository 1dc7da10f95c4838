#pragma once

namespace Orvane::Engine {

// Registers every component and data-asset type of the render module (cameras, the virtual
// camera rig, renderers, lights, environment, text, particles, materials) for scene and asset
// files. Call once at start-up, before the first scene or asset is loaded; calling again is
// harmless.
void RegisterRenderComponents();

}  // namespace Orvane::Engine
