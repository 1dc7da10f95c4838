#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/physics/TemplatePool.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Managers::TemplatePool;

namespace {

class TemplatePoolTest : public Testing::GameFixture {
 protected:
  static Engine::TemplateRef Template(const char* name) {
    Engine::TemplateRef ref;
    ref.m_Template = Engine::TemplateLibrary::Get().Find(name);
    return ref;
  }
};

// Two copies made ahead, three taken in turn: a third Take builds one more (it allocates), a
// third TakeWaiting gives nothing and builds nothing. Either way a copy given back waits again
// and is the next one handed out, switched on where it is asked for.
TEST_F(TemplatePoolTest, ADryPoolBuildsOnlyWhenAskedTo) {
  for (const bool build : {true, false}) {
    SCOPED_TRACE(build ? "Take" : "TakeWaiting");
    Engine::SceneObject* container = Engine::SceneObject::Create(build ? "Build" : "Wait", &TestScene());
    TemplatePool pool;
    pool.Fill(Template("Bullet"), 2, *container);
    Frames(1);
    ASSERT_EQ(pool.WaitingCount(), 2u);
    const auto take = [&](float x) {
      const Engine::Vector3 at(x, 0, 0);
      return build ? pool.Take(at, Engine::Quaternion(1, 0, 0, 0))
                   : pool.TakeWaiting(at, Engine::Quaternion(1, 0, 0, 0));
    };
    Engine::SceneObject* first = take(1);
    Engine::SceneObject* second = take(2);
    ASSERT_TRUE(first && second && first != second);
    Engine::SceneObject* third = take(3);
    EXPECT_EQ(third != nullptr, build);
    EXPECT_EQ(pool.Count(), build ? 3u : 2u);
    EXPECT_EQ(pool.WaitingCount(), 0u);
    pool.Return(*second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(take(4), second);
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->GetTransform().Position(), Engine::Vector3(4, 0, 0));
  }
}

}  // namespace
