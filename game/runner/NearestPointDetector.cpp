#include "game/runner/NearestPointDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"

namespace Orvane::RunnerGenerator {

void NearestPointDetector::Describe(Engine::Schema<NearestPointDetector>& s) {
  s.Field("m_OffsetPos", &NearestPointDetector::m_OffsetPos);
}

void NearestPointDetector::DetectPoint(const Engine::Spline& path, float volumeOffsetY) {
  Engine::Transform& transform = GetTransform();
  Engine::SplineSample sample;
  path.Project(transform.Position(), &sample);
  const Engine::Quaternion rotation = sample.Rotation();
  const Engine::Vector3 offset(m_OffsetPos.x, m_OffsetPos.y + volumeOffsetY, 0.0f);
  transform.SetPositionAndRotation(sample.position + rotation * offset, rotation);
}

}  // namespace Orvane::RunnerGenerator
