#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ScreenProjector.h"

namespace Orvane::Engine {

class MeshRenderer;
class TextLabel;

// The renderers and text labels of an object and everything under it, faded as one: a gate
// turning see-through once the camera has to look through it. Whoever wants it faded asks every
// frame (Request, the lowest alpha asked for in a frame wins); with no request it comes back.
// The fade eases at one full change per m_FadeSeconds and reaches the renderers as "_Fade" in
// their property blocks and the labels as their m_Fade.
//
// Its parts are gathered when it is created, inactive ones included (a question mark shown
// later fades with the rest), and their meshes made then: a pooled copy switched on in play
// allocates nothing. Gather() again after adding parts in play. Disabled, it leaves its parts
// opaque.
class FadeGroup : public Component {
 public:
  // Seconds from opaque to invisible (and back); 0 changes at once.
  float m_FadeSeconds = 0.2f;

  static void Describe(Schema<FadeGroup>& s);
  void OnEnable() override;
  void OnDisable() override;
  void OnCreate() override;
  // Eases towards the lowest alpha asked for since the last frame.
  void OnFrame() override;

  // Finds the parts again (makes room for "_Fade" in their blocks, so fading allocates nothing,
  // and their meshes, which the screen boxes need).
  void Gather();
  // Asks for the group to show at most `alpha` (0 to 1) from the next frame on.
  void Request(float alpha) { m_Requested = alpha < m_Requested ? alpha : m_Requested; }
  // The alpha its parts are drawn with now.
  float Fade() const { return m_Fade; }
  // Where its active parts fall on `projector`'s camera; not visible when none does.
  ScreenProjector::Box Project(const ScreenProjector& projector) const;
  size_t RendererCount() const { return m_Renderers.size(); }

  // Every enabled group on an active object of the current runtime, in no particular order.
  static const std::vector<FadeGroup*>& AllEnabled();

 private:
  void Apply();

  std::vector<Ref<MeshRenderer>> m_Renderers;
  std::vector<Ref<TextLabel>> m_Labels;
  float m_Fade = 1.0f;
  float m_Requested = 1.0f;
  size_t m_Slot = 0;
};

}  // namespace Orvane::Engine
