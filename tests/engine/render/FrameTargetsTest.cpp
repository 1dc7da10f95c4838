/*
 * Moves a camera through the framing component, then projects the targets back to pixels to see
 * where they landed. The camera, the virtual camera and the framing component sit on one object,
 * so the pose that Place sets is the one the projector reads next. For each prize position, the
 * joined box of both targets must lie inside the screen area and nearly touch it. The last part
 * offers no usable target and expects the pose unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/KeepInSight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ScreenProjector.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

// The main camera framing itself: a lens that a FrameTargets places, looked through at once.
class FrameTargetsTest : public EngineFixture {
 protected:
  FrameTargetsTest() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "render" / "assets") {
    RegisterRenderComponents();
    SceneObject* lens = SceneObject::Create("Main Camera", &TestScene());
    lens->SetTag("MainCamera");
    m_Camera = lens->AddComponent<Camera>();
    lens->AddComponent<VirtualCamera>();
    m_Framing = lens->AddComponent<FrameTargets>();
    // Fractions of the target size as x, y, width, height: x runs from 0.1 to 0.9, y from 0.3 to
    // 0.55.
    m_Framing->m_ScreenArea = Vector4(0.1f, 0.3f, 0.8f, 0.25f);
  }

  // The default mesh is a unit box, so the scale is the size: the runner, 1.6 tall and centred at
  // 0.8, stands on y = 0.
  SceneObject* Box(const char* name, const Vector3& position, const Vector3& scale) {
    SceneObject* object = SceneObject::Create(name, &TestScene());
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<MeshRenderer>();
    return object;
  }

  Camera* m_Camera = nullptr;
  FrameTargets* m_Framing = nullptr;
};

// However far apart the runner and its prize stand, and from whichever side the shot looks,
// both fit the screen area, and tightly: the shot comes no farther than it must.
TEST_F(FrameTargetsTest, TheTargetsFillTheScreenArea) {
  SceneObject* runner = Box("Runner", Vector3(0, 0.8f, 0), Vector3(1.5f, 1.6f, 1.0f));
  struct Case {
    Vector3 prize;
    float yaw;
  };
  const Case cases[] = {{Vector3(0, 1.7f, 4), 0.0f}, {Vector3(0, 1.7f, 40), 0.0f}, {Vector3(3, 1.7f, 12), 20.0f}};
  std::vector<MeshRenderer*> scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE("prize at z " + std::to_string(c.prize.z) + ", yaw " + std::to_string(c.yaw));
    SceneObject* prize = Box("Prize", c.prize, Vector3(6.4f, 3.4f, 1.8f));
    m_Framing->m_Targets = {runner, prize};
    m_Framing->m_Yaw = c.yaw;
    ASSERT_TRUE(m_Framing->Place());
    const ScreenProjector projector(*m_Camera);
    ScreenProjector::Box both = KeepInSight::ProjectRenderers(projector, *runner, scratch);
    both.Add(KeepInSight::ProjectRenderers(projector, *prize, scratch));
    const Vector2 size = projector.TargetSize();
    const Vector4& a = m_Framing->m_ScreenArea;
    const Vector2 low = Vector2(a.x, a.y) * size, high = Vector2(a.x + a.z, a.y + a.w) * size;
    EXPECT_GE(both.m_Min.x, low.x - 1.0f);
    EXPECT_GE(both.m_Min.y, low.y - 1.0f);
    EXPECT_LE(both.m_Max.x, high.x + 1.0f);
    EXPECT_LE(both.m_Max.y, high.y + 1.0f);
    // The smallest of the four gaps in pixels. The joined box rarely has the area's proportions,
    // so only its tightest side can be expected to come close.
    const float slack =
        std::min({both.m_Min.x - low.x, both.m_Min.y - low.y, high.x - both.m_Max.x, high.y - both.m_Max.y});
    EXPECT_LT(slack, 3.0f);
    Destroy(prize);
    Frames(1);
  }
  // Nothing to frame: the lens stays where it is.
  const Vector3 before = m_Camera->GetTransform().Position();
  // Still listed as a target but inactive, the runner no longer counts, and Place reports that by
  // returning false.
  runner->SetActive(false);
  m_Framing->m_Targets = {runner};
  EXPECT_FALSE(m_Framing->Place());
  EXPECT_EQ(m_Camera->GetTransform().Position(), before);
}

}  // namespace
