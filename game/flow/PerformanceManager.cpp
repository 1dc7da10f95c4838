#include "game/flow/PerformanceManager.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugPanel.h"
#include "engine/render/RenderSystem.h"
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
  // The automatic quality's steps are remembered for the next start (with the next save).
  if (Engine::RenderSystem* render = Engine::RenderSystem::Current())
    m_QualityListener = render->OnQualityStep().Add([](Engine::QualityLevel level) {
      if (auto* player = Data::Local::PlayerData::Instance())
        player->m_Data.m_Settings.m_AutoQuality = static_cast<int32_t>(level);
    });
}

void PerformanceManager::OnDisable() {
  Engine::Application::LowMemory().Remove(m_LowMemoryListener);
  if (Engine::RenderSystem* render = Engine::RenderSystem::Current(); render && m_QualityListener)
    render->OnQualityStep().Remove(m_QualityListener);
  m_QualityListener = 0;
}

void PerformanceManager::ApplyQuality() {
  Engine::RenderSystem* render = Engine::RenderSystem::Current();
  if (!render) return;
  auto* remote = Data::Remote::RemoteVariables::Instance();
  auto* player = Data::Local::PlayerData::Instance();
  // An off-screen picture is drawn as fast as it can, for its own sake.
  if (remote && !render->IsOffscreen()) render->SetMaxFps(remote->m_Parameters.m_TargetFrame);
  const QualityChoice choice =
      ChooseQuality(player ? player->m_Data.m_Settings.m_Quality : -1, remote ? remote->m_Parameters.m_Quality : -1,
                    player ? player->m_Data.m_Settings.m_AutoQuality : static_cast<int32_t>(Engine::HIGHEST_QUALITY));
  render->SetQuality(choice.m_Level, choice.m_Automatic);
}

PerformanceManager::QualityChoice PerformanceManager::ChooseQuality(int32_t chosen, int32_t remote,
                                                                    int32_t lastAutomatic) {
  const int32_t level = chosen >= 0 ? chosen : remote;
  if (level >= 0) return {Engine::QualityFromNumber(level), false};
  return {Engine::QualityFromNumber(lastAutomatic), true};
}

void PerformanceManager::Setup() {
  auto* remote = Data::Remote::RemoteVariables::Instance();
  const bool console = remote && remote->m_Parameters.m_DebugConsole;
  if (Engine::SceneObject* counter = m_FPSCounter.Get()) counter->SetActive(console);
  // Debug mode brings the panel too: its options act on the debug level. A run with no window
  // has no panel.
  const bool debug = remote && remote->m_Parameters.m_IsDebug;
  if (Engine::DebugPanel* panel = Engine::DebugPanel::Current(); panel && (console || debug)) panel->SetAllowed(true);
  ApplyQuality();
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
