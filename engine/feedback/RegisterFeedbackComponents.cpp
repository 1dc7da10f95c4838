/*
 * Registers the concrete feedback components and the object pool pair under fixed names, one call
 * per type.
 */
#include "engine/feedback/RegisterFeedbackComponents.h"

#include "engine/assets/RegisterComponent.h"
#include "engine/feedback/FeedbackAnimatorParameter.h"
#include "engine/feedback/FeedbackEnableComponent.h"
#include "engine/feedback/FeedbackParticlesPlay.h"
#include "engine/feedback/FeedbackPause.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSetActive.h"
#include "engine/feedback/FeedbackTweenPosition.h"
#include "engine/feedback/FeedbackTweenRotation.h"
#include "engine/feedback/FeedbackTweenScale.h"
#include "engine/feedback/ObjectPool.h"
#include "engine/feedback/SimpleObjectPooler.h"

namespace Orvane::Engine {

// A new concrete component needs a line here and its include above. The base
// FeedbackTransformTween has no entry: its constructor is protected and takes the property to
// tween, so only the position, rotation and scale kinds can be made. The string is separate from
// the class name, so renaming a class does not change the name it is registered under.
void RegisterFeedbackComponents() {
  RegisterComponent<FeedbackPlayer>("FeedbackPlayer");
  RegisterComponent<FeedbackSetActive>("FeedbackSetActive");
  RegisterComponent<FeedbackEnableComponent>("FeedbackEnableComponent");
  RegisterComponent<FeedbackAnimatorParameter>("FeedbackAnimatorParameter");
  RegisterComponent<FeedbackParticlesPlay>("FeedbackParticlesPlay");
  RegisterComponent<FeedbackTweenPosition>("FeedbackTweenPosition");
  RegisterComponent<FeedbackTweenRotation>("FeedbackTweenRotation");
  RegisterComponent<FeedbackTweenScale>("FeedbackTweenScale");
  RegisterComponent<FeedbackPause>("FeedbackPause");
  RegisterComponent<ObjectPool>("ObjectPool");
  RegisterComponent<SimpleObjectPooler>("SimpleObjectPooler");
}

}  // namespace Orvane::Engine
