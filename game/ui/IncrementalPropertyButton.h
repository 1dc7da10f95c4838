#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"

namespace Orvane {

// A stand-in upgrade button until the full one replaces it (same name, same m_PropertyId): on
// a click it buys the next step of its upgrade through the incremental manager and reports
// "upgrade_<id>"; it keeps its CoreButton interactable only while the next step is affordable,
// and writes "LVL n" and the price (or "MAX") into its children named "Level" and "Price".
class IncrementalPropertyButton : public Engine::Component {
 public:
  std::string m_PropertyId;

  static void Describe(Engine::Schema<IncrementalPropertyButton>& s);
  void OnStart() override;
  void OnFrame() override;
  void OnClick();

  // The state shown: 0 affordable, 1 too expensive, 2 maxed out (-1 before the first refresh or
  // for an unknown id).
  int32_t ShownState() const { return m_ShownState; }

 private:
  void Refresh(bool force);

  int64_t m_ShownCoins = -1;
  int32_t m_ShownStep = -1;
  int32_t m_ShownState = -1;
  bool m_Warned = false;
};

}  // namespace Orvane
