/*
 * Plays an object's feedbacks as a list, with m_Cursor marking the next step to start.
 * PlayFeedbacks resets the cursor and ContinueSequence starts steps until a pause blocks; OnFrame
 * then advances the running feedbacks and tries the sequence again. A play completes once the
 * cursor is past the end and nothing is still running. Hooks and listeners may call back into the
 * player, so its state is written before they are called and read again afterwards.
 */
#include "engine/feedback/FeedbackPlayer.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/Feedback.h"

namespace Orvane::Engine {

void FeedbackPlayer::Describe(Schema<FeedbackPlayer>& s) {
  s.Field("m_Direction", &FeedbackPlayer::m_Direction);
  s.Field("m_PlayOnEnable", &FeedbackPlayer::m_PlayOnEnable);
  s.Method("PlayFeedbacks", static_cast<void (FeedbackPlayer::*)()>(&FeedbackPlayer::PlayFeedbacks));
  s.Method("StopFeedbacks", &FeedbackPlayer::StopFeedbacks);
  s.Method("ResetFeedbacks", &FeedbackPlayer::ResetFeedbacks);
}

void FeedbackPlayer::OnCreate() { Gather(); }

void FeedbackPlayer::OnEnable() {
  if (!m_PlayOnEnable) return;
  if (HasStarted())
    PlayFeedbacks();
  else
    m_PlayAtStart = true;
}

void FeedbackPlayer::OnStart() {
  EnsureInitialized();
  if (m_PlayAtStart) {
    m_PlayAtStart = false;
    PlayFeedbacks();
  }
}

void FeedbackPlayer::OnDisable() {
  // Abandon rather than Stop, so no hook runs while the player is being disabled.
  for (const Ref<Feedback>& ref : m_Feedbacks)
    if (Feedback* f = ref.Get()) f->Abandon();
  EndPlay();
  m_Ticking = false;
  // Disabling before OnStart also cancels the play that was put off until then.
  m_PlayAtStart = false;
}

void FeedbackPlayer::OnFrame() {
  if (!m_Ticking) return;
  const int64_t frame = Time::FrameCount();
  bool anyPlaying = false;
  for (const Ref<Feedback>& ref : m_Feedbacks) {
    Feedback* f = ref.Get();
    if (!f || !f->IsPlaying()) continue;
    if (f->PlayFrame() != frame) f->Advance(f->FeedbackDeltaTime());
    // Asked after Advance, so a feedback that ended in this frame no longer counts.
    anyPlaying = anyPlaying || f->IsPlaying();
  }
  if (m_IsPlaying) {
    ContinueSequence();
    if (m_IsPlaying && m_Cursor >= m_Feedbacks.size() && !AnyPlaying(m_Feedbacks.size())) {
      // State is cleared before raising, so a listener that plays the list again keeps its new
      // play.
      EndPlay();
      m_Ticking = false;
      m_OnComplete.Raise();
    }
  } else if (!anyPlaying) {
    // Without a list play, ticking lasts only as long as some feedback played on its own.
    m_Ticking = false;
  }
}

void FeedbackPlayer::Gather() const {
  m_Feedbacks.clear();
  for (const auto& component : GetSceneObject().Components())
    if (auto* feedback = dynamic_cast<Feedback*>(component.get())) m_Feedbacks.emplace_back(feedback);
}

void FeedbackPlayer::Initialization(SceneObject* owner) {
  Gather();
  // Set before the feedbacks are initialised, so a hook that plays the list does not start this
  // over.
  m_Initialized = true;
  if (m_Feedbacks.empty() && !m_Warned) {
    m_Warned = true;
    Log::Warning("FeedbackPlayer on \"" + GetSceneObject().Path() +
                 "\": field \"components\": no feedbacks on this object; playing it does nothing");
  }
  SceneObject* target = owner ? owner : &GetSceneObject();
  for (const Ref<Feedback>& ref : m_Feedbacks)
    if (Feedback* f = ref.Get()) f->Initialization(target);
}

void FeedbackPlayer::EnsureInitialized() {
  if (!m_Initialized) Initialization(nullptr);
}

void FeedbackPlayer::PlayFeedbacks() { PlayFeedbacks(GetTransform().Position(), 1.0f); }

void FeedbackPlayer::PlayFeedbacks(const Vector3& position, float intensity) {
  if (!IsActiveAndEnabled()) {
    Log::Debug("FeedbackPlayer on \"" + GetSceneObject().Path() + "\" is disabled or inactive: nothing played");
    return;
  }
  EnsureInitialized();
  m_Position = position;
  m_Intensity = intensity;
  m_Cursor = 0;
  m_PauseStarted = false;
  m_IsPlaying = true;
  m_Ticking = true;
  // Raised before any feedback starts; a listener that stops the player leaves ContinueSequence
  // nothing to do.
  m_OnPlay.Raise();
  ContinueSequence();
  // An empty list, or one of instant feedbacks only, completes here, before the call returns.
  if (m_IsPlaying && m_Cursor >= m_Feedbacks.size() && !AnyPlaying(m_Feedbacks.size())) {
    EndPlay();
    m_OnComplete.Raise();
  }
}

void FeedbackPlayer::StopFeedbacks() {
  EndPlay();
  for (const Ref<Feedback>& ref : m_Feedbacks)
    if (Feedback* f = ref.Get()) f->Stop(m_Position, m_Intensity);
}

void FeedbackPlayer::ResetFeedbacks() {
  // Feedbacks record their initial state at initialisation, so that has to come before any reset.
  EnsureInitialized();
  EndPlay();
  for (const Ref<Feedback>& ref : m_Feedbacks)
    if (Feedback* f = ref.Get()) f->ResetFeedback();
}

void FeedbackPlayer::EndPlay() {
  m_IsPlaying = false;
  // A cursor at the end leaves ContinueSequence no step to start.
  m_Cursor = m_Feedbacks.size();
  m_PauseStarted = false;
}

void FeedbackPlayer::Revert() {
  m_Direction = IsReversed() ? FeedbackPlayerDirection::TopToBottom : FeedbackPlayerDirection::BottomToTop;
}

Feedback* FeedbackPlayer::At(size_t step) const {
  if (step >= m_Feedbacks.size()) return nullptr;
  // In reverse, step 0 of four feedbacks is index 3.
  return m_Feedbacks[IsReversed() ? m_Feedbacks.size() - 1 - step : step].Get();
}

// Looks at the first `steps` steps in play order; passing m_Cursor asks about those before the
// current one.
bool FeedbackPlayer::AnyPlaying(size_t steps) const {
  for (size_t i = 0; i < steps; ++i)
    if (const Feedback* f = At(i); f && f->IsPlaying()) return true;
  return false;
}

void FeedbackPlayer::ContinueSequence() {
  // A feedback's hook may stop, reset or disable this player, or play it again: the state is
  // read anew after every start.
  while (m_IsPlaying && m_Cursor < m_Feedbacks.size()) {
    Feedback* f = At(m_Cursor);
    if (!f || !f->m_Active) {
      ++m_Cursor;
      m_PauseStarted = false;
      continue;
    }
    const FeedbackBlocking blocking = f->Blocking();
    if (blocking == FeedbackBlocking::None) {
      // Moved on before Play: a hook that restarts the list sets the cursor to 0, and an increment
      // afterwards would skip the first step.
      ++m_Cursor;
      f->Play(m_Position, m_Intensity);
      continue;
    }
    if (!m_PauseStarted) {
      // Left unstarted; the next OnFrame asks again.
      if (blocking == FeedbackBlocking::HoldingPause && AnyPlaying(m_Cursor)) return;
      // Remembers the start across frames, or the pause would be played anew each time the
      // sequence continues.
      m_PauseStarted = true;
      const size_t cursor = m_Cursor;
      f->Play(m_Position, m_Intensity);
      // Either change means a hook ended or moved the sequence, so the loop looks at the state
      // afresh.
      if (m_Cursor != cursor || !m_PauseStarted) continue;
    }
    // A zero-length pause has already ended here, and the following steps start in the same call.
    if (f->IsPlaying()) return;
    ++m_Cursor;
    m_PauseStarted = false;
  }
}

float FeedbackPlayer::TotalDuration() const {
  // Feedbacks of one stretch between pauses start together; a pause starts with its stretch
  // (a holding one when everything before it has ended) and the next stretch after it.
  if (!m_Initialized) Gather();
  float stretchStart = 0.0f, end = 0.0f;
  for (size_t step = 0; step < m_Feedbacks.size(); ++step) {
    const Feedback* f = At(step);
    if (!f || !f->m_Active) continue;
    const float total = f->TotalDuration();
    switch (f->Blocking()) {
      case FeedbackBlocking::None:
        end = std::max(end, stretchStart + total);
        break;
      case FeedbackBlocking::Pause:
      case FeedbackBlocking::HoldingPause: {
        // Example: a 1 s feedback, a 0.5 s pause, then a 0.3 s feedback. A plain pause starts at
        // 0, the last feedback ends at 0.8 and the total is 1 s; a holding pause starts at 1,
        // giving 1.8 s.
        const float start = f->Blocking() == FeedbackBlocking::HoldingPause ? end : stretchStart;
        stretchStart = start + total;
        end = std::max(end, stretchStart);
        break;
      }
    }
  }
  return end;
}

}  // namespace Orvane::Engine
