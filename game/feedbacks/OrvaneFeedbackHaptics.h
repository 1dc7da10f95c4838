#pragma once

#include <cstdint>

#include "engine/feedback/Feedback.h"
#include "engine/services/Haptics.h"

namespace Orvane::Feedbacks {

// One vibration of the haptics service per play, of the chosen type; none while the player's
// haptics are off.
class OrvaneFeedbackHaptics : public Engine::Feedback {
 public:
  enum class HapticTypes : int32_t {
    Warning = 0,
    Success = 1,
    Fail = 2,
    Light = 3,
    Medium = 4,
    Heavy = 5,
    Selection = 6
  };
  // Declared for data written by other tools; nothing reads it.
  enum class Timescales : int32_t { ScaledTime = 0, UnscaledTime = 1 };

  HapticTypes HapticType = HapticTypes::Light;
  // Read by nothing: kept so that data naming them loads.
  bool ContinuousPlaying = false;
  float ContinuousStartedAt = 0.0f;

  static void Describe(Engine::Schema<OrvaneFeedbackHaptics>& s);
  // The service's request for `type`; a selection tick for any value out of the list.
  static Engine::HapticRequest RequestOf(HapticTypes type);

 protected:
  void CustomPlayFeedback(const Engine::Vector3& position, float intensity) override;
};

}  // namespace Orvane::Feedbacks
