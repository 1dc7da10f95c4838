#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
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

// Two copies made ahead, three taken in turn: what the third take gets depends on what the
// pool does when dry. Building allocates; taking back the oldest hands out the first copy again
// (switched off and on, back where it is asked for); giving nothing leaves the two out.
TEST_F(TemplatePoolTest, ADryPoolBuildsReusesItsOldestOrGivesNothing) {
  struct Case {
    const char* name;
    TemplatePool::WhenDry whenDry;
    size_t countAfter;
    bool third, thirdIsFirst;
  };
  const Case cases[] = {
      {"build", TemplatePool::WhenDry::Build, 3, true, false},
      {"reuse the oldest", TemplatePool::WhenDry::ReuseOldest, 2, true, true},
      {"give nothing", TemplatePool::WhenDry::GiveNothing, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::SceneObject* container = Engine::SceneObject::Create(c.name, &TestScene());
    TemplatePool pool;
    pool.Fill(Template("Bullet"), 2, *container);
    pool.SetWhenDry(c.whenDry);
    Frames(1);
    ASSERT_EQ(pool.WaitingCount(), 2u);
    Engine::SceneObject* first = pool.Take({1, 0, 0}, Engine::Quaternion(1, 0, 0, 0));
    Frames(1);
    Engine::SceneObject* second = pool.Take({2, 0, 0}, Engine::Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(first && second && first != second);
    Engine::SceneObject* third = pool.Take({3, 0, 0}, Engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(third != nullptr, c.third);
    EXPECT_EQ(third == first, c.thirdIsFirst);
    EXPECT_EQ(pool.Count(), c.countAfter);
    EXPECT_EQ(pool.WaitingCount(), 0u);
    if (third) {
      EXPECT_TRUE(third->ActiveInHierarchy());
      EXPECT_EQ(third->GetTransform().Position(), Engine::Vector3(3, 0, 0));
    }
    EXPECT_TRUE(second->ActiveInHierarchy());
    EXPECT_EQ(second->GetTransform().Position(), Engine::Vector3(2, 0, 0));
    // A copy given back waits again, and the next take gets it whatever the pool does when dry.
    pool.Return(*second);
    EXPECT_EQ(pool.Take({4, 0, 0}, Engine::Quaternion(1, 0, 0, 0)), second);
  }
}

}  // namespace
