/*
 * Moves a quality level up or down from a ring buffer of recent frame costs. Frame() adds a
 * sample, drops expired ones, times how long a majority has been over or roomy, and calls StepTo()
 * once a stretch is long enough, trying the way down first. Times given to Frame() must not run
 * backwards, since expiry and stretches are measured against earlier ones.
 */
#include "engine/render/QualityStepper.h"

#include <algorithm>

namespace Orvane::Engine {

QualityStepper::QualityStepper(QualityLevel start, const Settings& settings)
    : m_Settings(settings), m_Level(start), m_UpAfterNow(settings.m_UpAfter) {}

void QualityStepper::StepTo(QualityLevel level, double now) {
  // Taken before the samples are dropped below, as the median of an empty buffer is 0.
  m_StepMedian = RecentMedian();
  m_Level = level;
  m_LevelSince = now;
  m_OverSince = m_RoomySince = -1.0;
  // The frames drawn at the old level say nothing about the new one.
  m_First = m_Count = 0;
}

QualityStepper::Step QualityStepper::Frame(double now, double cost, double roomyCost) {
  if (!m_Started) m_Started = true, m_LevelSince = now;
  if (m_Count == CAPACITY) m_First = (m_First + 1) % CAPACITY, --m_Count;
  m_Samples[(m_First + m_Count++) % CAPACITY] = {now, static_cast<float>(cost), static_cast<float>(roomyCost)};
  while (m_Count > 1 && m_Samples[m_First].time < now - m_Settings.m_Window)
    m_First = (m_First + 1) % CAPACITY, --m_Count;
  // Samples are recorded while settling too, so judging starts with a window already filled.
  if (now - m_LevelSince < m_Settings.m_Settle) return Step::None;

  // A step up that held this long was right: the next one need not wait longer.
  if (m_LastStepUp && now - m_LastUp >= m_Settings.m_FailedUpWithin)
    m_LastStepUp = false, m_UpAfterNow = m_Settings.m_UpAfter;

  const double over = m_Settings.m_BudgetSeconds * m_Settings.m_Tolerance;
  const double roomy = m_Settings.m_BudgetSeconds * m_Settings.m_Headroom;
  // More than half the samples over a limit puts the median over it too, so no sorting is needed.
  // With the defaults the limits are 20 ms for over and about 11.7 ms for roomy.
  size_t overs = 0, roomies = 0;
  for (size_t i = 0; i < m_Count; ++i) {
    const Sample& s = m_Samples[(m_First + i) % CAPACITY];
    overs += s.cost > over;
    roomies += s.roomyCost < roomy;
  }
  if (2 * overs > m_Count) {
    if (m_OverSince < 0.0) m_OverSince = now;
  } else {
    m_OverSince = -1.0;
  }
  if (2 * roomies > m_Count) {
    if (m_RoomySince < 0.0) m_RoomySince = now;
  } else {
    m_RoomySince = -1.0;
  }

  if (m_OverSince >= 0.0 && now - m_OverSince >= m_Settings.m_DownAfter && m_Level > LOWEST_QUALITY) {
    // Repeated failures make the wait 20, 40, 80, then 160 s with the defaults, where it stays.
    if (m_LastStepUp && now - m_LastUp < m_Settings.m_FailedUpWithin)
      m_UpAfterNow = std::min(2.0 * m_UpAfterNow, m_Settings.m_MaxUpAfter);
    m_LastStepUp = false;
    StepTo(static_cast<QualityLevel>(static_cast<int32_t>(m_Level) - 1), now);
    return Step::Down;
  }
  if (m_RoomySince >= 0.0 && now - m_RoomySince >= m_UpAfterNow && m_Level < HIGHEST_QUALITY) {
    m_LastStepUp = true;
    m_LastUp = now;
    StepTo(static_cast<QualityLevel>(static_cast<int32_t>(m_Level) + 1), now);
    return Step::Up;
  }
  return Step::None;
}

double QualityStepper::RecentMedian() const {
  if (m_Count == 0) return 0.0;
  std::array<float, CAPACITY> costs;
  for (size_t i = 0; i < m_Count; ++i) costs[i] = m_Samples[(m_First + i) % CAPACITY].cost;
  // For an even count this is the upper of the two middle costs.
  const auto middle = costs.begin() + static_cast<std::ptrdiff_t>(m_Count / 2);
  std::nth_element(costs.begin(), middle, costs.begin() + static_cast<std::ptrdiff_t>(m_Count));
  return *middle;
}

}  // namespace Orvane::Engine
