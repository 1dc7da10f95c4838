#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ShopItem.h"

namespace Orvane::Engine {
class MeshRenderer;
template <class T>
class Schema;
}  // namespace Orvane::Engine

namespace Orvane::RunnerGenerator {

// Dresses its object in the shop's choices for m_Slots: every mesh renderer on the object and
// below it (inactive ones too: a weapon's barrels wait hidden) draws its mesh with its vertex
// colours put through the palettes of the items in use (a colour takes the swap of the first
// slot that lists it). A soldier follows the squad's colours and the weapon skin (it holds a
// gun), a weapon model the weapon skin alone. The squad's soldiers, the soldiers a card
// recruits, the clone gate's soldiers, the weapons and the shop's preview each carry one, so a
// choice shows everywhere the moment it is made.
//
// A recoloured mesh is made once per mesh and choice in a runtime and shared by every renderer
// that shows it, so the squad still draws in one call per mesh; a mesh the palettes leave as
// they are stays the original. The choice is followed every frame by comparing one number, and
// a copy handed out again by a pool (a recruit) finds its meshes where it left them.
class SquadLook : public Engine::Component {
 public:
  using Slot = Data::ShopItem::Slot;
  using Choice = std::array<const Data::ShopItem*, Data::ShopItem::SLOT_COUNT>;

  std::vector<Slot> m_Slots{Slot::Squad, Slot::Weapon};

  static void Describe(Engine::Schema<SquadLook>& s);
  void OnEnable() override;
  void OnFrame() override;
  // Draws the current choice now.
  void Apply();
  // The items whose colours show now, by slot (null: that slot's colours as authored).
  const Choice& Shown() const { return m_Shown; }

 private:
  std::vector<Engine::Ref<Engine::MeshRenderer>> m_Renderers;
  bool m_Found = false;
  uint32_t m_AppliedVersion = 0;
  Choice m_Shown{};
};

}  // namespace Orvane::RunnerGenerator
