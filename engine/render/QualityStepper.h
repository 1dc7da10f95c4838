#pragma once

#include <array>
#include <cstdint>

#include "engine/render/RenderQuality.h"

namespace Orvane::Engine {

// The automatic quality level: one level down when frames have taken longer than their budget
// for a while, one level up after a long stretch of frames well within it.
//
// Frames are judged by the median of the last m_Window seconds, so a single slow frame (a scene
// loading, a hitch) moves nothing. "Over" is that median above the budget times m_Tolerance;
// "roomy" is it below the budget times m_Headroom. A level goes down once frames have been over
// for m_DownAfter seconds straight, and up once they have been roomy for the current up-wait.
// A step up that is followed by a step down within m_FailedUpWithin seconds doubles the
// up-wait (up to m_MaxUpAfter), so a level that cannot hold is not tried over and over; a
// level kept that long brings the wait back to m_UpAfter. The first m_Settle seconds after a
// step, while the renderer remakes its targets, are not judged. Plain logic on the times it is
// given: no clock of its own.
class QualityStepper {
 public:
  struct Settings {
    double m_BudgetSeconds = 1.0 / 60.0;
    double m_Tolerance = 1.2;
    double m_Headroom = 0.7;
    double m_Window = 0.5;
    double m_DownAfter = 2.0;
    double m_UpAfter = 20.0;
    double m_MaxUpAfter = 160.0;
    double m_FailedUpWithin = 30.0;
    double m_Settle = 0.5;
  };
  enum class Step : int32_t { None = 0, Down = 1, Up = 2 };

  QualityStepper(QualityLevel start, const Settings& settings);
  // Judges one frame that ended at `now` (seconds, any origin) after taking `cost` seconds,
  // and `roomyCost` seconds of it to count toward stepping up (the same, or less when a wait
  // for the display's refresh hides how much time the frame left). Returns the step taken.
  Step Frame(double now, double cost, double roomyCost);
  QualityLevel Level() const { return m_Level; }
  // The median cost of the last window, seconds, and what it was when the last step was taken.
  double RecentMedian() const;
  double StepMedian() const { return m_StepMedian; }
  double UpAfter() const { return m_UpAfterNow; }
  const Settings& GetSettings() const { return m_Settings; }
  void SetBudget(double seconds) { m_Settings.m_BudgetSeconds = seconds; }

 private:
  static constexpr size_t CAPACITY = 512;
  struct Sample {
    double time = 0.0;
    float cost = 0.0f, roomyCost = 0.0f;
  };
  void StepTo(QualityLevel level, double now);

  Settings m_Settings;
  QualityLevel m_Level;
  std::array<Sample, CAPACITY> m_Samples{};
  size_t m_First = 0, m_Count = 0;
  double m_LevelSince = -1e30;
  double m_OverSince = -1.0, m_RoomySince = -1.0;
  bool m_Started = false;
  double m_UpAfterNow;
  double m_LastUp = -1e30;
  bool m_LastStepUp = false;
  double m_StepMedian = 0.0;
};

}  // namespace Orvane::Engine
