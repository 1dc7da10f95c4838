#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/Schema.h"
#include "game/core/SingletonDataAsset.h"

namespace Orvane::Core::Data {

// A single data asset holding a list of other data assets of type I, found by asset name.
template <class T, class I>
class Database : public Utilities::SingletonDataAsset<T> {
 public:
  std::vector<I*> m_Items;

  // The first item whose asset name equals `name` exactly; null when none does.
  I* GetItem(std::string_view name) const {
    for (I* item : m_Items)
      if (item && item->AssetName() == name) return item;
    return nullptr;
  }

  static void Describe(Engine::Schema<T>& s) { s.Field("m_Items", &Database::m_Items); }
};

}  // namespace Orvane::Core::Data
