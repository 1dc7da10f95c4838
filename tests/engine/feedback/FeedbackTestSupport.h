#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/Feedback.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/RegisterFeedbackComponents.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// A feedback kind that records what the toolkit asks of it.
class ProbeFeedback : public Engine::Feedback {
 public:
  float m_Duration = 0.0f;
  // Frame of each run's start, its intensity and direction.
  std::vector<int64_t> m_RunFrames;
  std::vector<float> m_Intensities;
  bool m_LastReversed = false;
  float m_LastFinalTime = -1.0f;
  int m_Initializations = 0, m_Stops = 0, m_Resets = 0;
  // Shared log of run starts across probes, for order checks.
  std::vector<std::string>* m_Order = nullptr;

  float FeedbackDuration() const override { return ApplyTimeMultiplier(m_Duration); }

 protected:
  void CustomInitialization(Engine::SceneObject*) override { ++m_Initializations; }
  void CustomPlayFeedback(const Engine::Vector3&, float intensity) override {
    m_RunFrames.push_back(Engine::Time::FrameCount());
    m_Intensities.push_back(intensity);
    m_LastReversed = IsReversed();
    m_LastFinalTime = FinalNormalizedTime();
    if (m_Order) m_Order->push_back(m_Label);
  }
  void CustomStopFeedback(const Engine::Vector3&, float) override { ++m_Stops; }
  void CustomReset() override { ++m_Resets; }
};

// A runtime over tests/fixtures/feedback with the feedback components registered, stepping
// frames of 0.1 s so times read as frame counts.
class FeedbackFixture : public EngineFixture {
 protected:
  static constexpr float DT = 0.1f;

  FeedbackFixture() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "feedback") {
    Engine::RegisterFeedbackComponents();
  }

  // An object "Feedbacks" with a player; add feedbacks to it with AddComponent.
  Engine::FeedbackPlayer* MakePlayer(const std::string& name = "Feedbacks") {
    return Engine::SceneObject::Create(name, &TestScene())->AddComponent<Engine::FeedbackPlayer>();
  }
  ProbeFeedback* AddProbe(Engine::FeedbackPlayer* player, float duration = 0.0f, const std::string& label = "") {
    auto* probe = player->GetSceneObject().AddComponent<ProbeFeedback>();
    probe->m_Duration = duration;
    probe->m_Label = label;
    return probe;
  }
  // Seconds after `playFrame` at which each run started.
  static std::vector<float> RunTimes(const ProbeFeedback& probe, int64_t playFrame) {
    std::vector<float> times;
    for (int64_t frame : probe.m_RunFrames) times.push_back(static_cast<float>(frame - playFrame) * DT);
    return times;
  }
  void Step(int frames) { Frames(frames, DT); }
  static int64_t Now() { return Engine::Time::FrameCount(); }
};

MATCHER_P(ElementsNear, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (size_t i = 0; i < arg.size(); ++i)
    if (std::abs(arg[i] - expected[i]) > 1e-4f) return false;
  return true;
}

inline ::testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

}  // namespace Orvane::Testing
