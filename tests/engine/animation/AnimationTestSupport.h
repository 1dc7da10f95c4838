#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/IAnimatedProperties.h"
#include "engine/animation/RegisterAnimationComponents.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// Receives animation events: every call is written to a shared journal as "<name>:<op>".
class EventLog : public Engine::Component {
 public:
  std::vector<std::string>* m_Journal = nullptr;
  std::string m_Label = "log";
  int m_Shots = 0;
  void Shoot() {
    ++m_Shots;
    Write("Shoot");
  }
  void Step() { Write("Step"); }
  void Write(std::string_view op) {
    if (m_Journal) m_Journal->push_back(m_Label + ":" + std::string(op));
  }
  static void Describe(Engine::Schema<EventLog>& s) {
    s.Method("Shoot", &EventLog::Shoot);
    s.Method("Step", &EventLog::Step);
  }
};

// Takes animated floats and colours by name, refusing names outside its list.
class Glow : public Engine::Component, public Engine::IAnimatedProperties {
 public:
  float m_Intensity = 0.0f;
  Engine::Color m_Tint;
  bool SetAnimatedFloat(std::string_view name, float value) override {
    if (name != "_Intensity") return false;
    m_Intensity = value;
    return true;
  }
  bool SetAnimatedColor(std::string_view name, const Engine::Color& value) override {
    if (name != "_Tint") return false;
    m_Tint = value;
    return true;
  }
  static void Describe(Engine::Schema<Glow>&) {}
};

inline ::testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

// A runtime over tests/fixtures/animation with the animation types and the test components
// registered, and assets written as JSON text in the test.
class AnimationFixture : public EngineFixture {
 protected:
  AnimationFixture() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "animation" / "assets") {
    Engine::RegisterAnimationComponents();
    Engine::RegisterComponent<EventLog>("EventLog");
    Engine::RegisterComponent<Glow>("Glow");
  }

  // Reads an asset of type T from JSON text as the asset database would (assets it names must
  // exist already) and adds it to the database. Load problems go to `issues`, or fail the test.
  template <class T>
  T* MakeAsset(std::string name, std::string_view json, Engine::LoadIssues* issues = nullptr) {
    Engine::LoadIssues local;
    Engine::LoadIssues& out = issues ? *issues : local;
    out.SetFile(name);
    std::string error;
    auto doc = Engine::JsonDocument::Parse(json, &error);
    EXPECT_TRUE(doc) << error;
    auto asset = std::make_unique<T>();
    asset->SetAssetName(std::move(name));
    if (doc) {
      DatabaseContext ctx(out);
      Engine::SchemaOf<T>().Read(asset.get(), doc->Root(), ctx);
    }
    asset->OnValidate(out);
    if (!issues) EXPECT_FALSE(out.HasErrors()) << out.Summary();
    return static_cast<T*>(Engine::AssetDatabase::Get().Add(std::move(asset)));
  }

  // An object with an EventLog writing to m_Journal and an Animator playing `controller`.
  Engine::Animator* MakeAnimated(Engine::AnimatorController* controller, const std::string& name = "Gun") {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &TestScene());
    EventLog* log = object->AddComponent<EventLog>();
    log->m_Journal = &m_Journal;
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    return animator;
  }

  int Count(std::string_view entry) const {
    int n = 0;
    for (const auto& e : m_Journal) n += e == entry;
    return n;
  }

  std::vector<std::string> m_Journal;

 private:
  class DatabaseContext : public Engine::ReadContext {
   public:
    explicit DatabaseContext(Engine::LoadIssues& issues) : ReadContext(issues) { SetReportUnknownKeys(true); }
    Engine::DataAsset* FindAsset(std::string_view name) override { return Engine::AssetDatabase::Get().Find(name); }
  };
};

}  // namespace Orvane::Testing
