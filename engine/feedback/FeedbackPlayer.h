#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace Orvane::Engine {

class Feedback;

// Order in which a player goes through its feedbacks: component order, or the reverse of it
// (which also plays the feedbacks that follow the player's direction backwards).
enum class FeedbackPlayerDirection : int32_t { TopToBottom = 0, BottomToTop = 1 };

// A feedback list: plays the Feedback components of its own object, in component order, with
// one call. All feedbacks start together, except that a pause (FeedbackPause) holds back the
// ones after it; each feedback then follows its own timing. One player per object. Game code
// refers to a list as Ref<FeedbackPlayer>: {"ref": "Path/To/Feedbacks", "component": "FeedbackPlayer"}.
//
// The list is gathered and every feedback initialised at OnStart, or at the first call that
// needs it; Initialization() gathers it again (feedbacks added in code join then). Disabling
// the player abandons a play in progress without calling any feedback's hook.
class FeedbackPlayer : public Component {
 public:
  FeedbackPlayerDirection m_Direction = FeedbackPlayerDirection::TopToBottom;
  // Plays (at the object's position, intensity 1) each time the player becomes enabled; the
  // first time at OnStart, once every component loaded with it exists.
  bool m_PlayOnEnable = false;

  static void Describe(Schema<FeedbackPlayer>& s);
  // Gathers the list (every component of a loaded object exists by now).
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  // Advances the feedbacks that are playing and starts the ones a pause held back.
  void OnFrame() override;

  // Gathers the feedbacks and initialises each with `owner` (null: this object). A list with
  // no feedbacks logs one warning.
  void Initialization(SceneObject* owner = nullptr);
  // At this object's world position, intensity 1.
  void PlayFeedbacks();
  // Starts the list from its first feedback (in the player's direction); a play in progress is
  // replaced: feedbacks it started keep running, the ones it had not reached yet are dropped.
  // A player that is disabled or on an inactive object plays nothing.
  void PlayFeedbacks(const Vector3& position, float intensity = 1.0f);
  // Ends the play and every feedback's run (CustomStopFeedback of each active feedback).
  void StopFeedbacks();
  // Ends the play; every feedback resets (CustomReset), e.g. back to its initial pose.
  void ResetFeedbacks();
  // Seconds a play lasts, pauses and each feedback's timing included; infinite when one repeats
  // forever.
  float TotalDuration() const;
  // From PlayFeedbacks until the last feedback has ended (or stop, reset, disable).
  bool IsPlaying() const { return m_IsPlaying; }
  bool IsReversed() const { return m_Direction == FeedbackPlayerDirection::BottomToTop; }
  void SetDirection(FeedbackPlayerDirection direction) { m_Direction = direction; }
  // Flips the direction.
  void Revert();

  const std::vector<Ref<Feedback>>& Feedbacks() const { return m_Feedbacks; }
  bool IsInitialized() const { return m_Initialized; }
  // Raised by each PlayFeedbacks, and when a play has run to its end (not when stopped).
  // Raising copies the listener list (see Signal): free while nobody listens.
  Signal<>& OnPlay() { return m_OnPlay; }
  Signal<>& OnComplete() { return m_OnComplete; }

 private:
  friend class Feedback;
  Feedback* At(size_t step) const;
  // Starts feedbacks from m_Cursor until a pause holds the rest back.
  void ContinueSequence();
  bool AnyPlaying(size_t steps) const;
  void EnsureInitialized();
  void Gather() const;
  void EndPlay();

  // Gathered again until the player is initialised, so a list built in code counts in full.
  mutable std::vector<Ref<Feedback>> m_Feedbacks;
  Signal<> m_OnPlay;
  Signal<> m_OnComplete;
  Vector3 m_Position{0.0f};
  float m_Intensity = 1.0f;
  // Next step (in play order) to start; whether the pause at it has been started.
  size_t m_Cursor = 0;
  bool m_PauseStarted = false;
  bool m_IsPlaying = false;
  // Some feedback may be playing (also one played on its own): OnFrame has work.
  bool m_Ticking = false;
  bool m_Initialized = false;
  bool m_Warned = false;
  bool m_PlayAtStart = false;
};

}  // namespace Orvane::Engine
