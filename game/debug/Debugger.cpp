/*
 * Passes the panel's stat changes on to the current runner's shot data and keeps the panel's
 * visibility equal to a remote flag. Each handler hands OnShotData a ShootData method, which is
 * called on the data ShotData finds at that moment.
 */
#include "game/debug/Debugger.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/data/RemoteVariables.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane::Game {

namespace {
using ShootData = RunnerShooterController::ShootData;

// The current runner's shot data, or null outside a level.
ShootData* ShotData() {
  // Any missing link, from level manager to runner to shooter, ends in null. The pointer leads
  // into the shooter itself, so it is fetched anew for each change and not kept.
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  RunnerShooterController* shooter = runner ? runner->m_RunnerShooterController.Get() : nullptr;
  return shooter ? &shooter->m_ShootData : nullptr;
}

// A change of the current runner's shot data; nothing outside a level.
template <class Amount>
void OnShotData(void (ShootData::*change)(Amount), Amount amount) {
  // Amount is deduced from both arguments, so they must agree exactly: float for most statistics,
  // int32_t for the spread.
  if (ShootData* data = ShotData()) (data->*change)(amount);
}

// False as long as there are no remote variables, which keeps the panel hidden.
bool IsDebug() {
  const auto* remote = Data::Remote::RemoteVariables::Instance();
  return remote && remote->m_Parameters.m_IsDebug;
}
}  // namespace

void Debugger::Describe(Engine::Schema<Debugger>& s) { s.Field("m_Container", &Debugger::m_Container); }

void Debugger::IncreaseDamage(float amount) { OnShotData(&ShootData::IncreaseDamage, amount); }
void Debugger::DecreaseDamage(float amount) { OnShotData(&ShootData::DecreaseDamage, amount); }
void Debugger::IncreaseFireRate(float amount) { OnShotData(&ShootData::IncreaseFireRate, amount); }
void Debugger::DecreaseFireRate(float amount) { OnShotData(&ShootData::DecreaseFireRate, amount); }
void Debugger::IncreaseRange(float amount) { OnShotData(&ShootData::IncreaseRange, amount); }
void Debugger::DecreaseRange(float amount) { OnShotData(&ShootData::DecreaseRange, amount); }
void Debugger::IncreaseSpread(int32_t amount) { OnShotData(&ShootData::IncreaseSpread, amount); }
void Debugger::DecreaseSpread(int32_t amount) { OnShotData(&ShootData::DecreaseSpread, amount); }

void Debugger::OnFrame() {
  const bool debug = IsDebug();
  // SetActive is called only when the state differs, not on every frame.
  if (Engine::SceneObject* container = m_Container.Get(); container && container->ActiveSelf() != debug)
    container->SetActive(debug);
}

}  // namespace Orvane::Game
