#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/ObjectPool.h"
#include "game/flow/LevelManager.h"
#include "game/physics/ObjectPooler.h"
#include "game/physics/Pooler.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::Pooler;
using Plugins::Pool::ObjectPooler;

namespace {

// Counts how often its object was switched on: a pooled copy handed out again.
class EnableCounter : public Engine::Component {
 public:
  int m_Enables = 0;
  void OnEnable() override { ++m_Enables; }
};

class PoolerTest : public Testing::GameFixture {
 protected:
  static Engine::TemplateRef Template(const char* name) {
    Engine::TemplateRef ref;
    ref.m_Template = Engine::TemplateLibrary::Get().Find(name);
    return ref;
  }

  // A level manager with its pool container, and a pooler of `sizes` pools of bullets.
  Pooler* MakePooler(const std::vector<int>& sizes) {
    if (!level)
      level = Engine::SceneObject::Create("LevelManager", &TestScene())->AddComponent<Managers::LevelManager>();
    container = Engine::SceneObject::Create("Pool", &TestScene());
    level->m_PoolObjectsContainer = container;
    auto* pooler = Engine::SceneObject::Create("Pooler", &TestScene())->AddComponent<Pooler>();
    for (int size : sizes) pooler->m_Pools.push_back({{}, Template("Bullet"), size, 0});
    pooler->FillPools();
    return pooler;
  }

  Managers::LevelManager* level = nullptr;
  Engine::SceneObject* container = nullptr;
};

// The ring hands out its least recently handed-out copy, active, whether or not it is still in
// use; the copy still in use starts over (switched off and on).
TEST_F(PoolerTest, RingsHandOutTheOldestCopyFirst) {
  struct Case {
    int size, asks;
  };
  for (const Case& c : {Case{3, 4}, Case{1000, 1001}}) {
    Pooler* pooler = MakePooler({c.size});
    const auto& ring = pooler->m_Pools[0].m_PooledObjects;
    ASSERT_EQ(ring.size(), static_cast<size_t>(c.size));
    for (const auto& copy : ring) {
      EXPECT_FALSE(copy->ActiveSelf());
      EXPECT_EQ(copy->Parent(), container);
    }
    std::vector<Engine::SceneObject*> handed;
    for (int i = 0; i < c.asks; ++i) {
      handed.push_back(pooler->GetPooledObject(0));
      handed.back()->AddComponent<EnableCounter>();
    }
    for (int i = 0; i < c.size; ++i) EXPECT_EQ(handed[static_cast<size_t>(i)], ring[static_cast<size_t>(i)].Get());
    EXPECT_EQ(handed[static_cast<size_t>(c.size)], handed[0]) << c.size;
    EXPECT_TRUE(handed[0]->ActiveSelf());
    // The first copy's counter came with the first hand-out; the second switched it on again.
    EXPECT_EQ(handed[0]->Get<EnableCounter>()->m_Enables, 2);
    EXPECT_EQ(pooler->GetPooledObject(0), handed[1]);
    Destroy(&pooler->GetSceneObject());
    Destroy(container);
    Frames(1);
  }
}

TEST_F(PoolerTest, AnIndexOutsideThePoolsGivesNothing) {
  Pooler* pooler = MakePooler({2, 1});
  EXPECT_NE(pooler->GetPooledObject(1), nullptr);
  for (int index : {2, 7, -1}) EXPECT_EQ(pooler->GetPooledObject(index), nullptr) << index;
  EXPECT_EQ(pooler->PoolCount(), 2u);
}

// Without a level manager the copies stay under the pooler; copies of a pool destroyed with
// their container are skipped, and a ring whose copies are all gone gives nothing.
TEST_F(PoolerTest, CopiesGoUnderThePoolerWithoutALevelAndGoneCopiesAreSkipped) {
  auto* pooler = Engine::SceneObject::Create("Pooler", &TestScene())->AddComponent<Pooler>();
  pooler->m_Pools.push_back({{}, Template("BulletImpact"), 2, 0});
  pooler->FillPools();
  const auto& ring = pooler->m_Pools[0].m_PooledObjects;
  ASSERT_EQ(ring.size(), 2u);
  EXPECT_EQ(ring[0]->Parent(), &pooler->GetSceneObject());
  Engine::SceneObject* second = ring[1].Get();
  Destroy(ring[0].Get());
  Frames(1);
  EXPECT_EQ(pooler->GetPooledObject(0), second);
  EXPECT_EQ(pooler->GetPooledObject(0), second);
  Destroy(second);
  Frames(1);
  EXPECT_EQ(pooler->GetPooledObject(0), nullptr);
}

class ObjectPoolerTest : public PoolerTest {
 protected:
  ObjectPooler* MakeObjectPooler(const std::string& name, int size, bool expand) {
    auto* pooler = Engine::SceneObject::Create(name, &TestScene())->AddComponent<ObjectPooler>();
    pooler->GameObjectToPool = Template("BulletImpact");
    pooler->PoolSize = size;
    pooler->PoolCanExpand = expand;
    pooler->FillObjectPool();
    return pooler;
  }
};

// Hands out an inactive copy; with every copy in use it grows (copies numbered from 0) or,
// when it may not, gives nothing.
TEST_F(ObjectPoolerTest, HandsOutFreeCopiesAndGrowsWhenAllowed) {
  for (bool expand : {true, false}) {
    ObjectPooler* pooler = MakeObjectPooler(expand ? "Coins" : "Fixed", 2, expand);
    for (int i = 0; i < 2; ++i) {
      Engine::SceneObject* copy = pooler->GetPooledGameObject();
      ASSERT_NE(copy, nullptr);
      EXPECT_FALSE(copy->ActiveSelf());
      EXPECT_EQ(copy->Name(), "BulletImpact-" + std::to_string(i));
      copy->SetActive(true);
    }
    Engine::SceneObject* third = pooler->GetPooledGameObject();
    if (!expand) {
      EXPECT_EQ(third, nullptr);
      continue;
    }
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Name(), "BulletImpact-2");
    EXPECT_EQ(third->Parent(), pooler->WaitingPool());
    EXPECT_EQ(pooler->WaitingPool()->Name(), "[SimpleObjectPooler] Coins");
    EXPECT_EQ(pooler->Pool()->m_PooledGameObjects.size(), 3u);
    pooler->PooledGameObjects()[0]->SetActive(false);  // released: free again
    EXPECT_EQ(pooler->GetPooledGameObject(), pooler->PooledGameObjects()[0].Get());
  }
}

// Poolers that share their waiting pool take its copies as their own and make only the rest;
// the waiting pool moves under m_PoolParent.
TEST_F(ObjectPoolerTest, SharedWaitingPoolsAreReusedAndMoved) {
  Engine::SceneObject* parent = Engine::SceneObject::Create("Canvas", &TestScene());
  ObjectPooler* first = MakeObjectPooler("Coins", 2, true);
  auto* second = first->GetSceneObject().AddComponent<ObjectPooler>();
  second->GameObjectToPool = first->GameObjectToPool;
  second->m_MutualizeWaitingPools = true;
  second->m_PoolParent = parent;
  second->PoolSize = 3;
  second->FillObjectPool();
  EXPECT_EQ(second->WaitingPool(), first->WaitingPool());
  EXPECT_EQ(second->WaitingPool()->Parent(), parent);
  ASSERT_EQ(second->PooledGameObjects().size(), 3u);
  EXPECT_EQ(second->PooledGameObjects()[0], first->PooledGameObjects()[0]);
  EXPECT_EQ(second->PooledGameObjects()[2]->Name(), "BulletImpact-2");
}

TEST_F(ObjectPoolerTest, WithoutATemplateItWarnsAtEachAttemptAndHandsOutNothing) {
  auto* pooler = Engine::SceneObject::Create("Rewards", &TestScene())->AddComponent<ObjectPooler>();
  pooler->FillObjectPool();
  EXPECT_EQ(pooler->WaitingPool(), nullptr);
  EXPECT_EQ(pooler->GetPooledGameObject(), nullptr);
  EXPECT_EQ(pooler->GetPooledGameObject(), nullptr);
  EXPECT_EQ(m_Log.Count("The Rewards ObjectPooler doesn't have any GameObjectToPool defined."), 2u);
}

}  // namespace
