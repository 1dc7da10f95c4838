#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CoreSlider.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;

namespace {

class CoreSliderTest : public Testing::GameFixture {
 protected:
  CoreSliderTest() {
    Engine::SceneObject* bar = Engine::SceneObject::Create("Bar", &TestScene());
    m_Fill = bar->AddComponent<Engine::MeshRenderer>();
    m_Slider = bar->AddComponent<CoreSlider>();
    m_Slider->m_Fill = m_Fill;
  }
  Engine::MeshRenderer* m_Fill;
  CoreSlider* m_Slider;
};

// The bar's value is its fill target's "_Percent": set at once, or eased so that each frame
// closes the share elapsed / duration of what is left, ending exactly on the target; a second
// ease starts from where the first got to, and a duration of 0 sets the value at once.
TEST_F(CoreSliderTest, SetsOrEasesTheFillOfItsBar) {
  m_Slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(m_Fill->FillAmount(), 0.25f);
  m_Slider->SetValueLerp(1.0f, 0.5f);
  Frames(15);
  const float halfway = m_Fill->FillAmount();
  EXPECT_GT(halfway, 0.25f);
  EXPECT_LT(halfway, 1.0f);
  m_Slider->SetValueLerp(0.0f, 0.5f);
  Frames(1);
  EXPECT_LE(m_Fill->FillAmount(), halfway);
  Frames(40);
  EXPECT_FLOAT_EQ(m_Fill->FillAmount(), 0.0f);
  m_Slider->SetValueLerp(0.8f, 0.0f);
  EXPECT_FLOAT_EQ(m_Fill->FillAmount(), 0.8f);
}

}  // namespace
