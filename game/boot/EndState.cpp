/*
 * Folds the state of the current runtime's game into one 64-bit FNV-1a hash and builds a readable
 * summary beside it. Compute feeds a single Fnv in a fixed order, and HashPose adds the runner's
 * object tree to the same one. Order, tags and number widths are all part of the result, so
 * changing any of them changes the hash of an unchanged state. The caller must have made the
 * game's runtime current, as GameBootstrap::ComputeEndState does.
 */
#include "game/boot/EndState.h"

#include <cstdio>
#include <string_view>

#include "engine/assets/Schema.h"
#include "engine/core/BitCast.h"
#include "engine/core/Hash.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/BrokenObjects.h"
#include "game/data/PlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane::Boot {

namespace {

class Fnv {
 public:
  // Goes on from the hash so far, so "ab" then "c" gives the same as "abc"; Text adds the length
  // for this reason.
  void Bytes(std::string_view bytes) { m_Hash = Engine::Fnv1a(bytes, m_Hash); }
  // A part's text with its end marked, so that two parts cannot run into each other.
  void Text(std::string_view text) {
    Bytes(text);
    Number(text.size());
  }
  // Little-endian on every machine.
  void Number(uint64_t value) {
    char bytes[8];
    // 0x0102 goes in as the bytes 02, 01 and six zeros.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    Bytes(std::string_view(bytes, sizeof bytes));
  }
  // The exact bits count: 0.0 and -0.0 hash differently.
  void Float(float value) { Number(Engine::BitCast<uint32_t>(value)); }
  void Vector(const Engine::Vector3& v) { Float(v.x), Float(v.y), Float(v.z); }
  uint64_t Value() const { return m_Hash; }

 private:
  uint64_t m_Hash = Engine::FNV_OFFSET_BASIS;
};

// Parent first, then the children in their order, inactive ones included.
void HashPose(Fnv& hash, const Engine::SceneObject& object) {
  const Engine::Transform& t = object.GetTransform();
  hash.Text(object.Name());
  hash.Number(object.ActiveSelf() ? 1 : 0);
  hash.Vector(t.LocalPosition());
  const Engine::Quaternion& q = t.LocalRotation();
  hash.Float(q.x), hash.Float(q.y), hash.Float(q.z), hash.Float(q.w);
  hash.Vector(t.LocalScale());
  // Without the count, a child B of A and a sibling B after A would feed the same values.
  hash.Number(t.ChildCount());
  for (size_t i = 0; i < t.ChildCount(); ++i) HashPose(hash, t.GetChild(i)->GetSceneObject());
}

}  // namespace

std::string EndState::Hex(uint64_t hash) {
  // Sixteen digits and the closing null; 255 gives "00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

EndState EndState::Compute() {
  Fnv hash;
  std::string summary;
  if (const auto* player = Data::Local::PlayerData::Instance()) {
    hash.Text("player");
    hash.Text(Engine::WriteRecordText(player->m_Data));
    summary += "level index " + std::to_string(player->m_Data.m_CurrentLevelIndex) + ", coins " +
               std::to_string(player->m_Data.m_Currencies.m_Coin.m_Value);
  } else {
    summary += "no player data";
  }

  const Managers::LevelManager* level = Managers::LevelManager::Instance();
  // No level manager and a level without a runner count alike: nothing of a squad is hashed.
  const RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  if (runner) {
    hash.Text("squad");
    HashPose(hash, runner->GetSceneObject());
    char distance[32] = "";
    if (const Engine::SplineFollower* follower = runner->m_SplineController.Get()) {
      hash.Float(follower->Distance());
      // The hash took the full value, the summary rounds: 12.341 and 12.344 both read 12.34 but
      // hash differently.
      std::snprintf(distance, sizeof distance, "%.2f", follower->Distance());
      summary += std::string(", squad at ") + distance;
    }
    if (const Game::RunnerShooterController* shooter = runner->m_RunnerShooterController.Get()) {
      hash.Text("shot");
      hash.Text(Engine::WriteRecordText(shooter->m_ShootData));
      char damage[32];
      std::snprintf(damage, sizeof damage, "%g", shooter->m_ShootData.m_Damage);
      summary += std::string(", damage ") + damage;
    }
  } else {
    summary += ", no squad";
  }

  hash.Text("broken");
  hash.Number(Core::BrokenObjects::Count());
  hash.Number(Core::BrokenObjects::NamesHash());
  summary += ", " + std::to_string(Core::BrokenObjects::Count()) + " objects broken";
  // The summary is not hashed, so its wording can change freely.
  return {hash.Value(), summary};
}

}  // namespace Orvane::Boot
