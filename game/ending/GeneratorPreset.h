#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/Gradient.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"

namespace Orvane::RunnerGenerator::Ending {

// One kind of object of an ending layout: rows of ObjectPerRow copies of Object,
// DistanceBetweenObjects apart across the track and moved by PositionOffset, on every
// Frequency-th ground, RowDistance into it.
struct BaseEndingObject {
  Engine::TemplateRef Object;
  float ObjectPerRow = 1.0f;
  float DistanceBetweenObjects = 0.0f;
  Engine::Vector3 PositionOffset{0.0f};
  int32_t Frequency = 1;
  float RowDistance = 0.0f;
  static void Describe(Engine::Schema<BaseEndingObject>& s);
};

// How an ending run is laid out (a data asset, Programming/Assets/Presets/<Name>.json): the
// ground and marker templates, the grounds' colours from first to last, where the first ground
// lies from the finish line, how many grounds (rows) there are and how far apart, and the
// health of the ending obstacles row by row. the level expander (game/levels) lays the grounds and the
// obstacles out from it; the game colours and numbers the grounds from it when a level starts,
// and makes best-distance markers from its HighScoreObject.
class GeneratorPreset : public Engine::DataAsset {
 public:
  std::vector<BaseEndingObject> EndingObjects;
  Engine::TemplateRef HighScoreObject;
  Engine::TemplateRef PlatformObject;
  Engine::Gradient ColorGradient;
  Engine::Vector3 EndingStartingPoint{0.0f};
  int32_t ObjectRowCount = 10;
  float DistanceBetweenPlatforms = 5.0f;
  float m_StartHealth = 100.0f;
  float m_AddHealthPerRow = 100.0f;

  // The colour of ground `index` of `count`: the gradient from the first ground (0) to the last
  // (1).
  Engine::Color GroundColor(int32_t index, int32_t count) const;

  static void Describe(Engine::Schema<GeneratorPreset>& s);
};

}  // namespace Orvane::RunnerGenerator::Ending
