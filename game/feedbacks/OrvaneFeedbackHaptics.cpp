/*
 * Turns a feedback play into one request to the haptics service. CustomPlayFeedback checks the
 * player's switch, then sends what RequestOf makes of HapticType; the play's position and
 * intensity have no influence.
 */
#include "game/feedbacks/OrvaneFeedbackHaptics.h"

#include "engine/assets/Schema.h"
#include "game/feedbacks/FeedbackSettings.h"

namespace Orvane::Feedbacks {

void OrvaneFeedbackHaptics::Describe(Engine::Schema<OrvaneFeedbackHaptics>& s) {
  s.Inherit<Engine::Feedback>();
  s.Field("HapticType", &OrvaneFeedbackHaptics::HapticType);
  s.Field("ContinuousPlaying", &OrvaneFeedbackHaptics::ContinuousPlaying);
  s.Field("ContinuousStartedAt", &OrvaneFeedbackHaptics::ContinuousStartedAt);
}

Engine::HapticRequest OrvaneFeedbackHaptics::RequestOf(HapticTypes type) {
  using Engine::HapticRequest;
  switch (type) {
    case HapticTypes::Warning:
      return HapticRequest::Warning;
    case HapticTypes::Success:
      return HapticRequest::Success;
    case HapticTypes::Fail:
      return HapticRequest::Failure;
    case HapticTypes::Light:
      return HapticRequest::LightImpact;
    case HapticTypes::Medium:
      return HapticRequest::MediumImpact;
    case HapticTypes::Heavy:
      return HapticRequest::HeavyImpact;
    // Selection has no case of its own and lands here along with unlisted numbers from data. A
    // newly added type would also become a selection tick until it gets a case.
    default:
      return HapticRequest::SelectionChange;
  }
}

void OrvaneFeedbackHaptics::CustomPlayFeedback(const Engine::Vector3& position, float intensity) {
  // Read at each play, so a switch turned off stops the very next request.
  if (!FeedbackSettings::IsHapticOn()) return;
  Engine::Haptics::Request(RequestOf(HapticType));
}

}  // namespace Orvane::Feedbacks
