/*
 * Gives input tests a running InputSystem and turns touch notifications into text such as "down 0"
 * or "gesture 0 1", so that a test can compare a whole sequence in order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputQueue.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Touch.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// A runtime with an InputSystem, and a record of the touch notifications as they are raised.
class InputFixture : public EngineFixture {
 protected:
  InputFixture() {
    m_Runtime->AddSystem(&m_Input);
    Engine::Touch::OnFingerDown().Add(
        [this](Engine::Finger& f) { m_Events.push_back("down " + std::to_string(f.m_Index)); });
    Engine::Touch::OnFingerUp().Add(
        [this](Engine::Finger& f) { m_Events.push_back("up " + std::to_string(f.m_Index)); });
    Engine::Touch::OnGesture().Add([this](const std::vector<Engine::Finger*>& fingers) {
      std::string e = "gesture";
      for (const Engine::Finger* f : fingers) e += " " + std::to_string(f->m_Index);
      m_Events.push_back(e);
      m_Gestures.push_back({});
      // Copied by value, because the live fingers change from frame to frame and a lifted one is
      // removed.
      for (const Engine::Finger* f : fingers) m_Gestures.back().push_back(*f);
    });
  }
  ~InputFixture() override {
    // The handlers capture this fixture and the lists are static, so they must be emptied here.
    // That also drops handlers a test added itself.
    Engine::Touch::OnFingerClaim().Clear();
    Engine::Touch::OnFingerDown().Clear();
    Engine::Touch::OnFingerUp().Clear();
    Engine::Touch::OnGesture().Clear();
  }
  std::vector<std::string> TakeEvents() { return std::exchange(m_Events, {}); }

  Engine::InputSystem m_Input;
  std::vector<std::string> m_Events;
  // Copies of the fingers each gesture was raised with.
  std::vector<std::vector<Engine::Finger>> m_Gestures;
};

}  // namespace Orvane::Testing
