#pragma once

namespace Orvane::Engine {

// Registers the interface's component types (canvas, rect transform, graphics, controls,
// layouts, particles, 2D colliders) with their schemas.
void RegisterUiComponents();

}  // namespace Orvane::Engine
