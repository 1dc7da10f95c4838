#pragma once

namespace Orvane::Engine {

// Registers the feedback toolkit's components for scene and template files: FeedbackPlayer,
// the generic feedback kinds (FeedbackSetActive, FeedbackEnableComponent, FeedbackParticlesPlay,
// FeedbackTweenPosition, FeedbackTweenRotation, FeedbackTweenScale, FeedbackPause) and the
// SimpleObjectPooler with its ObjectPool. Call once at start-up, before the first scene is
// loaded; calling again is harmless.
void RegisterFeedbackComponents();

}  // namespace Orvane::Engine
