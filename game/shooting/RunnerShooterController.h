#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventParams.h"

namespace Orvane::Engine {
class FeedbackPlayer;
}
namespace Orvane::IncrementalIdle {
struct IncrementalValue;
}

namespace Orvane::Game {

class BaseShooter;

// The squad's weapon controller, on a child of the runner: owns the shot statistics, picks the
// weapon model by the damage when evolution is on and swaps it with a short animation, keeps
// the range wall at the range, and fires the current weapon when its firing animation asks.
class RunnerShooterController : public Engine::Component {
 public:
  // Damage, fire rate and range of the squad. None goes past what play keeps up with
  // (Data::PlayableLimits): 99999 for damage and range, MAX_FIRE_RATE for the fire rate, whether
  // a gate, a pick-up, a platform or an upgrade raises them; decreases also stop at 1 (damage,
  // range) or 0.1 (fire rate). The spread stays within 1..3.
  struct ShootData {
    float m_Damage = 1.0f;
    float m_FireRate = 1.0f;
    float m_Range = 10.0f;
    int32_t m_Spread = 1;

    void IncreaseDamage(float v) { SetDamage(m_Damage + v); }
    void DecreaseDamage(float v);
    void SetDamage(float v);
    void IncreaseFireRate(float v) { SetFireRate(m_FireRate + v); }
    void DecreaseFireRate(float v);
    void SetFireRate(float v);
    void IncreaseRange(float v) { SetRange(m_Range + v); }
    void DecreaseRange(float v);
    void SetRange(float v);
    void IncreaseSpread(int32_t n);
    void DecreaseSpread(int32_t n);
    void SetSpread(int32_t n);
    static void Describe(Engine::Schema<ShootData>& s);
  };

  // One weapon stage: taken when the damage reaches m_TriggerValue.
  struct EvolveData {
    float m_TriggerValue = 1.0f;
    Engine::Ref<BaseShooter> m_Shooter;
    static void Describe(Engine::Schema<EvolveData>& s);
  };

  bool m_EvolveActive = false;
  // In ascending m_TriggerValue; the controller expects at least one entry.
  std::vector<EvolveData> m_EvolveDataList;
  // The weapon's root: whether it is active says whether the weapon is shown.
  Engine::Ref<Engine::SceneObject> m_Container;
  // Parent of every weapon model.
  Engine::Ref<Engine::SceneObject> m_WeaponContainer;
  // Carrier of the range wall, kept at z = m_Range.
  Engine::Ref<Engine::SceneObject> m_RangeWall;
  Engine::Ref<Engine::FeedbackPlayer> m_ShowFeedbacks;
  Engine::Ref<Engine::FeedbackPlayer> m_HideFeedbacks;
  Engine::Ref<Engine::FeedbackPlayer> m_ShootFeedbacks;
  Engine::Ref<Engine::FeedbackPlayer> m_ChangeWeaponFeedbacks;
  // The single gate for firing: cleared by Hide, the start of a weapon change and a knock-back,
  // set again by Show, the end of the change and the end of the knock-back.
  bool m_AllowShoot = true;
  ShootData m_ShootData;
  int32_t currentShooterIndex = 0;
  int32_t nextShooterIndex = 0;

  static void Describe(Engine::Schema<RunnerShooterController>& s);

  // Listens to "LevelSetupEnd" and to the upgrades.
  void OnEnable() override;
  void OnDisable() override;
  // Without evolution, the first stage's weapon is taken.
  void OnStart() override;
  // The evolution check, the range wall, the debug fire-rate key.
  void OnFrame() override;
  // The stages need weapons.
  void OnValidate(Engine::LoadIssues& issues) override;

  // Brings the weapon out (and allows shooting) unless it is out already.
  void Show();
  // Puts the weapon away (and stops shooting) unless it is away already.
  void Hide();
  // One shot of the current weapon, only while the game is being played, shooting is allowed
  // and there is a weapon; called by the weapon's animation trigger at each shot event. A
  // frame fires a few volleys at most, however long it is and however many events it passes.
  void Shoot();
  // Damage, fire rate and range from the upgrades "Damage", "FireRate" and "Range".
  void UpdateShotData();
  // Flies `shooter` in along an arc (0.5 s) and makes it the current stage's weapon; the weapon
  // it replaces is left off at zero scale.
  void ChangeWeapon(BaseShooter* shooter);
  // Takes the last stage whose trigger the damage has reached, when it is not the current one;
  // not while a platform's weapon flies in (it lands first, then the stage learns its skills).
  void CheckEvolve();

  // Entries at currentShooterIndex / nextShooterIndex (null with no stages).
  EvolveData* GetCurrentEvolveData();
  EvolveData* GetNextEvolveData();
  BaseShooter* GetCurrentShooter();
  BaseShooter* GetNextShooter();
  // The stage entry taken last (-1 before the first change): the "weapon" of the trace.
  int32_t CurrentStage() const { return m_CurrentEvolveData; }
  // Bullets fired since the controller started (a level's).
  int64_t BulletsFired() const { return m_BulletsFired; }
  // A weapon change is running (shooting stays off until it ends).
  bool IsChangingWeapon() const { return m_ChangeRoutine.IsRunning(); }

 private:
  Engine::Routine IE_ChangeWeapon(int32_t entry);
  Engine::Routine IE_RefreshWeapon();
  Engine::Routine IE_FlyWeapon(Engine::Ref<BaseShooter> shooter);
  // The part both changes share: weapons off, `weapon` on, feedbacks in play.
  void SwapWeaponModels(BaseShooter* weapon);
  void StartChange(Engine::Routine routine);
  void OnLevelSetupEnd(const Managers::EventParams* params);
  void OnPropertyUpgraded(const std::string& id, const IncrementalIdle::IncrementalValue& value);
  void Subscribe(bool on);

  // Positions in m_EvolveDataList of the entry taken last and of the one after it (-1: none).
  int32_t m_CurrentEvolveData = -1;
  int32_t m_NextEvolveData = -1;
  Engine::RoutineHandle m_ChangeRoutine;
  // The weapon of the flight in progress, if m_ChangeRoutine is one.
  Engine::Ref<BaseShooter> m_FlyingWeapon;
  int64_t m_BulletsFired = 0;
  // Volleys fired in the frame m_VolleyFrame (at most PlayableLimits::MAX_VOLLEYS_PER_FRAME).
  int64_t m_VolleyFrame = -1;
  int m_VolleysThisFrame = 0;
  Managers::EventParams m_ChangeParams;
};

}  // namespace Orvane::Game
