#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/data/IncrementalManager.h"
#include "game/shooting/Bullet.h"
#include "tests/game/support/GameFixture.h"

namespace Orvane::Testing {

// Track objects built from scene JSON in the test scene (the game fixture's Load), bullets to
// hit them with, and the upgrade values that set the health of hit-count objects.
class TrackFixture : public GameFixture {
 protected:
  TrackFixture() { Engine::SceneObject::Create("Managers", &TestScene())->AddComponent<Managers::EventManager>(); }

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
