#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {

// Settings for an object and everything below it: an alpha that multiplies every graphic's
// (fading whole panels), whether the selectables below take input, and whether its graphics
// catch pointers at all. Groups nest by multiplying and and-ing.
class CanvasGroup : public Component {
 public:
  float m_Alpha = 1.0f;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;

  static void Describe(Schema<CanvasGroup>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Orvane::Engine
