#pragma once

#include <cstdint>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Game {

// The squad's weapon controller: its shot statistics and whether the weapon is out and may fire.
class RunnerShooterController : public Engine::Component {
 public:
  // Damage, fire rate and range of the squad. Increases are unbounded; decreases stop at 1
  // (damage, range) or 0.1 (fire rate) and at 99999.
  struct ShootData {
    float m_Damage = 1.0f;
    float m_FireRate = 1.0f;
    float m_Range = 10.0f;
    int32_t m_Spread = 1;

    void IncreaseDamage(float v) { m_Damage += v; }
    void DecreaseDamage(float v);
    void SetDamage(float v) { m_Damage = v; }
    void IncreaseFireRate(float v) { m_FireRate += v; }
    void DecreaseFireRate(float v);
    void SetFireRate(float v) { m_FireRate = v; }
    void IncreaseRange(float v) { m_Range += v; }
    void DecreaseRange(float v);
    void SetRange(float v) { m_Range = v; }
    static void Describe(Engine::Schema<ShootData>& s);
  };

  Engine::Ref<Engine::SceneObject> m_Container;
  Engine::Ref<Engine::SceneObject> m_WeaponContainer;
  Engine::Ref<Engine::SceneObject> m_RangeWall;
  bool m_AllowShoot = true;
  ShootData m_ShootData;

  // Brings the weapon out (and allows shooting) unless it is out already.
  void Show();
  // Puts the weapon away (and stops shooting) unless it is away already.
  void Hide();

  static void Describe(Engine::Schema<RunnerShooterController>& s);
};

}  // namespace Orvane::Game
