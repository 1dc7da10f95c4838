#include "app/RunStats.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/assets/OutputFile.h"
#include "engine/core/AllocationTrace.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/PersistentData.h"

namespace Orvane::App {

using Engine::AllocationCounter;
using Engine::AllocationTrace;

namespace {
// Frames of room taken at the start (about eighteen minutes at 60 frames a second).
constexpr size_t RESERVED_FRAMES = 1 << 16;

double Percentile(std::vector<float> values, double fraction) {
  if (values.empty()) return 0.0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

double PerFrame(uint64_t total, int64_t frames) {
  return frames > 0 ? static_cast<double>(total) / static_cast<double>(frames) : 0.0;
}

unsigned long long Count(uint64_t n) { return static_cast<unsigned long long>(n); }
}  // namespace

void RunStats::Tally::Add(const Counts& counts) {
  ++frames;
  allocations.m_Own += counts.m_Own;
  allocations.m_Driver += counts.m_Driver;
  allocations.m_OtherThreads += counts.m_OtherThreads;
}

RunStats::RunStats(Engine::SceneManager& scenes, const Engine::RenderSystem* render)
    : m_Scenes(scenes), m_Render(render), m_Trace(AllocationTrace::Requested()) {
  m_FrameMilliseconds.reserve(RESERVED_FRAMES);
}

void RunStats::BeginPass() {
  m_LoadingAtStart = m_Scenes.HasPendingOperations();
  m_StartedUpAtStart = m_StartedUp;
  m_PassSaves = Engine::PersistentData::AtomicWriteCount();
  if (m_Trace && m_StartedUpAtStart && !m_LoadingAtStart) AllocationTrace::Arm();
  m_PassAllocations = AllocationCounter::Now();
  m_PassStart = std::chrono::steady_clock::now();
}

void RunStats::EndFrame() {
  const auto end = std::chrono::steady_clock::now();
  const Counts allocations = AllocationCounter::Now() - m_PassAllocations;
  AllocationTrace::Disarm();
  if (m_LoadingAtStart || m_Scenes.HasPendingOperations() || !m_StartedUpAtStart) {
    m_Loading.Add(allocations);
    return;
  }
  if (Engine::PersistentData::AtomicWriteCount() != m_PassSaves) {
    m_Saving.Add(allocations);
    return;
  }
  m_Steady.Add(allocations);
  if (m_Trace && AllocationTrace::Count() > 0) {
    // Printed after the frame's figures were taken and before the next frame's start.
    char what[64];
    std::snprintf(what, sizeof what, "steady frame %lld", static_cast<long long>(Engine::Time::FrameCount()));
    AllocationTrace::Print(what);
  }
  m_WorstSteadyFrame = std::max(m_WorstSteadyFrame, allocations.m_Own);
  if (m_Render) {
    m_DrawCalls += m_Render->LastFrameStats().m_DrawCalls;
    m_StateChanges += m_Render->LastFrameStats().m_StateChanges;
  }
  m_FrameMilliseconds.push_back(std::chrono::duration<float, std::milli>(end - m_PassStart).count());
}

namespace {
// printf into a string that grows as it needs.
template <class... Args>
void Append(std::string& out, const char* format, Args... args) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n > 0) out.append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}
}  // namespace

bool RunStats::Write(const std::string& path, const Engine::FrameLoop& loop, std::string& error) const {
  std::string text;
  const Counts& steady = m_Steady.allocations;
  Append(text, "{\"frames\":%lld,\"fixed_steps\":%lld,\"steady_frames\":%lld,", static_cast<long long>(loop.Frames()),
         static_cast<long long>(loop.FixedSteps()), static_cast<long long>(m_Steady.frames));
  Append(text,
         "\"heap_allocations_per_steady_frame\":%.6g,\"driver_heap_allocations_per_steady_frame\":%.6g,"
         "\"other_thread_heap_allocations_per_steady_frame\":%.6g,",
         PerFrame(steady.m_Own, m_Steady.frames), PerFrame(steady.m_Driver, m_Steady.frames),
         PerFrame(steady.m_OtherThreads, m_Steady.frames));
  Append(text,
         "\"heap_allocations\":{\"counted\":%s,\"steady\":{\"game_and_engine\":%llu,\"driver\":%llu,"
         "\"other_threads\":%llu,\"worst_frame\":%llu},",
         AllocationCounter::IsCounting() ? "true" : "false", Count(steady.m_Own), Count(steady.m_Driver),
         Count(steady.m_OtherThreads), Count(m_WorstSteadyFrame));
  Append(text, "\"loading\":{\"frames\":%lld,\"total\":%llu},\"saving\":{\"frames\":%lld,\"total\":%llu}},",
         static_cast<long long>(m_Loading.frames), Count(m_Loading.allocations.Total()),
         static_cast<long long>(m_Saving.frames), Count(m_Saving.allocations.Total()));
  Append(text, "\"rendered\":%s,\"draw_calls_per_frame\":%.6g,\"gl_state_changes_per_frame\":%.6g,",
         m_Render ? "true" : "false", PerFrame(static_cast<uint64_t>(m_DrawCalls), m_Steady.frames),
         PerFrame(static_cast<uint64_t>(m_StateChanges), m_Steady.frames));
  Append(text, "\"frame_ms\":{\"p50\":%.4f,\"p99\":%.4f}}\n", Percentile(m_FrameMilliseconds, 0.50),
         Percentile(m_FrameMilliseconds, 0.99));
  // Through a temporary file of its own beside the place, made as the save's is (exclusively,
  // never through a link) and renamed, so a reader never sees half a file.
  std::string reason;
  if (Engine::OutputFile::Replace(path, text, reason)) return true;
  error = "the statistics were not written: " + reason;
  return false;
}

}  // namespace Orvane::App
