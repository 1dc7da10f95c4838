/*
 * Describes a level-loop state's asset fields and hands its run and its reset on to the action it
 * points to.
 */
#include "game/flow/State.h"

#include "engine/assets/Schema.h"
#include "engine/core/Wait.h"
#include "game/core/Logger.h"

namespace Orvane::Core::LevelLoop {

void State::Describe(Engine::Schema<State>& s) {
  s.Field("m_Action", &State::m_Action);
  s.Field("m_NextState", &State::m_NextState);
  s.Field("m_StartDelay", &State::m_StartDelay).Range(0, MAX_DELAY);
  s.Field("m_EndDelay", &State::m_EndDelay).Range(0, MAX_DELAY);
}

Engine::Routine State::DoAction() {
  if (!m_Action) {
    Logger::LogError(AssetName(), "Action Can Not Be Null");
    // Without this wait the routine would finish without ever yielding a frame.
    co_await Engine::Wait::NextFrame();
    co_return;
  }
  co_await m_Action->Action();
}

void State::Reset() {
  if (m_Action) m_Action->Reset();
}

}  // namespace Orvane::Core::LevelLoop
