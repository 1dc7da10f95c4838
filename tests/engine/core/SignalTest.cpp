/*
 * Checks what a signal does when its listeners are added, removed or cleared while it is calling
 * them, and that a raise allocates no memory. Listeners record into locals captured by reference,
 * so the exact order of calls can be compared. An added listener waits for the next raise, while a
 * removed one is skipped at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AllocationCounter.h"
#include "engine/core/Signal.h"

using namespace Orvane::Engine;

namespace {

TEST(SignalTest, ListenersAddedDuringARaiseWaitForTheNext) {
  Signal<int> signal;
  std::vector<std::string> calls;
  signal.Add([&](int n) {
    calls.push_back("a" + std::to_string(n));
    // Without the guard, Raise(2) would add a further listener.
    if (n == 1) signal.Add([&](int m) { calls.push_back("late" + std::to_string(m)); });
  });
  signal.Raise(1);
  signal.Raise(2);
  const std::vector<std::string> expected = {"a1", "a2", "late2"};
  EXPECT_EQ(calls, expected);
}

TEST(SignalTest, ListenersRemovedDuringARaiseAreNotCalledAgain) {
  Signal<> signal;
  std::vector<std::string> calls;
  // Captured by reference because the ids exist only after Add returns; both are set before the
  // first raise.
  int self = 0, later = 0;
  self = signal.Add([&] {
    calls.push_back("self");
    signal.Remove(self);
    signal.Remove(later);
  });
  signal.Add([&] { calls.push_back("kept"); });
  later = signal.Add([&] { calls.push_back("later"); });
  signal.Raise();
  signal.Raise();
  const std::vector<std::string> expected = {"self", "kept", "kept"};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(signal.Empty());
}

TEST(SignalTest, NestedRaisesSettleWhenTheOutermostEnds) {
  Signal<int> signal;
  std::vector<std::string> calls;
  int first = 0;
  first = signal.Add([&](int depth) {
    calls.push_back("first" + std::to_string(depth));
    // The nested raise runs to its end in here, so second1 is recorded before second0.
    if (depth == 0) signal.Raise(1);
    if (depth == 1) signal.Remove(first);
  });
  signal.Add([&](int depth) { calls.push_back("second" + std::to_string(depth)); });
  signal.Raise(0);
  signal.Raise(2);
  // The inner raise removed the first listener: the outer one does not call it again either.
  const std::vector<std::string> expected = {"first0", "first1", "second1", "second0", "second2"};
  EXPECT_EQ(calls, expected);
}

TEST(SignalTest, ClearingDuringARaiseStopsTheRest) {
  Signal<> signal;
  int calls = 0;
  signal.Add([&] { ++calls, signal.Clear(); });
  signal.Add([&] { ++calls; });
  signal.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(signal.Empty());
  signal.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(SignalTest, RaisingAllocatesNothing) {
  ASSERT_TRUE(AllocationCounter::IsCounting());
  Signal<int> signal;
  int sum = 0;
  for (int i = 0; i < 8; ++i) signal.Add([&sum](int n) { sum += n; });
  // One raise before the count starts keeps any first-use allocation out of the measurement.
  signal.Raise(1);
  const uint64_t before = AllocationCounter::Total();
  for (int i = 0; i < 100; ++i) signal.Raise(1);
  EXPECT_EQ(AllocationCounter::Total() - before, 0u);
  // Eight listeners times 101 raises of 1, the uncounted one included.
  EXPECT_EQ(sum, 808);
}

}  // namespace
