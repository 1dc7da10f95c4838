/*
 * Holds the squad at the entrance of a simulation area and decides when it may run on. The first
 * touch raises SimulationEnter and starts IE_Wait, which polls the gun platform once a frame and
 * raises SimulationExit when one of its conditions ends the wait. The platform is only read here,
 * through its stop flag, its count of running pushes and the time of the last one.
 */
#include "game/track/platform/SimulationTrigger.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/LevelManager.h"
#include "game/runner/SimulationArea.h"
#include "game/track/platform/GunPlatform.h"

namespace Orvane::RunnerGenerator {

void SimulationTrigger::Describe(Engine::Schema<SimulationTrigger>& s) {
  s.Inherit<Interactable>();
  s.Field("m_GunPlatform", &SimulationTrigger::m_GunPlatform);
  s.Field("m_IdleSeconds", &SimulationTrigger::m_IdleSeconds).Min(0);
  s.Field("m_MaxSeconds", &SimulationTrigger::m_MaxSeconds).Min(0);
  s.Field("m_LingerSeconds", &SimulationTrigger::m_LingerSeconds).Min(0);
  s.Field("m_Camera", &SimulationTrigger::m_Camera);
}

void SimulationTrigger::OnStart() {
  // A platform set by hand wins over the one found through the area.
  if (m_GunPlatform) return;
  if (const SimulationArea* area = FindInParents<SimulationArea>(true))
    m_GunPlatform = dynamic_cast<GunPlatform*>(area->m_GunPlatform.Get());
  if (!m_GunPlatform)
    Engine::Log::Warning(GetSceneObject().Path() +
                         ": SimulationTrigger: no gun platform; the squad is let go as soon as it stops");
}

void SimulationTrigger::OnInteraction(Engine::Collider& collider) {
  if (m_State != State::None) return;
  Interactable::OnInteraction(collider);
  Managers::EventManager::TriggerEvent(Managers::Events::SimulationEnter, nullptr);
  if (Engine::VirtualCamera* camera = m_Camera.Get())
    if (Managers::LevelManager* level = Managers::LevelManager::Instance()) level->SelectCamera(camera, 0.0f);
  StartRoutine(IE_Wait());
}

float SimulationTrigger::MaxWait() const {
  const auto* remote = Data::Remote::RemoteVariables::Instance();
  return remote ? std::min(m_MaxSeconds, remote->m_Parameters.m_SimulationMaxWait) : m_MaxSeconds;
}

Engine::Routine SimulationTrigger::IE_Wait() {
  const double entered = Engine::Time::GameTimeD();
  // Read once, so a remote change during the wait does not affect it.
  const double longest = MaxWait();
  const char* why = "no gun platform";
  while (true) {
    const double now = Engine::Time::GameTimeD();
    const GunPlatform* platform = m_GunPlatform.Get();
    if (!platform) break;
    // Tested before the stop, so the time left for the linger below is above zero: 19.6 seconds
    // into a wait of 20, a linger of 1 is cut to 0.4.
    if (now - entered >= longest) {
      why = "the longest wait";
      break;
    }
    if (platform->m_IsStopped) {
      // Its last reward lands meanwhile, within the longest wait.
      co_await Engine::Wait::Seconds(static_cast<float>(std::min<double>(m_LingerSeconds, longest - (now - entered))));
      why = "the platform stopped";
      break;
    }
    // LastPushTime is -1 until a first push, so the entry time takes over: entered at 40 with
    // m_IdleSeconds at 2.5 and no push, the squad leaves at about 42.5.
    const double quietSince = std::max(entered, platform->LastPushTime());
    if (platform->ActivePushes() == 0 && now - quietSince >= m_IdleSeconds) {
      why = "no push came";
      break;
    }
    co_await Engine::Wait::NextFrame();
  }
  if (Engine::Log::IsEnabled(Engine::LogLevel::Debug))
    Engine::Log::Debug(GetSceneObject().Path() + ": the squad waited " +
                       std::to_string(Engine::Time::GameTimeD() - entered) + " s (" + why + ")");
  // Set before the event, so a listener asking HasReleased already gets true.
  m_Released = true;
  Managers::EventManager::TriggerEvent(Managers::Events::SimulationExit, nullptr);
}

}  // namespace Orvane::RunnerGenerator
