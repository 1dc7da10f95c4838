#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/ParticleBurst.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

class ParticleBurstTest : public EngineFixture {
 protected:
  ParticleBurst* Make(Vector3 position = Vector3(0)) {
    SceneObject* object = SceneObject::Create("Burst", &TestScene());
    object->GetTransform().SetPosition(position);
    return object->AddComponent<ParticleBurst>();
  }
};

TEST_F(ParticleBurstTest, PlayThrowsTheCountAndTheyDieAtTheirLifetime) {
  ParticleBurst* burst = Make(Vector3(1, 2, 3));
  burst->m_Lifetime = Vector2(0.5f, 1.0f);
  EXPECT_FALSE(burst->IsPlaying());
  burst->Play();
  ASSERT_EQ(burst->Particles().size(), 24u);
  for (const auto& p : burst->Particles()) EXPECT_EQ(p.position, Vector3(1, 2, 3));
  // A second burst joins the first, and its position is given directly instead of coming from the
  // object.
  burst->PlayAt(Vector3(0, 0, 50));
  EXPECT_EQ(burst->Particles().size(), 48u);
  Frames(20, 0.02f);  // 0.4 s: none has reached its minimum lifetime
  EXPECT_EQ(burst->Particles().size(), 48u);
  // 51 frames in all make 1.02 s, just over the longest lifetime of 1 s.
  Frames(31, 0.02f);  // past the longest lifetime
  EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(ParticleBurstTest, SpreadConeAndGravityShapeTheFlight) {
  ParticleBurst* burst = Make();
  burst->GetTransform().SetEulerAngles(Vector3(0, 0, -90));  // +y turned to +x
  burst->m_Spread = 0.0f;
  burst->m_Gravity = Vector3(0.0f);
  burst->m_Drag = 0.0f;
  // With equal limits, no spread, no gravity and no drag, nothing is left to chance and each
  // velocity can be checked exactly.
  burst->m_Speed = Vector2(3.0f, 3.0f);
  burst->Play();
  for (const auto& p : burst->Particles()) {
    EXPECT_NEAR(p.velocity.x, 3.0f, 1e-4f);
    EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
  }
  // Without this, the sideways particles would still be in the list and fail the cone check.
  burst->Clear();
  burst->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
  burst->m_Spread = 30.0f;
  burst->m_Gravity = Vector3(0, -10, 0);
  burst->Play();
  // For a cone about +y, y divided by length is the cosine of the angle from the axis; at 30
  // degrees it is 0.866.
  for (const auto& p : burst->Particles())
    EXPECT_GE(p.velocity.y / glm::length(p.velocity), std::cos(30.0f * Math::DEG2RAD) - 1e-4f);
  burst->Simulate(0.1f);
  // Gravity takes 10 x 0.1 = 1 off a vertical speed of at most 3, leaving 2; the limit of 2.01
  // allows for rounding.
  for (const auto& p : burst->Particles()) EXPECT_LT(p.velocity.y, 3.0f - 0.99f);
}

TEST_F(ParticleBurstTest, SameSeedRepeatsAndNeverTouchesTheGameRandom) {
  ParticleBurst* a = Make();
  ParticleBurst* b = Make();
  Random::Seed(5);
  const float before = Random::Value();
  // Seeded again, so the next value equals `before` only if the bursts drew nothing from the
  // shared generator.
  Random::Seed(5);
  a->Play();
  b->Play();
  EXPECT_EQ(Random::Value(), before);
  ASSERT_EQ(a->Particles().size(), b->Particles().size());
  for (size_t i = 0; i < a->Particles().size(); ++i) EXPECT_EQ(a->Particles()[i].velocity, b->Particles()[i].velocity);
}

// Particles are only drawn: while nobody watches the picture a burst throws none (and draws on
// no random number of its own, so watching again changes nothing else).
TEST_F(ParticleBurstTest, NobodyWatchingThrowsNothing) {
  ParticleBurst* burst = Make();
  m_Runtime->SetPictureWatched(false);
  burst->Play();
  EXPECT_FALSE(burst->IsPlaying());
  m_Runtime->SetPictureWatched(true);
  burst->Play();
  EXPECT_EQ(burst->Particles().size(), 24u);
}

// A target hit many times a second overlaps more bursts than were made room for: the newest
// bursts' particles stay, the store never grows in play.
TEST_F(ParticleBurstTest, BurstsBeyondTheReservedOnesReplaceTheOldest) {
  ParticleBurst* burst = Make();
  ASSERT_EQ(burst->m_ReservedBursts, 4);
  const size_t room = 4 * static_cast<size_t>(burst->m_Count);
  const size_t capacity = burst->Particles().capacity();
  EXPECT_GE(capacity, room);
  for (int i = 0; i < 10; ++i) burst->PlayAt(Vector3(static_cast<float>(i), 0, 0));
  ASSERT_EQ(burst->Particles().size(), room);
  EXPECT_EQ(burst->Particles().capacity(), capacity);
  EXPECT_EQ(burst->Particles().front().position, Vector3(6, 0, 0));  // bursts 6 to 9 are left
  EXPECT_EQ(burst->Particles().back().position, Vector3(9, 0, 0));
}

// Bursts that come faster than the room made at creation take the place of the oldest
// particles: the list never grows in play. A single burst larger than that room grows it once,
// never past MAX_PARTICLES.
TEST_F(ParticleBurstTest, CapKeepsTheNewestParticles) {
  ParticleBurst* burst = Make();
  const size_t room = burst->Particles().capacity();
  ASSERT_GT(room, 3u);
  burst->m_Count = static_cast<int32_t>(room * 2 / 3);
  burst->PlayAt(Vector3(0));
  burst->PlayAt(Vector3(10, 0, 0));
  EXPECT_EQ(burst->Particles().size(), room);
  EXPECT_EQ(burst->Particles().capacity(), room);
  EXPECT_EQ(burst->Particles().back().position, Vector3(10, 0, 0));
  EXPECT_EQ(burst->Particles()[room - burst->m_Count].position, Vector3(10, 0, 0));
  burst->m_Count = 100000;
  burst->PlayAt(Vector3(20, 0, 0));
  burst->PlayAt(Vector3(30, 0, 0));
  ASSERT_EQ(burst->Particles().size(), ParticleBurst::MAX_PARTICLES);
  EXPECT_EQ(burst->Particles().front().position, Vector3(30, 0, 0));
}

}  // namespace
