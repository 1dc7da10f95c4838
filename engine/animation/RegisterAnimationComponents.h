#pragma once

namespace Orvane::Engine {

// Registers the Animator component and the AnimatorController and AnimationClip data-asset
// types for scene and asset files. Call once at start-up, before the first scene or asset is
// loaded; calling again does nothing.
void RegisterAnimationComponents();

}  // namespace Orvane::Engine
