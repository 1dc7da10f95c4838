/*
 * Keeps the layer names in the current runtime's state, so the same lookup can answer differently
 * once another runtime is current. Reads, renames and the reset go through Names(), whose table
 * starts out with the built-in names.
 */
#include "engine/core/Layers.h"

#include <cstdint>

#include "engine/core/Runtime.h"

namespace Orvane::Engine {

namespace {
std::array<std::string, Layers::COUNT> MakeDefaults() {
  std::array<std::string, Layers::COUNT> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}
// One runtime's names: each game reads its own settings file.
struct LayerNames {
  std::array<std::string, Layers::COUNT> m_Names = MakeDefaults();
};
std::array<std::string, Layers::COUNT>& Names() { return Runtime::CurrentState<LayerNames>().m_Names; }
const std::string EMPTY;
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them, layer 3 under the built-in names.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < COUNT; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Returning a reference needs a string that outlives the call, hence EMPTY.
  if (layer < 0 || layer >= COUNT) return EMPTY;
  return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < COUNT) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() { Names() = MakeDefaults(); }

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace Orvane::Engine
