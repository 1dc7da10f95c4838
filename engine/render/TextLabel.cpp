#include "engine/render/TextLabel.h"

#include <algorithm>

#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

std::vector<TextLabel*> TextLabel::s_Enabled;

void TextLabel::Describe(Schema<TextLabel>& s) {
  s.Field("m_Text", &TextLabel::m_Text);
  s.Field("m_FontSize", &TextLabel::m_FontSize).Min(0);
  s.Field("m_Color", &TextLabel::m_Color);
  s.Field("m_Alignment", &TextLabel::m_Alignment);
  s.Field("m_Bold", &TextLabel::m_Bold);
  s.Field("m_OutlineWidth", &TextLabel::m_OutlineWidth).Range(0, 0.1, 0.005);
  s.Field("m_OutlineColor", &TextLabel::m_OutlineColor);
  s.Field("m_FaceCamera", &TextLabel::m_FaceCamera);
}

void TextLabel::OnValidate(LoadIssues& issues) {
  if (m_Alignment < TextAlignment::Left || m_Alignment > TextAlignment::Right) {
    issues.Error("m_Alignment", "must be 0 (left), 1 (centre) or 2 (right)");
    m_Alignment = TextAlignment::Center;
  }
  m_FontSize = std::max(0.0f, m_FontSize);
  m_OutlineWidth = std::clamp(m_OutlineWidth, 0.0f, 0.1f);
}

void TextLabel::OnEnable() { s_Enabled.push_back(this); }
void TextLabel::OnDisable() { std::erase(s_Enabled, this); }

void TextLabel::SetText(std::string text) { m_Text = std::move(text); }

const std::vector<TextLabel*>& TextLabel::AllEnabled() { return s_Enabled; }

}  // namespace Orvane::Engine
