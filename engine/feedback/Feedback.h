#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/feedback/FeedbackTiming.h"

namespace Orvane::Engine {

class FeedbackPlayer;

// How a feedback holds up the ones after it in its player's order.
enum class FeedbackBlocking : int32_t {
  None = 0,
  // The following feedbacks start once this one has run.
  Pause = 1,
  // This one waits until every earlier feedback has ended, then runs; the following ones after it.
  HoldingPause = 2
};

// Base of one feedback of a feedback list: a component on the same object as its
// FeedbackPlayer, played in component order. The base owns the timing (initial delay, cooldown,
// repeats, direction, intensity, clock); a kind overrides the Custom hooks and, when it lasts,
// FeedbackDuration(). The player advances the timing once per frame, so a play allocates nothing.
//
// Order of a play: Play() checks Active and the cooldown, waits the initial delay, then calls
// CustomPlayFeedback once per run (the first and each repeat). The toolkit's own step of
// Initialization and ResetFeedback runs before the matching Custom hook.
class Feedback : public Component {
 public:
  // Off: plays, stops and the duration count for nothing.
  bool m_Active = true;
  // Shown in messages and the debug panel.
  std::string m_Label;
  FeedbackTiming m_Timing;

  static void Describe(Schema<Feedback>& s);

  // --- Driven by the player (code may call them on a single feedback too). ---
  // Remembers the owner (the player's owner, by default the feedback's own object) and forgets
  // any run and cooldown; then CustomInitialization. Play initialises on first use.
  void Initialization(SceneObject* owner);
  // Starts a play at `position` with `intensity` unless inactive or cooling down.
  void Play(const Vector3& position, float intensity);
  // Ends the current run and any pending repeat; then CustomStopFeedback when Active.
  void Stop(const Vector3& position, float intensity);
  // Ends the current run (the cooldown stays); then CustomReset.
  void ResetFeedback();
  // Moves the timing on by `deltaTime` seconds of this feedback's clock; the player calls it
  // once per frame with FeedbackDeltaTime(). Starts at most one run per call.
  void Advance(float deltaTime);

  // --- Durations. ---
  // Seconds one run lasts, as the player reads it; 0 for instant kinds.
  virtual float FeedbackDuration() const { return 0.0f; }
  virtual void SetFeedbackDuration(float seconds) {}
  // `duration` scaled by the timing's duration multiplier.
  float ApplyTimeMultiplier(float duration) const { return duration * m_Timing.m_DurationMultiplier; }
  // Initial delay, every run and the gaps between them; infinity when repeating forever; 0 when
  // inactive.
  float TotalDuration() const;
  virtual FeedbackBlocking Blocking() const { return FeedbackBlocking::None; }

  // --- State. ---
  bool IsInitialized() const { return m_Initialized; }
  // From Play until the last run (and its repeats) has ended, or until stopped or reset.
  bool IsPlaying() const { return m_Phase != Phase::Idle; }
  // Within m_Cooldown seconds of the last accepted play.
  bool InCooldown() const;
  // The direction of the latest play (FollowPlayer resolved against the player's direction).
  bool IsReversed() const { return m_Reversed; }
  // Normalised time at which a run ends: 1 forwards, 0 in reverse.
  float FinalNormalizedTime() const { return m_Reversed ? 0.0f : 1.0f; }
  // This frame's time step on the feedback's clock (scaled or unscaled).
  float FeedbackDeltaTime() const { return FrameDeltaTime(m_Timing.m_TimeScale); }
  double FeedbackTime() const { return ClockTime(m_Timing.m_TimeScale); }
  // The intensity after the timing's rules (constant intensity, multiplier) for `intensity`.
  float EffectiveIntensity(float intensity) const;
  SceneObject* Owner() const { return m_Owner.Get(); }
  // The player on this feedback's object, once initialised.
  FeedbackPlayer* Player() const;
  // Position and intensity of the latest play, as handed to the runs.
  const Vector3& PlayPosition() const { return m_PlayPosition; }
  float PlayIntensity() const { return m_PlayIntensity; }
  // Frame (Time::FrameCount) of the latest play; the player does not advance a feedback in the
  // frame it was played in, as a routine started in a frame resumes in the next one.
  int64_t PlayFrame() const { return m_PlayFrame; }

 protected:
  virtual void CustomInitialization(SceneObject* owner) {}
  // One run starts; `intensity` has been through EffectiveIntensity.
  virtual void CustomPlayFeedback(const Vector3& position, float intensity) {}
  virtual void CustomStopFeedback(const Vector3& position, float intensity) {}
  virtual void CustomReset() {}

  // Logs one warning for this feedback (later calls say nothing): its kind, label, object
  // path, `field` and `problem`. For unset targets and the like, found at initialisation.
  void WarnOnce(std::string_view field, std::string_view problem);

 private:
  friend class FeedbackPlayer;
  enum class Phase : uint8_t { Idle, Delay, Running, Gap };
  void StartRun();
  // The player was disabled: forget the run without calling any hook.
  void Abandon() { m_Phase = Phase::Idle; }
  bool ResolveReversed() const;

  Ref<SceneObject> m_Owner;
  Ref<FeedbackPlayer> m_Player;
  Vector3 m_PlayPosition{0.0f};
  float m_PlayIntensity = 1.0f;
  double m_LastPlayTime = 0.0;
  int64_t m_PlayFrame = -1;
  float m_Timer = 0.0f;
  int32_t m_RepeatsLeft = 0;
  Phase m_Phase = Phase::Idle;
  bool m_Initialized = false;
  bool m_HasPlayed = false;
  bool m_Reversed = false;
  bool m_Warned = false;
};

}  // namespace Orvane::Engine
