/*
 * Checks how scenes are loaded, unloaded, looked up and made active. Asynchronous requests return
 * an operation that advances only as frames run, so tests hand it to RunUntilDone before looking
 * at the outcome; LoadSceneNow needs no frames and serves mostly as setup. Marker components in
 * the scene files write to g_Events, which shows the order in which objects come and go.
 */
#include <gtest/gtest.h>

#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {
std::vector<std::string> g_Events;

class Marker : public Component {
 public:
  // Filled from the scene file through the field in Describe, giving entries such as "first-a on".
  std::string m_Label;
  void OnEnable() override { g_Events.push_back(m_Label + " on"); }
  void OnDisable() override { g_Events.push_back(m_Label + " off"); }
  void OnDestroy() override { g_Events.push_back(m_Label + " gone"); }
  static void Describe(Schema<Marker>& s) { s.Field("m_Label", &Marker::m_Label); }
};

class SceneManagerTest : public EngineFixture {
 protected:
  SceneManagerTest() {
    g_Events.clear();
    // Registered before any load, so that scene files can name the type.
    RegisterComponent<Marker>("Marker");
  }
  SceneManager& Scenes() { return m_Runtime->Scenes(); }
  // Steps at most ten frames, so a stuck operation fails the test instead of hanging it; one
  // already done steps none. Progress is sampled after each frame.
  void RunUntilDone(const std::shared_ptr<AsyncOperation>& op, std::vector<float>* progress = nullptr) {
    for (int i = 0; i < 10 && !op->isDone; ++i) {
      Frames(1);
      if (progress) progress->push_back(op->progress);
    }
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(op->isDone);
  }
};

TEST_F(SceneManagerTest, AdditiveLoadsReportProgressAndKeepOrder) {
  auto first = Scenes().LoadSceneAsync("First");
  auto second = Scenes().LoadSceneAsync("Second");
  EXPECT_EQ(Scenes().SceneCount(), 0u);  // nothing happens before the next frame
  std::vector<float> progress;
  RunUntilDone(first, &progress);
  // At least two samples, the first below 1, prove that the load is spread over frames.
  EXPECT_GE(progress.size(), 2u);
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  RunUntilDone(second);
  ASSERT_EQ(Scenes().SceneCount(), 2u);
  EXPECT_EQ(Scenes().GetSceneAt(0)->Name(), "First");
  EXPECT_EQ(Scenes().GetSceneAt(1)->Name(), "Second");
  EXPECT_EQ(Scenes().GetActiveScene()->Name(), "First");  // the first loaded scene is active
  EXPECT_TRUE(Scenes().SetActiveScene(Scenes().GetSceneByName("Second")));
  // With no scene given, the new object lands in the active one.
  EXPECT_EQ(SceneObject::Create("New")->GetScene().Name(), "Second");
  // Events follow the order of the requests, though both were pending at once.
  EXPECT_EQ(g_Events, (std::vector<std::string>{"first-a on", "first-b on", "second on"}));
}

TEST_F(SceneManagerTest, UnloadDisablesThenDestroysAndMovesTheActiveScene) {
  Scenes().LoadSceneNow("First");
  Scenes().LoadSceneNow("Second");
  Scenes().SetActiveScene(Scenes().GetSceneByName("Second"));
  // Forgets the "on" events of loading.
  g_Events.clear();
  auto op = Scenes().UnloadSceneAsync("Second");
  RunUntilDone(op);
  EXPECT_EQ(g_Events, (std::vector<std::string>{"second off", "second gone"}));
  ASSERT_EQ(Scenes().SceneCount(), 1u);
  EXPECT_EQ(Scenes().GetActiveScene()->Name(), "First");
  // Roots leave last to first.
  g_Events.clear();
  RunUntilDone(Scenes().UnloadSceneAsync("First"));
  // One root is disabled and destroyed completely before the next is touched.
  EXPECT_EQ(g_Events, (std::vector<std::string>{"first-b off", "first-b gone", "first-a off", "first-a gone"}));
}

TEST_F(SceneManagerTest, SameSceneCanBeLoadedTwiceAndFoundByName) {
  Scenes().LoadSceneNow("Second");
  Scenes().LoadSceneNow("Second");
  EXPECT_EQ(Scenes().SceneCount(), 2u);
  // With two scenes of one name, the lookup returns the one loaded first.
  EXPECT_EQ(Scenes().GetSceneByName("Second"), Scenes().GetSceneAt(0));
  EXPECT_EQ(Scenes().GetSceneByName("Missing"), nullptr);
}

TEST_F(SceneManagerTest, UnknownOrUnsafeNamesFailWithoutTouchingFiles) {
  for (const char* name : {"Nowhere", "../scenes/First", "First/../../etc", "/etc/passwd", ""}) {
    auto op = Scenes().LoadSceneAsync(name);
    // A refused name still completes its operation, so code waiting on isDone does not wait
    // forever; `failed` tells the outcomes apart.
    RunUntilDone(op);
    EXPECT_TRUE(op->failed) << name;
  }
  EXPECT_EQ(Scenes().SceneCount(), 0u);
  EXPECT_TRUE(m_Log.Contains("no scene named"));
}

TEST_F(SceneManagerTest, UnloadingASceneThatIsNotLoadedFails) {
  // "First" is a scene other tests load, so the failure comes from its not being loaded here.
  auto op = Scenes().UnloadSceneAsync("First");
  RunUntilDone(op);
  EXPECT_TRUE(op->failed);
}

TEST_F(SceneManagerTest, SingleModeReplacesEveryScene) {
  Scenes().LoadSceneNow("First");
  Scenes().LoadSceneNow("Second");
  RunUntilDone(Scenes().LoadSceneAsync("Second", LoadSceneMode::Single));
  // The count shows that the earlier "Second" went too; the name alone would fit either copy.
  ASSERT_EQ(Scenes().SceneCount(), 1u);
  EXPECT_EQ(Scenes().GetActiveScene()->Name(), "Second");
}

}  // namespace
