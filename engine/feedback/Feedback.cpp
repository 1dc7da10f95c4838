/*
 * Times one feedback as a small state machine: Play enters Delay, and Advance moves it through
 * Running and Gap until no repeats remain and it is Idle again. One countdown, m_Timer, serves all
 * three waits. Play ends with a zero-length Advance, so without an initial delay the first run's
 * hook is called before Play returns. Phase and timer are written before a hook is called, so a
 * hook may stop or replay its own feedback.
 */
#include "engine/feedback/Feedback.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace Orvane::Engine {

namespace {
// Timers count down in float seconds; a step that leaves this little is taken as arrived, so
// ten frames of 0.1 s end a one-second wait on the tenth frame.
constexpr float ARRIVED = 1e-5f;
}  // namespace

void Feedback::Describe(Schema<Feedback>& s) {
  s.Field("m_Active", &Feedback::m_Active);
  s.Field("m_Label", &Feedback::m_Label);
  s.Field("m_Timing", &Feedback::m_Timing);
}

void Feedback::Initialization(SceneObject* owner) {
  m_Owner = owner ? owner : &GetSceneObject();
  m_Player = Get<FeedbackPlayer>();
  m_Phase = Phase::Idle;
  m_RepeatsLeft = 0;
  m_HasPlayed = false;
  // Set before the hook, so a Play made from CustomInitialization does not initialise again.
  m_Initialized = true;
  CustomInitialization(m_Owner.Get());
}

void Feedback::Play(const Vector3& position, float intensity) {
  if (!m_Active) return;
  if (!m_Initialized) Initialization(nullptr);
  // A refused play returns before touching any state, so a run in progress goes on undisturbed.
  if (InCooldown()) return;
  m_HasPlayed = true;
  m_LastPlayTime = FeedbackTime();
  m_PlayFrame = Time::FrameCount();
  m_PlayPosition = position;
  m_PlayIntensity = EffectiveIntensity(intensity);
  m_Reversed = ResolveReversed();
  // -1 repeats endlessly, as Advance counts down only positive values and ends at 0; 2 gives three
  // runs.
  m_RepeatsLeft = m_Timing.m_RepeatForever ? -1 : std::max(0, m_Timing.m_NumberOfRepeats);
  m_Phase = Phase::Delay;
  m_Timer = std::max(0.0f, m_Timing.m_InitialDelay);
  // Wakes the player's OnFrame, which a feedback played on its own needs to be advanced.
  if (FeedbackPlayer* player = m_Player.Get()) player->m_Ticking = true;
  Advance(0.0f);
}

void Feedback::Stop(const Vector3& position, float intensity) {
  m_Phase = Phase::Idle;
  if (m_Active) CustomStopFeedback(position, intensity);
}

void Feedback::ResetFeedback() {
  m_Phase = Phase::Idle;
  CustomReset();
}

void Feedback::Advance(float deltaTime) {
  if (m_Phase == Phase::Idle) return;
  m_Timer -= deltaTime;
  bool started = false;
  while (m_Phase != Phase::Idle && m_Timer <= ARRIVED) {
    if (m_Phase == Phase::Running) {
      if (m_RepeatsLeft == 0) {
        // An instant feedback without delay or repeats gets here within Play, so it is already
        // idle when Play returns.
        m_Phase = Phase::Idle;
        break;
      }
      if (m_RepeatsLeft > 0) --m_RepeatsLeft;
      m_Phase = Phase::Gap;
      m_Timer += std::max(0.0f, m_Timing.m_DelayBetweenRepeats);
      continue;
    }
    // A repeat cycle of zero length would otherwise spin here forever.
    if (started) {
      // The phase stays Gap with nothing left to wait for, so the next call starts the next run.
      m_Timer = 0.0f;
      break;
    }
    started = true;
    StartRun();
  }
}

void Feedback::StartRun() {
  // Example: a 0.25 s run repeated without a gap in 0.1 s frames ends at -0.05, so the next one
  // starts with 0.20 left.
  m_Phase = Phase::Running;
  // What the last wait overshot is taken off this run, so repeats keep their period on average.
  m_Timer += std::max(0.0f, FeedbackDuration());
  CustomPlayFeedback(m_PlayPosition, m_PlayIntensity);
}

float Feedback::TotalDuration() const {
  if (!m_Active) return 0.0f;
  if (m_Timing.m_RepeatForever) return std::numeric_limits<float>::infinity();
  const float run = std::max(0.0f, FeedbackDuration());
  const float repeats = static_cast<float>(std::max(0, m_Timing.m_NumberOfRepeats));
  // Delay 0.5, run 0.2 and two repeats 0.1 apart give 0.5 + 0.6 + 0.2 = 1.3 s.
  return std::max(0.0f, m_Timing.m_InitialDelay) + run * (repeats + 1.0f) +
         std::max(0.0f, m_Timing.m_DelayBetweenRepeats) * repeats;
}

bool Feedback::InCooldown() const {
  // Counted from the start of the last accepted play; m_HasPlayed keeps the initial time of 0 from
  // counting as one.
  return m_HasPlayed && m_Timing.m_Cooldown > 0.0f && FeedbackTime() - m_LastPlayTime < m_Timing.m_Cooldown;
}

float Feedback::EffectiveIntensity(float intensity) const {
  return (m_Timing.m_ConstantIntensity ? 1.0f : intensity) * m_Timing.m_IntensityMultiplier;
}

FeedbackPlayer* Feedback::Player() const { return m_Player.Get(); }

bool Feedback::ResolveReversed() const {
  // Without a player the direction counts as forwards, so OppositeToPlayer then plays in reverse.
  const FeedbackPlayer* player = m_Player.Get();
  const bool playerReversed = player && player->IsReversed();
  switch (m_Timing.m_PlayDirection) {
    case FeedbackDirection::FollowPlayer:
      return playerReversed;
    case FeedbackDirection::Reverse:
      return true;
    case FeedbackDirection::OppositeToPlayer:
      return !playerReversed;
    default:
      return false;
  }
}

void Feedback::WarnOnce(std::string_view field, std::string_view problem) {
  // One flag covers all fields and outlives re-initialisation: only the first problem is logged.
  if (m_Warned) return;
  m_Warned = true;
  std::string who = TypeName().empty() ? std::string("feedback") : TypeName();
  if (!m_Label.empty()) who += " \"" + m_Label + "\"";
  Log::Warning(who + " on \"" + GetSceneObject().Path() + "\": field \"" + std::string(field) +
               "\": " + std::string(problem));
}

}  // namespace Orvane::Engine
