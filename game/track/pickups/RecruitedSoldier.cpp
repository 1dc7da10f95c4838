/*
 * Moves a pooled figure from its release point into a place behind the squad and keeps it there.
 * Join() stores the squad, slot and starting point, and OnAfterFrame() advances m_Progress from 0
 * to 1 and blends between the two. Without a squad, as after OnEnable(), the figure isn't moved.
 */
#include "game/track/pickups/RecruitedSoldier.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Orvane::RunnerGenerator {

void RecruitedSoldier::Describe(Engine::Schema<RecruitedSoldier>& s) {
  s.Field("m_JoinSeconds", &RecruitedSoldier::m_JoinSeconds).Min(0.01);
  s.Field("m_HopHeight", &RecruitedSoldier::m_HopHeight).Min(0.0);
}

// Negative slots count as 0. Slot 5 is row 1, column 1: x = (1 - 1.5) * 0.7 = -0.35, z = -1.15 -
// 0.8 = -1.95.
Engine::Vector3 RecruitedSoldier::SlotPosition(int32_t slot) {
  slot = std::max(slot, 0);
  const int32_t row = slot / FILE_SIZE, column = slot % FILE_SIZE;
  const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(FILE_SIZE - 1)) * COLUMN_SPACING;
  return {x, 0.0f, FIRST_ROW_Z - static_cast<float>(row) * ROW_SPACING};
}

void RecruitedSoldier::OnEnable() {
  m_Squad.Reset();
  m_Progress = 0.0f;
}

void RecruitedSoldier::Join(Engine::SceneObject& squad, int32_t slot, const Engine::Vector3& from) {
  m_Squad = &squad;
  m_Slot = slot;
  m_From = from;
  m_Progress = 0.0f;
  GetTransform().SetPosition(from);
}

void RecruitedSoldier::OnAfterFrame() {
  Engine::SceneObject* squad = m_Squad.Get();
  if (!squad) return;
  const Engine::Transform& frame = squad->GetTransform();
  // Worked out anew each frame, so the hop ends in the right place although the squad keeps
  // moving.
  const Engine::Vector3 place = frame.TransformPoint(SlotPosition(m_Slot));
  Engine::Transform& transform = GetTransform();
  if (m_Progress < 1.0f) m_Progress = std::min(1.0f, m_Progress + Engine::Time::DeltaTime() / m_JoinSeconds);
  const float t = m_Progress;
  // Eased in and out along the way, with a hop at the middle; at the end exactly in place.
  const float eased = t * t * (3.0f - 2.0f * t);
  // The factor 4t(1 - t) is 0 at both ends and 1 at t = 0.5, where the hop reaches m_HopHeight.
  const Engine::Vector3 hop = frame.Up() * (m_HopHeight * 4.0f * t * (1.0f - t));
  transform.SetPositionAndRotation(m_From + (place - m_From) * eased + hop, frame.Rotation());
}

}  // namespace Orvane::RunnerGenerator
