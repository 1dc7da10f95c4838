#pragma once

#include <string_view>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "engine/render/NamedValues.h"

namespace Orvane::Engine {

// Per-renderer values that override its material's: a tint or a fill percent for one object
// without a material of its own. "_BaseColor" and "_Percent" keep the renderer in its
// material's instanced draw; any other override draws it with the renderers whose overrides
// are the same.
struct MaterialPropertyBlock {
  NamedValues<Color> m_Colors;
  NamedValues<float> m_Floats;

  static void Describe(Schema<MaterialPropertyBlock>& s);
  bool Empty() const { return m_Colors.Empty() && m_Floats.Empty(); }
  void Clear() {
    m_Colors.m_Items.clear();
    m_Floats.m_Items.clear();
  }
  friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;
};

}  // namespace Orvane::Engine
