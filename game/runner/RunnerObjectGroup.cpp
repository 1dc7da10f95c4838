/*
 * Gathers the point detectors below the group, notes where each was authored, then has each one
 * find its place on the given spline.
 */
#include "game/runner/RunnerObjectGroup.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "game/runner/NearestPointDetector.h"

namespace Orvane::RunnerGenerator {

void RunnerObjectGroup::Describe(Engine::Schema<RunnerObjectGroup>& s) {
  s.Field("m_Objects", &RunnerObjectGroup::m_Objects);
  s.Field("m_AssignedSpot", &RunnerObjectGroup::m_AssignedSpot);
}

void RunnerObjectGroup::AddObjectsToList() {
  std::vector<NearestPointDetector*> found;
  GetSceneObject().FindAllInChildren(found, true);
  // Counts alone decide: a list already as long as the search result is kept, and its recorded
  // offsets stay untouched.
  if (m_Objects.size() == found.size()) return;
  m_Objects.clear();
  for (NearestPointDetector* detector : found) {
    // Taken before DetectPoint runs, while the local position is still the authored one.
    detector->m_OffsetPos = detector->GetTransform().LocalPosition();
    m_Objects.emplace_back(detector);
  }
}

void RunnerObjectGroup::SyncObjectsToVolume(const Engine::Spline& path, float volumeOffsetY) {
  AddObjectsToList();
  for (auto& object : m_Objects)
    if (NearestPointDetector* detector = object.Get()) detector->DetectPoint(path, volumeOffsetY);
}

}  // namespace Orvane::RunnerGenerator
