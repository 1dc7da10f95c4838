/*
 * Describes a world text label's fields to the schema, brings loaded values into range, and keeps
 * the label's raw pointer in RenderRegistry's list from OnEnable() to OnDisable(), which is where
 * AllEnabled() finds it.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/render/RenderRegistry.h"

namespace Orvane::Engine {

void TextLabel::Describe(Schema<TextLabel>& s) {
  s.Field("m_Text", &TextLabel::m_Text);
  s.Field("m_FontSize", &TextLabel::m_FontSize).Min(0);
  s.Field("m_Color", &TextLabel::m_Color);
  s.Field("m_Alignment", &TextLabel::m_Alignment);
  s.Field("m_Bold", &TextLabel::m_Bold);
  s.Field("m_OutlineWidth", &TextLabel::m_OutlineWidth).Range(0, 0.1, 0.005);
  s.Field("m_OutlineColor", &TextLabel::m_OutlineColor);
  s.Field("m_FaceCamera", &TextLabel::m_FaceCamera);
  s.Field("m_OnTop", &TextLabel::m_OnTop);
  s.Field("m_Fade", &TextLabel::m_Fade).Range(0, 1, 0.05);
}

// A bad alignment is reported as an error and replaced by centre, so later code still gets a valid
// enum value. The numeric fields are clamped without a report: a fade of 1.5 becomes 1.
void TextLabel::OnValidate(LoadIssues& issues) {
  if (m_Alignment < TextAlignment::Left || m_Alignment > TextAlignment::Right) {
    issues.Error("m_Alignment", "must be 0 (left), 1 (centre) or 2 (right)");
    m_Alignment = TextAlignment::Center;
  }
  m_FontSize = std::max(0.0f, m_FontSize);
  m_OutlineWidth = std::clamp(m_OutlineWidth, 0.0f, 0.1f);
  m_Fade = std::clamp(m_Fade, 0.0f, 1.0f);
}

void TextLabel::OnEnable() { RenderRegistry::Of(*this).m_TextLabels.push_back(this); }
void TextLabel::OnDisable() { std::erase(RenderRegistry::Of(*this).m_TextLabels, this); }

void TextLabel::SetText(std::string text) { m_Text = std::move(text); }

const std::vector<TextLabel*>& TextLabel::AllEnabled() { return RenderRegistry::Current().m_TextLabels; }

}  // namespace Orvane::Engine
