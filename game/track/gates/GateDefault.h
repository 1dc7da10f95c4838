#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/DefaultGatePreset.h"
#include "game/data/GateType.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/TrackHint.h"
#include "game/track/gates/Gate.h"

namespace Orvane::Engine {
class MeshRenderer;
}

namespace Orvane::RunnerGenerator {

// The stat gate: a frame across the track showing a signed number that every bullet hit raises
// by m_IncreaseMultiplier. When the squad runs through it, |value| x the type's collect
// multiplier is added to the weapon's statistic of m_GateType (taken away, down to its floor,
// when the value is negative). Its look (title, colours of the number's sign) comes from
// m_Preset. It may start hidden behind a question mark that takes m_QuestionHitCount hits to
// clear, during which hits knock balls off the question-mark figure instead of raising the
// number. Its hint: a gate of its statistic, its collect value now and what each hit adds, the
// hits its lock and its question mark take first.
class GateDefault : public Gate, public ITrackHint {
 public:
  // Balls the question-mark figure is made of; each hit hides its share of them.
  static constexpr int32_t QUESTION_BALLS = 54;

  Data::GateType m_GateType = Data::GateType::Damage;
  float m_Value = 0.0f;
  float m_IncreaseMultiplier = 1.0f;
  Data::DefaultGatePreset* m_Preset = nullptr;
  // Components that show text (TextLabel); any may be left out.
  Engine::Ref<Engine::Component> m_TypeText;
  Engine::Ref<Engine::Component> m_IncreaseMultiplierText;
  Engine::Ref<Engine::Component> m_ValueText;
  // One icon per gate type, in GateType order: an open gate shows the one of its type.
  std::vector<Engine::Ref<Engine::SceneObject>> m_TypeIcons;
  // Coloured by the sign of m_IncreaseMultiplier.
  std::vector<Engine::Ref<Engine::MeshRenderer>> m_RendererTops;
  // Coloured by the sign of m_Value (the panel).
  std::vector<Engine::Ref<Engine::MeshRenderer>> m_RendererFrames;
  bool m_IsQuestionMark = false;
  int32_t m_QuestionHitCount = 0;
  // The question-mark figure; its direct children are its balls.
  Engine::Ref<Engine::SceneObject> m_QuestionMark;
  Engine::Color m_QuestionMarkColor{0.45f, 0.2f, 0.75f, 1.0f};
  // Shows the hits the question mark still takes while it stands (a label under the figure).
  Engine::Ref<Engine::Component> m_QuestionHitText;
  // The light ray of an open gate.
  Engine::Ref<Engine::SceneObject> m_Ray;
  int32_t questionBallsDeactiveCount = 0;
  std::vector<Engine::Ref<Engine::SceneObject>> questionBalls;

  // Question mark shown: the figure and its count on, the labels, ray and top bars off.
  virtual void SetQuestionMark();
  // The question mark cleared for good: the labels, ray and top bars back, texts and colours.
  virtual void RemoveQuestionMark();
  // Title, multiplier and value texts and the colours of the tops and the frames.
  virtual void UpdateGateElements();
  // "+" for a positive value; nothing otherwise (a negative number carries its own sign).
  virtual std::string GetOperation();

  // A bullet hit: the interactable's damage (a damageable module counts it), then the number
  // goes up by m_IncreaseMultiplier, or on a question-mark gate a ball share goes and the count
  // goes down (the hit that clears the mark does not raise the number).
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  // m_Value += increaseValue, redrawn (a gate multiplier zone).
  void Damage(float increaseValue);
  // m_Value += m_IncreaseMultiplier, redrawn.
  void IncreaseValue();
  // Passing: the gate's interaction, then the statistic of m_GateType on the level's runner.
  void OnInteraction(Engine::Collider& collider) override;
  // What passing does to a weapon's statistics: |value| x collect multiplier, added or (for a
  // negative value) taken away down to the statistic's floor.
  void ApplyTo(Game::RunnerShooterController::ShootData& shootData) const;
  // The change passing would make to the statistic now (negative for a negative value, before
  // the floor).
  float CollectValue() const;
  // The preset's entry for m_GateType (the preset defaults when it has none).
  const Data::DefaultGatePreset::TypeParameters& Parameters() const;
  void Hint(TrackHint& out) const override;

  // Lock, texts and colours, then the question mark.
  void OnStart() override;
  // A preset with an entry for m_GateType.
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<GateDefault>& s);

 protected:
  // A hit on the question mark: hides the next share of balls and counts down, clearing the
  // mark at zero.
  void HitQuestionMark();
  // Shows or hides the object of a component reference.
  static void ShowObjectOf(const Engine::Ref<Engine::Component>& component, bool show);
  void WriteText(const Engine::Ref<Engine::Component>& target, const std::string& text);
  void UpdateQuestionHitText();

 private:
  std::string m_Text;
};

}  // namespace Orvane::RunnerGenerator
