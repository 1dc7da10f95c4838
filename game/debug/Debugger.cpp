#include "game/debug/Debugger.h"

#include "engine/core/SceneObject.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane::Game {

namespace {
// The current runner's shot data, or null outside a level.
RunnerShooterController::ShootData* ShotData() {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  RunnerShooterController* shooter = runner ? runner->m_RunnerShooterController.Get() : nullptr;
  return shooter ? &shooter->m_ShootData : nullptr;
}

bool IsDebug() {
  const auto* remote = Data::Remote::RemoteVariables::Instance();
  return remote && remote->m_Parameters.m_IsDebug;
}
}  // namespace

void Debugger::Describe(Engine::Schema<Debugger>& s) { s.Field("m_Container", &Debugger::m_Container); }

void Debugger::IncreaseDamage(float amount) {
  if (auto* data = ShotData()) data->IncreaseDamage(amount);
}
void Debugger::DecreaseDamage(float amount) {
  if (auto* data = ShotData()) data->DecreaseDamage(amount);
}
void Debugger::IncreaseFireRate(float amount) {
  if (auto* data = ShotData()) data->IncreaseFireRate(amount);
}
void Debugger::DecreaseFireRate(float amount) {
  if (auto* data = ShotData()) data->DecreaseFireRate(amount);
}
void Debugger::IncreaseRange(float amount) {
  if (auto* data = ShotData()) data->IncreaseRange(amount);
}
void Debugger::DecreaseRange(float amount) {
  if (auto* data = ShotData()) data->DecreaseRange(amount);
}
void Debugger::IncreaseSpread(int32_t amount) {
  if (auto* data = ShotData()) data->IncreaseSpread(amount);
}
void Debugger::DecreaseSpread(int32_t amount) {
  if (auto* data = ShotData()) data->DecreaseSpread(amount);
}

void Debugger::OnFrame() {
  const bool debug = IsDebug();
  if (Engine::SceneObject* container = m_Container.Get(); container && container->ActiveSelf() != debug)
    container->SetActive(debug);
}

}  // namespace Orvane::Game
