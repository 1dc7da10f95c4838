/*
 * Writes a run as JSON lines: each fixed step reads the level's runner, its shooter, the last
 * passed gate and the player's coins, then appends one object to the file. Open must succeed
 * first; before that, and again after Close, FixedStep returns without writing. Write errors are
 * collected by Close, so a caller has to call it to learn of them. The gate name and the skill
 * list are built in two separate member buffers, so both pointers stay good within one fprintf.
 */
#include "game/boot/Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/assets/OutputFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineFollower.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/Runner.h"
#include "game/shooting/BaseShooter.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/gates/Gate.h"
#include "game/track/gates/GateDefault.h"

namespace Orvane::Boot {

bool Trace::Open(const std::string& path, std::string& error) {
  std::string reason;
  m_File = Engine::OutputFile::OpenStream(path, reason);
  if (!m_File) error = "--trace " + path + ": " + reason;
  m_Path = path;
  return m_File != nullptr;
}

bool Trace::Close(std::string& error) {
  if (!m_File) return true;
  // The stream's error flag stays set after a failed write, so this covers the lines FixedStep
  // wrote earlier as well as the final flush.
  const bool written = std::fflush(m_File) == 0 && !std::ferror(m_File);
  // Kept apart from the flush so that the stream is closed even when flushing failed. Clearing the
  // pointer afterwards stops the destructor from closing it twice and makes a second Close return
  // true.
  const bool closed = std::fclose(m_File) == 0;
  m_File = nullptr;
  if (written && closed) return true;
  error = "the trace " + m_Path + " was not fully written: " + std::strerror(errno);
  return false;
}

// Closes a trace that is still open, but cannot report a failed write.
Trace::~Trace() {
  if (m_File) std::fclose(m_File);
}

const char* Trace::LastGateName() {
  m_Gate[0] = 0;
  const RunnerGenerator::Gate* gate = RunnerGenerator::Gate::LastPassed();
  if (!gate) return m_Gate;
  // Level names hold no quotes or backslashes; any that come are left out of the JSON string.
  size_t n = 0;
  // The cast lets bytes from 0x80 up through where char is signed, while control characters are
  // dropped. One byte stays free for the terminator, so at most 127 characters are kept.
  for (char c : gate->GetSceneObject().Name())
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && n + 1 < sizeof m_Gate) m_Gate[n++] = c;
  m_Gate[n] = 0;
  return m_Gate;
}

const char* Trace::LastGateStat() {
  // The cast gives null both when no gate was passed and when the gate is of another type.
  const auto* gate = dynamic_cast<const RunnerGenerator::GateDefault*>(RunnerGenerator::Gate::LastPassed());
  return gate ? Data::GateTypeName(gate->m_GateType) : "";
}

const char* Trace::SkillNames(Game::RunnerShooterController* shooter) {
  // Names of our own, without quotes: a plain list of JSON strings.
  size_t n = 0;
  m_Skills[n++] = '[';
  const Game::BaseShooter* weapon = shooter ? shooter->GetCurrentShooter() : nullptr;
  if (weapon)
    for (const auto& ref : weapon->m_OwnSkills) {
      const RunnerGenerator::Skill* skill = ref.Get();
      if (!skill) continue;
      // Two bytes are held back for the closing bracket and the terminator. With skills named
      // Ricochet and Pierce, n goes from 1 to 11, then to 20 with the comma; n > 1 means a name is
      // already in the list.
      const int written = std::snprintf(m_Skills + n, sizeof m_Skills - n - 2, "%s\"%s\"", n > 1 ? "," : "",
                                        Game::BaseShooter::SkillName(skill->Type()));
      // A name that does not fit ends the list. As n has not moved, the bracket overwrites the
      // cut-off piece and the JSON stays well formed.
      if (written < 0 || static_cast<size_t>(written) >= sizeof m_Skills - n - 2) break;
      n += static_cast<size_t>(written);
    }
  m_Skills[n++] = ']';
  m_Skills[n] = 0;
  return m_Skills;
}

void Trace::FixedStep(float) {
  if (!m_File) return;
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  // Without a level or runner the step writes no line, so frame numbers can have gaps.
  if (!runner) return;
  const Engine::Vector3 pos = runner->GetTransform().Position();
  const Engine::SplineFollower* follower = runner->m_SplineController.Get();
  Engine::Vector3 local(0.0f);
  if (Engine::SceneObject* movement = runner->m_MovementContainer.Get())
    local = movement->GetTransform().LocalPosition();
  float lean = 0.0f;
  if (Engine::SceneObject* rotation = runner->m_RotationContainer.Get()) {
    const int axis = static_cast<int>(RunnerGenerator::HorizontalMovementSystem::RotateAxis());
    lean = Engine::Math::WrapAngle180(rotation->GetTransform().LocalEulerAngles()[axis]);
    // Both values are the same angle; using one keeps equal poses equal in the trace.
    if (lean == -180.0f) lean = 180.0f;
  }
  Game::RunnerShooterController* shooter = runner->m_RunnerShooterController.Get();
  const Game::RunnerShooterController::ShootData shot =
      shooter ? shooter->m_ShootData : Game::RunnerShooterController::ShootData{};
  const Managers::GameManager* game = Managers::GameManager::Instance();
  const Engine::SceneObject* weapon = shooter ? shooter->m_Container.Get() : nullptr;
  const bool firing = shooter && shooter->m_AllowShoot && game &&
                      game->m_State == Managers::GameManager::State::Playing && weapon && weapon->ActiveInHierarchy();
  const auto* player = Data::Local::PlayerData::Instance();
  const long long coins = player ? static_cast<long long>(player->m_Data.m_InGameCurrencies.m_Coin.m_Value) : 0;
  // Absent parts are written as 0 or an empty value, and the weapon stage as -1, so the keys are
  // the same on each line.
  std::fprintf(m_File,
               "{\"frame\":%lld,\"t\":%.4f,\"pos\":[%.4f,%.4f,%.4f],\"dist\":%.4f,\"speed\":%.4f,\"x\":%.4f,\"y\":%.4f,"
               "\"lean\":%.3f,\"state\":%d,\"anim\":%d,\"shots\":%lld,\"damage\":%.4f,\"fire_rate\":%.4f,"
               "\"range\":%.4f,\"weapon\":%d,\"firing\":%d,\"gate\":\"%s\",\"gate_stat\":\"%s\",\"coins\":%lld,"
               "\"skills\":%s}\n",
               static_cast<long long>(Engine::Time::FrameCount()), Engine::Time::GameTimeD(), pos.x, pos.y, pos.z,
               follower ? follower->Distance() : 0.0f, follower ? follower->FollowSpeed() : 0.0f, local.x, local.y,
               lean, static_cast<int>(runner->m_State), static_cast<int>(runner->m_AnimState),
               static_cast<long long>(shooter ? shooter->BulletsFired() : 0), shot.m_Damage, shot.m_FireRate,
               shot.m_Range, shooter ? shooter->CurrentStage() : -1, firing ? 1 : 0, LastGateName(), LastGateStat(),
               coins, SkillNames(shooter));
}

}  // namespace Orvane::Boot
