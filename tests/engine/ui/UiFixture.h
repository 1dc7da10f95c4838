#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiRegistry.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// A headless runtime with input, the interface's types, the shipped sprites and a portrait
// screen of the reference size; scenes from tests/fixtures/ui.
class UiFixture : public EngineFixture {
 protected:
  UiFixture() : EngineFixture(std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "ui") {
    Engine::RegisterUiComponents();
    m_Runtime->AddSystem(&m_Input);
    Engine::Screen::Set(1080, 1920, 400.0f);
    Engine::UiRegistry::Current().Sprites().SetFolder(std::filesystem::path(ORVANE_TEST_ASSETS_DIR) / "sprites");
  }
  ~UiFixture() override { Engine::Screen::Reset(); }

  // A screen canvas (root of the test scene) scaled against 1080 x 1920, matching `match`.
  Engine::Canvas* MakeCanvas(float match = 0.0f, const char* name = "Canvas") {
    Engine::SceneObject* object = Engine::SceneObject::Create(name, &TestScene());
    auto* canvas = object->AddComponent<Engine::Canvas>();
    object->AddComponent<Engine::CanvasScaler>()->m_MatchWidthOrHeight = match;
    return canvas;
  }
  // A child with a rect transform: anchors, anchored position, size delta, pivot.
  static Engine::RectTransform* Child(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 anchorMin,
                                      Engine::Vector2 anchorMax, Engine::Vector2 position, Engine::Vector2 size,
                                      Engine::Vector2 pivot = {0.5f, 0.5f}) {
    Engine::SceneObject* object = parent.CreateChild(name);
    auto* rt = object->AddComponent<Engine::RectTransform>();
    rt->m_AnchorMin = anchorMin;
    rt->m_AnchorMax = anchorMax;
    rt->m_AnchoredPosition = position;
    rt->m_SizeDelta = size;
    rt->m_Pivot = pivot;
    return rt;
  }
  static Engine::RectTransform* Child(Engine::Component& parent, const std::string& name, Engine::Vector2 anchorMin,
                                      Engine::Vector2 anchorMax, Engine::Vector2 position, Engine::Vector2 size,
                                      Engine::Vector2 pivot = {0.5f, 0.5f}) {
    return Child(parent.GetSceneObject(), name, anchorMin, anchorMax, position, size, pivot);
  }
  // The screen-pixel box a rect transform covers (its world corners through its canvas).
  static Engine::Rect ScreenBox(Engine::RectTransform& rt) {
    Engine::Vector3 corners[4];
    rt.GetWorldCorners(corners);
    Engine::Canvas* canvas = rt.FindInParents<Engine::Canvas>(true)->RootCanvas();
    Engine::Rect box{Engine::Vector2(1e30f), Engine::Vector2(-1e30f)};
    for (const auto& c : corners) {
      const Engine::Vector2 p(canvas->WorldToTarget() * Engine::Vector4(c, 1.0f));
      box.m_Min = glm::min(box.m_Min, p);
      box.m_Max = glm::max(box.m_Max, p);
    }
    return box;
  }

  Engine::InputSystem m_Input;
};

}  // namespace Orvane::Testing
