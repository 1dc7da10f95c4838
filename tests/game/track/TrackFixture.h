#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/assets/Json.h"
#include "engine/assets/ObjectTreeBuilder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/data/IncrementalManager.h"
#include "game/shooting/Bullet.h"
#include "tests/game/support/GameFixture.h"

namespace Orvane::Testing {

// Track objects built from scene JSON in the test scene, bullets to hit them with, and the
// upgrade values that set the health of hit-count objects.
class TrackFixture : public GameFixture {
 protected:
  TrackFixture() { Engine::SceneObject::Create("Managers", &TestScene())->AddComponent<Managers::EventManager>(); }

  // Builds the objects of a JSON array as a scene file would (hooks included); returns the load
  // errors, one per line, or the empty string when it loaded.
  std::string Load(const std::string& objects) {
    auto doc = Engine::JsonDocument::Parse(objects);
    if (!doc) return "not JSON";
    Engine::LoadIssues issues;
    Engine::ObjectTreeBuilder builder(TestScene(), issues, "test.json");
    for (size_t i = 0; i < doc->Root().Size(); ++i) builder.Build(doc->Root()[i], nullptr);
    if (!builder.Finish()) return issues.Summary();
    builder.RunHooks();
    return {};
  }

  // `text` with each $NAME of `values` replaced (scene JSON written once, named per case).
  static std::string Fill(std::string text, std::initializer_list<std::pair<std::string, std::string>> values) {
    for (const auto& [key, value] : values)
      for (size_t at = text.find("$" + key); at != std::string::npos; at = text.find("$" + key, at + value.size()))
        text.replace(at, key.size() + 1, value);
    return text;
  }

  template <class T>
  T* Find(const char* path) {
    Engine::SceneObject* object = TestScene().Find(path);
    return object ? object->Get<T>() : nullptr;
  }

  Bullet* MakeBullet(float value) {
    auto* bullet = Engine::SceneObject::Create("Bullet", &TestScene())->AddComponent<Bullet>();
    bullet->m_Value = value;
    return bullet;
  }

  // Puts an upgrade manager in the scene whose "Damage" and "FireRate" stand at these values.
  void SetUpgrades(float damage, float fireRate) {
    for (auto [id, value] : {std::pair{"Damage", damage}, std::pair{"FireRate", fireRate}}) SetUpgrade(id, value);
  }
  // The scene's upgrade manager (made on first use) with upgrade `id` standing at `value`.
  void SetUpgrade(const char* id, float value) {
    auto* manager = IncrementalIdle::IncrementalManager::Instance();
    if (!manager)
      manager =
          Engine::SceneObject::Create("Incremental", &TestScene())->AddComponent<IncrementalIdle::IncrementalManager>();
    IncrementalIdle::IncrementalProperty* property = manager->GetProperty(id);
    ASSERT_NE(property, nullptr) << id;
    property->m_Values[static_cast<size_t>(property->m_CurrentValueIndex)].m_Value = value;
  }
};

}  // namespace Orvane::Testing
