#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CoreSlider;
class FinishController;

namespace Orvane::UI {

// The thin bar of the in-play screen: how far the squad has come from the start of the track
// to the finish line, eased a little so it glides.
class LevelProgressBar : public Engine::Component {
 public:
  Engine::Ref<CoreSlider> m_Slider;

  static void Describe(Engine::Schema<LevelProgressBar>& s);
  void OnEnable() override;
  void OnFrame() override;
  // 0 at the start, 1 at the finish line; 0 without a level.
  float LevelProgress();

 private:
  Engine::Ref<FinishController> m_Finish;
  float m_End = 0.0f;
};

}  // namespace Orvane::UI
