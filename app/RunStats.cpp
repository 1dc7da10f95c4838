/*
 * Measures each pass of the frame loop and writes the run's figures as one JSON object. BeginPass
 * takes baselines for allocations, saves, quality steps and both clocks; EndFrame takes the
 * differences and files the pass under loading, saving, quality steps or steady, the first that
 * fits. Steady passes alone feed the frame times, draw calls and per-level tallies. Loading cuts
 * the steady samples into stretches, and Write turns it all into text without changing the
 * tallies. BeginPass and EndFrame must run in pairs on one thread, since processor time is counted
 * per thread.
 */
#include "app/RunStats.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/assets/OutputFile.h"
#include "engine/core/AllocationTrace.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/PersistentData.h"
#include "game/boot/GameBootstrap.h"

namespace Orvane::App {

using Engine::AllocationCounter;
using Engine::AllocationTrace;

namespace {
// Frames of room taken at the start (about eighteen minutes at 60 frames a second).
constexpr size_t RESERVED_FRAMES = 1 << 16;
// Levels and frames a level of play takes room for at the start.
constexpr size_t RESERVED_LEVELS = 64;
constexpr size_t RESERVED_LEVEL_FRAMES = 1 << 13;

// Picks the value at index fraction * size, capped at the last: of 4 values 0.5 gives index 2, of
// 10 values 0.99 gives index 9. The values are taken by copy because nth_element reorders them,
// while m_FrameCpuMilliseconds must stay in time order for m_StretchStart to index it.
double Percentile(std::vector<float> values, double fraction) {
  if (values.empty()) return 0.0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

// Zero frames give 0, since dividing 0 by 0 would put a nan into the JSON.
double PerFrame(uint64_t total, int64_t frames) {
  return frames > 0 ? static_cast<double>(total) / static_cast<double>(frames) : 0.0;
}

unsigned long long Count(uint64_t n) { return static_cast<unsigned long long>(n); }

// Seconds of processor time the calling thread has used.
double ThreadCpuSeconds() {
  timespec now{};
  // Time spent asleep or waiting is not in this clock, unlike the steady_clock behind the frame
  // times.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Stretches shorter than this (a screen passed at once) say little about hitches.
constexpr int64_t STRETCH_MIN_FRAMES = 300;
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
  m_FrameCpuMilliseconds.reserve(RESERVED_FRAMES);
  m_Play.reserve(RESERVED_LEVELS);
}

// m_StretchStart is the index in m_FrameCpuMilliseconds where the current stretch begins. With
// 1000 samples and a start of 600 the 400 frames are kept as a stretch; with a start of 800 the
// 200 are too few. The start moves to 1000 either way, so no sample falls into two stretches.
void RunStats::CloseStretch() {
  const size_t frames = m_FrameCpuMilliseconds.size() - m_StretchStart;
  if (static_cast<int64_t>(frames) >= STRETCH_MIN_FRAMES) {
    const std::vector<float> stretch(m_FrameCpuMilliseconds.begin() + static_cast<std::ptrdiff_t>(m_StretchStart),
                                     m_FrameCpuMilliseconds.end());
    m_Stretches.push_back(
        {static_cast<int64_t>(frames), Percentile(stretch, 0.5), *std::max_element(stretch.begin(), stretch.end())});
  }
  m_StretchStart = m_FrameCpuMilliseconds.size();
}

// The reference holds until the next new level, as growing m_Play may move its tallies.
RunStats::PlayTally& RunStats::PlayOf(int32_t level) {
  for (PlayTally& tally : m_Play)
    if (tally.level == level) return tally;
  PlayTally& tally = m_Play.emplace_back();
  tally.level = level;
  tally.milliseconds.reserve(RESERVED_LEVEL_FRAMES);
  tally.cpuMilliseconds.reserve(RESERVED_LEVEL_FRAMES);
  return tally;
}

void RunStats::BeginPass() {
  m_LoadingAtStart = m_Scenes.HasPendingOperations();
  m_StartedUpAtStart = m_StartedUp;
  m_PassSaves = Engine::PersistentData::AtomicWriteCount();
  m_PassQualitySteps = m_Render ? m_Render->QualitySteps() : 0;
  // Armed just for a pass that can still turn out steady, and before the baselines below, so they
  // leave out what arming itself costs.
  if (m_Trace && m_StartedUpAtStart && !m_LoadingAtStart) AllocationTrace::Arm();
  m_PassAllocations = AllocationCounter::Now();
  m_PassCpuStart = ThreadCpuSeconds();
  // The wall clock is read last here and first in EndFrame, which keeps the bookkeeping of both
  // out of the frame time.
  m_PassStart = std::chrono::steady_clock::now();
}

void RunStats::EndFrame() {
  const auto end = std::chrono::steady_clock::now();
  const double cpuEnd = ThreadCpuSeconds();
  const Counts allocations = AllocationCounter::Now() - m_PassAllocations;
  AllocationTrace::Disarm();
  // A pass that begins or ends with a load pending counts as loading. So does one during which
  // start-up finishes, because the flag was copied at its start.
  if (m_LoadingAtStart || m_Scenes.HasPendingOperations() || !m_StartedUpAtStart) {
    m_Loading.Add(allocations);
    // Of several loading passes in a row at most the first closes a stretch; the later ones find
    // no new samples.
    if (m_FrameCpuMilliseconds.size() > m_StretchStart) CloseStretch();
    return;
  }
  // A save or a quality step leaves its pass out of the samples but does not end the stretch, so
  // one stretch can span several saves.
  if (Engine::PersistentData::AtomicWriteCount() != m_PassSaves) {
    m_Saving.Add(allocations);
    return;
  }
  if (m_Render && m_Render->QualitySteps() != m_PassQualitySteps) {
    m_QualitySteps.Add(allocations);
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
  const float milliseconds = std::chrono::duration<float, std::milli>(end - m_PassStart).count();
  const int32_t drawCalls = m_Render ? m_Render->LastFrameStats().m_DrawCalls : 0;
  const int32_t stateChanges = m_Render ? m_Render->LastFrameStats().m_StateChanges : 0;
  m_DrawCalls += drawCalls;
  m_StateChanges += stateChanges;
  m_FrameMilliseconds.push_back(milliseconds);
  const auto cpuMilliseconds = static_cast<float>((cpuEnd - m_PassCpuStart) * 1000.0);
  // A level of 0 means none is in play: such a frame counts in the run's totals but in no level's
  // tally.
  if (const int32_t level = Boot::GameBootstrap::LevelInPlay()) {
    PlayTally& play = PlayOf(level);
    ++play.frames;
    play.drawCalls += drawCalls;
    play.stateChanges += stateChanges;
    play.worstDrawCalls = std::max(play.worstDrawCalls, drawCalls);
    play.worstStateChanges = std::max(play.worstStateChanges, stateChanges);
    play.milliseconds.push_back(milliseconds);
    play.cpuMilliseconds.push_back(cpuMilliseconds);
  }
  m_FrameCpuMilliseconds.push_back(cpuMilliseconds);
}

namespace {
// printf into a string that grows as it needs.
template <class... Args>
void Append(std::string& out, const char* format, Args... args) {
  char buffer[512];
  // snprintf returns the length it wanted, which can exceed the buffer: for 600 the copy stops at
  // the 511 characters written. Each piece handed to Append has to stay within that.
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
  // This opens the heap_allocations object and the next piece closes it with its second brace, so
  // the two must stay together.
  Append(text,
         "\"heap_allocations\":{\"counted\":%s,\"steady\":{\"game_and_engine\":%llu,\"driver\":%llu,"
         "\"other_threads\":%llu,\"worst_frame\":%llu},",
         AllocationCounter::IsCounting() ? "true" : "false", Count(steady.m_Own), Count(steady.m_Driver),
         Count(steady.m_OtherThreads), Count(m_WorstSteadyFrame));
  Append(text,
         "\"loading\":{\"frames\":%lld,\"total\":%llu},\"saving\":{\"frames\":%lld,\"total\":%llu},"
         "\"quality_steps\":{\"frames\":%lld,\"total\":%llu}},",
         static_cast<long long>(m_Loading.frames), Count(m_Loading.allocations.Total()),
         static_cast<long long>(m_Saving.frames), Count(m_Saving.allocations.Total()),
         static_cast<long long>(m_QualitySteps.frames), Count(m_QualitySteps.allocations.Total()));
  // Both totals grow in steady frames alone, hence the steady count as divisor: 6000 draw calls
  // over 200 frames give 30.
  Append(text, "\"rendered\":%s,\"draw_calls_per_frame\":%.6g,\"gl_state_changes_per_frame\":%.6g,",
         m_Render ? "true" : "false", PerFrame(static_cast<uint64_t>(m_DrawCalls), m_Steady.frames),
         PerFrame(static_cast<uint64_t>(m_StateChanges), m_Steady.frames));
  Append(text, "\"frame_ms\":{\"p50\":%.4f,\"p99\":%.4f},", Percentile(m_FrameMilliseconds, 0.50),
         Percentile(m_FrameMilliseconds, 0.99));
  const auto& cpu = m_FrameCpuMilliseconds;
  Append(text, "\"frame_cpu_ms\":{\"p50\":%.4f,\"p99\":%.4f,\"max\":%.4f},\"stretches\":[", Percentile(cpu, 0.50),
         Percentile(cpu, 0.99), cpu.empty() ? 0.0 : static_cast<double>(*std::max_element(cpu.begin(), cpu.end())));
  // The stretch still open at quit counts too.
  std::vector<Stretch> stretches = m_Stretches;
  // m_StretchStart never passes the sample count, so the unsigned subtraction cannot wrap. The
  // open stretch goes into the local copy, so a second Write would not count it twice.
  if (static_cast<int64_t>(cpu.size() - m_StretchStart) >= STRETCH_MIN_FRAMES) {
    const std::vector<float> open(cpu.begin() + static_cast<std::ptrdiff_t>(m_StretchStart), cpu.end());
    stretches.push_back(
        {static_cast<int64_t>(open.size()), Percentile(open, 0.5), *std::max_element(open.begin(), open.end())});
  }
  for (size_t i = 0; i < stretches.size(); ++i)
    Append(text, "%s{\"frames\":%lld,\"cpu_p50_ms\":%.4f,\"cpu_max_ms\":%.4f}", i ? "," : "",
           static_cast<long long>(stretches[i].frames), stretches[i].medianMs, stretches[i].worstMs);
  text += "],\"play\":[";
  // Levels come out in the order of their first steady frame, not by number.
  for (size_t i = 0; i < m_Play.size(); ++i) {
    const PlayTally& play = m_Play[i];
    Append(text,
           "%s{\"level\":%d,\"frames\":%lld,\"draw_calls\":{\"mean\":%.6g,\"worst\":%d},"
           "\"gl_state_changes\":{\"mean\":%.6g,\"worst\":%d},\"frame_ms\":{\"p50\":%.4f,\"p99\":%.4f},"
           "\"frame_cpu_ms\":{\"p50\":%.4f,\"max\":%.4f}}",
           i ? "," : "", play.level, static_cast<long long>(play.frames),
           PerFrame(static_cast<uint64_t>(play.drawCalls), play.frames), play.worstDrawCalls,
           PerFrame(static_cast<uint64_t>(play.stateChanges), play.frames), play.worstStateChanges,
           Percentile(play.milliseconds, 0.50), Percentile(play.milliseconds, 0.99),
           Percentile(play.cpuMilliseconds, 0.50),
           play.cpuMilliseconds.empty()
               ? 0.0
               : static_cast<double>(*std::max_element(play.cpuMilliseconds.begin(), play.cpuMilliseconds.end())));
  }
  text += "]}\n";
  // Through a temporary file of its own beside the place, made as the save's is (exclusively,
  // never through a link) and renamed, so a reader never sees half a file.
  std::string reason;
  // error is set on failure alone, with the reason Replace gave.
  if (Engine::OutputFile::Replace(path, text, reason)) return true;
  error = "the statistics were not written: " + reason;
  return false;
}

}  // namespace Orvane::App
