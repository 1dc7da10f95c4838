#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::RunnerGenerator::Ending {
class RunnerEndingGenerator;
}

// The best-distance marker of the ending run: shown while the save holds a best ending distance,
// it glides to the ground of that number and reads its distance ("40.0M" for ground 4).
class HighScoreController : public Orvane::Engine::Component {
 public:
  // Share of the remaining way the marker closes per second.
  static constexpr float FOLLOW_RATE = 3.0f;
  // Metres shown per ground.
  static constexpr float METRES_PER_GROUND = 10.0f;

  // Shown while there is a best distance.
  Orvane::Engine::Ref<Orvane::Engine::SceneObject> m_Container;
  // A text target: the best distance.
  Orvane::Engine::Ref<Orvane::Engine::Component> HighScoreText;
  Orvane::Engine::Ref<Orvane::RunnerGenerator::Ending::RunnerEndingGenerator> m_RunnerEndingGenerator;

  void OnFrame() override;
  // The text must show text.
  void OnValidate(Orvane::Engine::LoadIssues& issues) override;
  static void Describe(Orvane::Engine::Schema<HighScoreController>& s);

 private:
  int m_Shown = -2;  // the best distance the text shows (none yet)
};
