#include "game/flow/PerformanceManager.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugPanel.h"
#include "engine/services/Application.h"
#include "game/core/Logger.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteVariables.h"

namespace Orvane::Managers {

void PerformanceManager::Describe(Engine::Schema<PerformanceManager>& s) {
  s.Field("m_FPSCounter", &PerformanceManager::m_FPSCounter);
  s.Field("m_DebugConsole", &PerformanceManager::m_DebugConsole);
}

void PerformanceManager::OnEnable() {
  m_LowMemoryListener = Engine::Application::LowMemory().Add([this] { OnLowMemory(); });
}

void PerformanceManager::OnDisable() { Engine::Application::LowMemory().Remove(m_LowMemoryListener); }

void PerformanceManager::Setup() {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  const bool console = remote && remote->m_Parameters.m_DebugConsole;
  if (Engine::SceneObject* counter = m_FPSCounter.Get()) counter->SetActive(console);
  // Debug mode brings the panel too: its options act on the debug level. A run with no window
  // has no panel.
  const bool debug = remote && remote->m_Parameters.m_IsDebug;
  if (Engine::DebugPanel* panel = Engine::DebugPanel::Current(); panel && (console || debug)) panel->SetAllowed(true);
}

void PerformanceManager::LoadLevel(int level) {
  if (level < 1 || level > Data::Local::MAX_LEVEL_INDEX + 1) {
    const int used = std::clamp(level, 1, Data::Local::MAX_LEVEL_INDEX + 1);
    Core::Logger::LogWarning(GetSceneObject().Name(), "Level " + std::to_string(level) + " does not exist; level " +
                                                          std::to_string(used) + " is loaded");
    level = used;
  }
  if (auto* player = Data::Local::PlayerData::Instance()) {
    player->m_Data.m_CurrentLevelIndex = level - 1;
    player->SaveData();
  }
  Engine::SceneManager::Current()->LoadSceneAsync("LoaderScene", Engine::LoadSceneMode::Single);
}

void PerformanceManager::OnLowMemory() {
  // Sound and haptics go for good: the next save writes the choice. Memory is freed as objects
  // go; there is no collector to force.
  if (auto* player = Data::Local::PlayerData::Instance()) {
    player->m_Data.m_Settings.m_IsHapticOn = false;
    player->m_Data.m_Settings.m_IsSoundOn = false;
  }
}

}  // namespace Orvane::Managers
