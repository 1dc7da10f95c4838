#pragma once

#include <cstdint>
#include <string_view>

namespace Orvane::Engine {

// How much the renderer spends on a frame, in steps from the cheapest up.
enum class QualityLevel : int32_t { Low = 0, Medium = 1, High = 2 };

// What a quality level sets.
struct RenderQuality {
  // Share of the window's width and height the 3D picture is drawn at; it is then stretched
  // over the window, and the interface drawn over it at the window's own size.
  float m_RenderScale = 1.0f;
  // Samples per pixel of the 3D picture, for smooth edges (1 for none).
  int32_t m_Msaa = 4;
  // Share of their size at which cameras draw the pictures that materials show (a gate's
  // window onto the squad).
  float m_TextureScale = 1.0f;
  // Particles of a burst drawn, one in this many (1 for all).
  int32_t m_ParticleStride = 1;

  static RenderQuality Of(QualityLevel level);
  bool operator==(const RenderQuality&) const = default;
};

constexpr QualityLevel LOWEST_QUALITY = QualityLevel::Low;
constexpr QualityLevel HIGHEST_QUALITY = QualityLevel::High;

// "Low", "Medium", "High".
std::string_view QualityName(QualityLevel level);
// The level of a number (clamped into the levels).
QualityLevel QualityFromNumber(int32_t number);

}  // namespace Orvane::Engine
