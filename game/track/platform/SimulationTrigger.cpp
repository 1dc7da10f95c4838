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

Engine::Routine SimulationTrigger::IE_Wait() {
  const double entered = Engine::Time::GameTimeD();
  while (true) {
    const double now = Engine::Time::GameTimeD();
    const GunPlatform* platform = m_GunPlatform.Get();
    if (!platform || now - entered >= m_MaxSeconds) break;
    if (platform->m_IsStopped) {
      co_await Engine::Wait::Seconds(m_LingerSeconds);
      break;
    }
    const double quietSince = std::max(entered, platform->LastPushTime());
    if (platform->ActivePushes() == 0 && now - quietSince >= m_IdleSeconds) break;
    co_await Engine::Wait::NextFrame();
  }
  m_Released = true;
  Managers::EventManager::TriggerEvent(Managers::Events::SimulationExit, nullptr);
}

}  // namespace Orvane::RunnerGenerator
