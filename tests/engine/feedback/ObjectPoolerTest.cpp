/*
 * Exercises a pool of template copies: how they are named, parked inactive under a waiting pool
 * object, handed out, grown on demand and shared. The fixture's helper sets the template, size and
 * sharing flag first and then fills the pool from them. A copy counts as taken only once its user
 * activates it, so the tests drive the pool by calling SetActive on what they are given.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/feedback/SimpleObjectPooler.h"
#include "tests/engine/feedback/FeedbackTestSupport.h"

using namespace Orvane::Engine;
using Orvane::Testing::FeedbackFixture;

namespace {

class ObjectPoolerTest : public FeedbackFixture {
 protected:
  // A pooler of the "Coin" template on a new object `name` under `parent`.
  SimpleObjectPooler* MakePooler(const std::string& name, int size, bool share = false, SceneObject* parent = nullptr) {
    SceneObject* object = parent ? parent->CreateChild(name) : SceneObject::Create(name, &TestScene());
    auto* pooler = object->AddComponent<SimpleObjectPooler>();  // wakes empty: no template yet
    pooler->m_GameObjectToPool = TemplateRef{TemplateLibrary::Get().Find("Coin")};
    pooler->m_PoolSize = size;
    pooler->m_MutualizeWaitingPools = share;
    pooler->FillObjectPool();
    return pooler;
  }
};

TEST_F(ObjectPoolerTest, CopiesAreNamedNestedAndHandedOutWhileInactive) {
  SimpleObjectPooler* pooler = MakePooler("Coins", 2);
  SceneObject* waiting = pooler->WaitingPool();
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->Name(), "[SimpleObjectPooler] Coins");
  ASSERT_EQ(waiting->Children().size(), 2u);
  EXPECT_EQ(waiting->Children()[0]->Name(), "Coin-0");
  EXPECT_EQ(waiting->Children()[1]->Name(), "Coin-1");
  EXPECT_FALSE(waiting->Children()[0]->ActiveSelf());
  EXPECT_EQ(pooler->Pool()->m_PooledGameObjects.size(), 2u);

  SceneObject* first = pooler->GetPooledGameObject();
  EXPECT_EQ(first->Name(), "Coin-0");
  EXPECT_EQ(pooler->GetPooledGameObject(), first);  // still free until its user activates it
  first->SetActive(true);
  // Takes Coin-1, because Coin-0 is now active and gets passed over. Both copies are then in use,
  // so the next request has to grow the pool from 2 to 3.
  pooler->GetPooledGameObject()->SetActive(true);
  SceneObject* grown = pooler->GetPooledGameObject();
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->Name(), "Coin-2");
  EXPECT_FALSE(grown->ActiveSelf());
  grown->SetActive(true);
  pooler->m_PoolCanExpand = false;
  // All three copies are active and growth is off, so the request answers null instead of handing
  // out a copy in use.
  EXPECT_EQ(pooler->GetPooledGameObject(), nullptr);

  // A copy released and taken again replays its own feedback list on activation.
  first->SetActive(false);
  SceneObject* again = pooler->GetPooledGameObject();
  EXPECT_EQ(again, first);
  again->SetActive(true);
  Step(1);
  EXPECT_EQ(again->GetTransform().LocalScale(), Vector3(0.0f));
  Step(3);
  EXPECT_EQ(again->GetTransform().LocalScale(), Vector3(1.0f));
}

TEST_F(ObjectPoolerTest, PoolersOfTheSameNameShareTheirWaitingPoolWhenAsked) {
  for (bool share : {false, true}) {
    SceneObject* left = SceneObject::Create("Left", &TestScene());
    SceneObject* right = SceneObject::Create("Right", &TestScene());
    SimpleObjectPooler* a = MakePooler("Coins", 3, share, left);
    SimpleObjectPooler* b = MakePooler("Coins", 3, share, right);
    // Each pointer comparison must equal the flag: false in the first pass, where equal names
    // still give two waiting pools, and true in the second.
    EXPECT_EQ(a->WaitingPool() == b->WaitingPool(), share);
    EXPECT_EQ(b->WaitingPool()->Name(), "[SimpleObjectPooler] Coins");
    EXPECT_EQ(a->PooledGameObjects().size(), 3u);
    EXPECT_EQ(b->PooledGameObjects().size(), 3u);
    // Shared, the second pooler takes the first one's copies instead of making its own.
    EXPECT_EQ(a->PooledGameObjects() == b->PooledGameObjects(), share);
    // Stays at 3 in both passes; a shared pool that the second pooler filled again would hold 6.
    EXPECT_EQ(b->Pool()->m_PooledGameObjects.size(), 3u);
    // The waiting pools are destroyed along with the owners, so that nothing of this pass is left
    // in the scene for the next one.
    for (SceneObject* o : {left, right, a->WaitingPool(), b->WaitingPool()}) Destroy(o);
    Step(1);
  }
}

TEST_F(ObjectPoolerTest, TheBaseNamesItsPoolAndKnowsTheCurrentPooler) {
  SceneObject* object = SceneObject::Create("Bullets", &TestScene());
  auto* base = object->AddComponent<ObjectPoolerBase>();
  EXPECT_EQ(ObjectPoolerBase::Current(), base);
  EXPECT_EQ(base->DetermineObjectPoolName(), "[ObjectPooler] Bullets");
  base->CreateWaitingPool();
  EXPECT_EQ(base->WaitingPool()->Name(), "[ObjectPooler] Bullets");
  EXPECT_NE(base->Pool(), nullptr);
  SimpleObjectPooler* other = MakePooler("Coins", 1);
  EXPECT_EQ(ObjectPoolerBase::Current(), other);
  Destroy(&other->GetSceneObject());
  Step(1);
  // Current does not fall back to an earlier pooler: once the latest one is destroyed it reads
  // null, although `base` still exists.
  EXPECT_EQ(ObjectPoolerBase::Current(), nullptr);
}

TEST_F(ObjectPoolerTest, WithoutATemplateNothingIsPooledAndEachAttemptWarns) {
  auto* pooler = SceneObject::Create("Empty", &TestScene())->AddComponent<SimpleObjectPooler>();
  EXPECT_EQ(pooler->WaitingPool(), nullptr);
  // Waking without a template logs nothing. The two requests below add one warning each, hence the
  // count of 2.
  EXPECT_TRUE(m_Log.Lines().empty());
  EXPECT_EQ(pooler->GetPooledGameObject(), nullptr);
  EXPECT_EQ(pooler->GetPooledGameObject(), nullptr);
  EXPECT_EQ(m_Log.Count("The Empty SimpleObjectPooler doesn't have any m_GameObjectToPool defined."), 2u);
}

}  // namespace
