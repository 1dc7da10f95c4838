#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Orvane::Engine {

// A set of layers as a bit mask (1 << layer), written in data as a number or a list of names.
struct LayerMask {
  uint32_t m_Mask = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t mask) : m_Mask(mask) {}
  constexpr operator uint32_t() const { return m_Mask; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (m_Mask & (1u << layer)); }
};

// The 32 named object layers. Physics filters and casts select layers by mask (1 << layer). The
// names are the current runtime's (read with its physics settings); a runtime starts with the
// built-in ones.
class Layers {
 public:
  static constexpr int COUNT = 32;
  // Index of the layer named `name`, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  // Restores the built-in names only: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI".
  static void Reset();
  // Mask of the named layers; unknown names add nothing.
  static uint32_t Mask(std::initializer_list<std::string_view> names);
};

}  // namespace Orvane::Engine
