#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/services/Analytics.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/support/GameFixture.h"

namespace Orvane::Testing {

// The game's assets and types on a portrait phone screen, with helpers to press interface
// elements as a finger does and to read the analytics reports.
class GameUiFixture : public GameFixture {
 protected:
  GameUiFixture() { Engine::Screen::Set(1080, 1920, 400.0f); }

  // A tap at the centre of `rect` as drawn, run through the input queue.
  void TapOn(Engine::RectTransform& rect) {
    Engine::InputInjector::Tap(Engine::PointerRouter::LocalToScreen(rect));
    Frames(3);
  }
  // The "kind" of every analytics report so far, in order (named events by their name).
  std::vector<std::string> Reports() const {
    std::vector<std::string> kinds;
    std::ifstream in(m_DataDir / Engine::Analytics::FileName());
    for (std::string line; std::getline(in, line);) {
      const size_t at = line.find("\"kind\":");
      if (at == std::string::npos) continue;
      const size_t open = line.find('"', at + 7), close = line.find('"', open + 1);
      std::string kind = line.substr(open + 1, close - open - 1);
      const size_t name = line.find("\"name\":");
      if (name != std::string::npos) {
        const size_t o = line.find('"', name + 7), c = line.find('"', o + 1);
        kind = line.substr(o + 1, c - o - 1);
      }
      kinds.push_back(kind);
    }
    return kinds;
  }
};

}  // namespace Orvane::Testing
