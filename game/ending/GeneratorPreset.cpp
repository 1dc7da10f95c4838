/*
 * Describes the fields of an ending layout together with the limits on their values, and turns a
 * ground's index into its colour on the gradient.
 */
#include "game/ending/GeneratorPreset.h"

#include "engine/assets/Schema.h"

namespace Orvane::RunnerGenerator::Ending {

void BaseEndingObject::Describe(Engine::Schema<BaseEndingObject>& s) {
  s.Field("Object", &BaseEndingObject::Object);
  s.Field("ObjectPerRow", &BaseEndingObject::ObjectPerRow).Min(0.0);
  s.Field("DistanceBetweenObjects", &BaseEndingObject::DistanceBetweenObjects);
  s.Field("PositionOffset", &BaseEndingObject::PositionOffset);
  // Frequency picks every n-th ground, so 1 is the smallest step that has a meaning.
  s.Field("Frequency", &BaseEndingObject::Frequency).Min(1);
  s.Field("RowDistance", &BaseEndingObject::RowDistance);
}

void GeneratorPreset::Describe(Engine::Schema<GeneratorPreset>& s) {
  s.Field("EndingObjects", &GeneratorPreset::EndingObjects).MaxCount(64);
  s.Field("HighScoreObject", &GeneratorPreset::HighScoreObject);
  s.Field("PlatformObject", &GeneratorPreset::PlatformObject);
  s.Field("ColorGradient", &GeneratorPreset::ColorGradient);
  s.Field("EndingStartingPoint", &GeneratorPreset::EndingStartingPoint);
  s.Field("ObjectRowCount", &GeneratorPreset::ObjectRowCount).Range(1, 1000);
  s.Field("DistanceBetweenPlatforms", &GeneratorPreset::DistanceBetweenPlatforms).Min(0.1);
  s.Field("m_StartHealth", &GeneratorPreset::m_StartHealth).Min(0.0);
  s.Field("m_AddHealthPerRow", &GeneratorPreset::m_AddHealthPerRow).Min(0.0);
}

Engine::Color GeneratorPreset::GroundColor(int32_t index, int32_t count) const {
  // Dividing by count - 1 puts the last ground at the gradient's end: of 10 grounds, index 0 gives
  // 0, index 3 a third and index 9 gives 1. A single ground would divide by zero, so it takes the
  // start.
  const float t = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
  return ColorGradient.Evaluate(t);
}

}  // namespace Orvane::RunnerGenerator::Ending
