/*
 * Binds the feedback classes and the noise profile to the string names under which the engine
 * knows them.
 */
#include "game/feedbacks/RegisterFeedbacksTypes.h"

#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/RegisterComponent.h"
#include "game/feedbacks/EventFeedbacks.h"
#include "game/feedbacks/FeedbackSettings.h"
#include "game/feedbacks/NoiseProfile.h"
#include "game/feedbacks/OrvaneFeedbackHaptics.h"
#include "game/feedbacks/OrvaneFeedbackInstantiateObject.h"
#include "game/feedbacks/OrvaneFeedbackParticleImages.h"
#include "game/feedbacks/OrvaneFeedbackPosition.h"
#include "game/feedbacks/OrvaneFeedbackScale.h"
#include "game/feedbacks/OrvaneFeedbackSound.h"
#include "game/feedbacks/OrvaneFeedbackVCameraShaker.h"

namespace Orvane {

void RegisterFeedbacksTypes() {
  using Engine::RegisterComponent;
  // The string, not the C++ class name, is what scenes and asset files refer to, so renaming a
  // class must leave its string alone. A new feedback component needs a line of its own here
  // before data can name it.
  RegisterComponent<Feedbacks::OrvaneFeedbackPosition>("OrvaneFeedbackPosition");
  RegisterComponent<Feedbacks::OrvaneFeedbackScale>("OrvaneFeedbackScale");
  RegisterComponent<Feedbacks::OrvaneFeedbackSound>("OrvaneFeedbackSound");
  RegisterComponent<Feedbacks::OrvaneFeedbackHaptics>("OrvaneFeedbackHaptics");
  RegisterComponent<Feedbacks::OrvaneFeedbackInstantiateObject>("OrvaneFeedbackInstantiateObject");
  RegisterComponent<Feedbacks::OrvaneFeedbackParticleImages>("OrvaneFeedbackParticleImages");
  RegisterComponent<Feedbacks::OrvaneFeedbackVCameraShaker>("OrvaneFeedbackVCameraShaker");
  RegisterComponent<Feedbacks::FeedbackSettings>("FeedbackSettings");
  RegisterComponent<Feedbacks::EventFeedbacks>("EventFeedbacks");
  // A noise profile is a data asset rather than a component, hence the other registry;
  // OrvaneFeedbackVCameraShaker points to one through m_NoiseSettings.
  Engine::DataAssetTypes::Register<Feedbacks::NoiseProfile>("NoiseProfile");
}

}  // namespace Orvane
