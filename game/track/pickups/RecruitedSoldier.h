#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::RunnerGenerator {

// A soldier released by a soldier card (a pooled figure): it hops from where it was released to
// its place in the squad's formation, the slot-th place behind the squad's own three, and from
// then on runs along in that place. It only shows the squad growing: it has no collider, and
// the squad's shooting and its touches stay the squad's own.
class RecruitedSoldier : public Engine::Component {
 public:
  // Seconds of the hop into the formation, and its height.
  float m_JoinSeconds = 0.7f;
  float m_HopHeight = 1.5f;

  // Starts the hop from `from` (a world position) to place `slot` of `squad`.
  void Join(Engine::SceneObject& squad, int32_t slot, const Engine::Vector3& from);
  // Marching, or still on the way.
  bool IsJoined() const { return m_Progress >= 1.0f; }
  bool IsJoining() const { return static_cast<bool>(m_Squad); }
  int32_t Slot() const { return m_Slot; }

  // Place `slot` behind the squad, in the squad's own space: rows of FILE_SIZE, each one
  // ROW_SPACING further back, starting behind the squad's last row.
  static Engine::Vector3 SlotPosition(int32_t slot);
  static constexpr int32_t FILE_SIZE = 4;
  static constexpr float COLUMN_SPACING = 0.7f;
  static constexpr float ROW_SPACING = 0.8f;
  static constexpr float FIRST_ROW_Z = -1.15f;

  // A copy handed out again forgets its last squad.
  void OnEnable() override;
  // After the squad has moved for the frame.
  void OnAfterFrame() override;

  static void Describe(Engine::Schema<RecruitedSoldier>& s);

 private:
  Engine::Ref<Engine::SceneObject> m_Squad;
  int32_t m_Slot = 0;
  Engine::Vector3 m_From{0.0f};
  float m_Progress = 0.0f;
};

}  // namespace Orvane::RunnerGenerator
