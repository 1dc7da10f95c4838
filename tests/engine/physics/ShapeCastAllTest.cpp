/*
 * Sweeps a sphere and a box along a row of three boxes and checks that the all-hits casts return
 * them nearest first and agree with the single casts on the first hit. The fixture's constructor
 * builds the row; the test then compares names in order, distances, a layer mask, a shorter length
 * and the opposite direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace Orvane::Engine;

namespace {

// Three boxes in a row along +z, the middle one on layer 3 and half a unit to the side.
class ShapeCastAllTest : public Orvane::Testing::PhysicsFixture {
 protected:
  ShapeCastAllTest() {
    Place("Near", {0, 0, 4}, 0);
    Place("Middle", {0.8f, 0, 8}, 3);
    Place("Far", {0, 0, 12}, 0);
  }
  void Place(const char* name, Vector3 at, int layer) {
    SceneObject* o = SceneObject::Create(name, &TestScene());
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    o->AddComponent<BoxCollider>();
  }
  // Keeps the order of the hits, so comparing the result checks the sorting as well as the set.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.m_Collider->GetSceneObject().Name());
    return names;
  }
};

TEST_F(ShapeCastAllTest, SweepsReportEveryColliderNearestFirstAndTheFirstIsTheSingleCasts) {
  const Vector3 from(0, 0, 0), forward(0, 0, 1);
  const auto spheres = Physics::SphereCastAll(from, 0.5f, forward, 20.0f);
  const auto boxes = Physics::BoxCastAll(from, Vector3(0.5f), forward, Quaternion(1, 0, 0, 0), 20.0f);
  for (const auto* hits : {&spheres, &boxes}) {
    EXPECT_EQ(Names(*hits), (std::vector<std::string>{"Near", "Middle", "Far"}));
    // Strictly less, as the row gives the boxes distinct distances: 3, 7 and 11 for the box sweep.
    for (size_t i = 1; i < hits->size(); ++i) EXPECT_LT((*hits)[i - 1].m_Distance, (*hits)[i].m_Distance);
  }
  RaycastHit sphere, box;
  ASSERT_TRUE(Physics::SphereCast(from, 0.5f, forward, sphere, 20.0f));
  ASSERT_TRUE(Physics::BoxCast(from, Vector3(0.5f), forward, box, Quaternion(1, 0, 0, 0), 20.0f));
  EXPECT_EQ(spheres.front().m_Collider, sphere.m_Collider);
  EXPECT_NEAR(spheres.front().m_Distance, sphere.m_Distance, 1e-4f);
  EXPECT_NEAR(boxes.front().m_Distance, box.m_Distance, 1e-4f);
  EXPECT_NEAR(spheres.front().m_Distance, 3.0f, 1e-3f);  // the near box's face at z 3.5, less the radius

  // Masks and lengths as for the single casts; a ray passes the shifted box by.
  EXPECT_EQ(Names(Physics::SphereCastAll(from, 0.5f, forward, 20.0f, ~(1u << 3))),
            (std::vector<std::string>{"Near", "Far"}));
  // A length of 6 reaches Near at 3 but not Middle, whose face at 7.5 less the half extent is 7
  // away.
  EXPECT_EQ(Names(Physics::BoxCastAll(from, Vector3(0.5f), forward, Quaternion(1, 0, 0, 0), 6.0f)),
            (std::vector<std::string>{"Near"}));
  // Middle spans x 0.3 to 1.3, so a ray at x 0 misses it while a shape reaching 0.5 sideways does
  // not.
  EXPECT_EQ(Names(Physics::RaycastAll(from, forward, 20.0f)), (std::vector<std::string>{"Near", "Far"}));
  EXPECT_TRUE(Physics::SphereCastAll(from, 0.5f, -forward, 20.0f).empty());
}

}  // namespace
