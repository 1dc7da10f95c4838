/*
 * Gives spline tests a tolerance check for points and a fixture that builds splines in a test
 * scene. The fixture's constructor registers the spline components before a test body runs, so
 * MakeSpline can add one to a fresh object and return it with its points and closed flag set. Near
 * then compares a resulting position with the expected one.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/RegisterSplineComponents.h"
#include "engine/spline/Spline.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

inline ::testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected,
                                       float tolerance) {
  // The tolerance is a straight-line distance, not a limit per axis; a distance equal to it
  // passes, and a NaN coordinate fails.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                       << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z
                                       << ")";
}

// A runtime over tests/fixtures/spline with the spline components registered.
class SplineFixture : public EngineFixture {
 protected:
  SplineFixture() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "spline") {
    Engine::RegisterSplineComponents();
  }

  Engine::Spline* MakeSpline(std::vector<Engine::Vector3> points, bool closed = false,
                             const std::string& name = "Track") {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &TestScene());
    auto* spline = object->AddComponent<Engine::Spline>();
    spline->SetPoints(std::move(points));
    spline->SetClosed(closed);
    return spline;
  }

  // Unevenly spaced points that bend left and right: a parameter-based mapping shows here.
  static std::vector<Engine::Vector3> BentTrack() {
    // Straight-line gaps are about 4, 27.2, 24.4, 3, 40.3 and 1.
    return {{0, 0, 0}, {0, 0, 4}, {8, 0, 30}, {-6, 0, 50}, {-6, 0, 53}, {10, 0, 90}, {10, 0, 91}};
  }
};

}  // namespace Orvane::Testing
