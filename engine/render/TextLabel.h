#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/TextTarget.h"
#include "engine/render/Font.h"

namespace Orvane::Engine {

// Text standing in the world (a gate's "+5", a score over a head), centred on its object.
// Facing the camera it turns to the viewer and stays upright; fixed, it lies in the object's xy
// plane and reads correctly from the object's -z side (a sign facing the oncoming runner).
// The object's scale scales it. Drawn after opaque objects, hidden behind what stands in front
// unless it is drawn on top.
class TextLabel : public Component, public TextTarget {
 public:
  bool IsOnlyDrawn() const override { return true; }
  std::string m_Text;
  // Height of one line of text, in world units.
  float m_FontSize = 1.0f;
  Color m_Color = Color::White();
  TextAlignment m_Alignment = TextAlignment::Center;
  // DejaVu Sans Bold instead of DejaVu Sans.
  bool m_Bold = false;
  // Outline thickness as a fraction of the line height (0.05 is a clear rim); 0 for none.
  float m_OutlineWidth = 0.0f;
  Color m_OutlineColor = Color::Black();
  bool m_FaceCamera = true;
  // Drawn over everything its camera shows of the scene (a name that must stay readable over a
  // crowd), after the other labels.
  bool m_OnTop = false;
  // Multiplies the alpha of its colours (a FadeGroup's fade); 0 draws nothing.
  float m_Fade = 1.0f;

  static void Describe(Schema<TextLabel>& s);
  void OnValidate(LoadIssues& issues) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::string& Text() const override { return m_Text; }
  void SetText(std::string text) override;

  // Every enabled label on an active object of the current runtime, in the order they were
  // enabled (RenderRegistry).
  static const std::vector<TextLabel*>& AllEnabled();
};

}  // namespace Orvane::Engine
