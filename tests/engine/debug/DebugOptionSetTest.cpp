/*
 * Checks how debug options convert, limit or refuse the values written to them, and how a registry
 * keeps option sets by name. The options work through getter and setter callbacks on a Values
 * struct owned by the test, so an edit shows up there. The registry belongs to the current
 * runtime, which is why its tests need the engine fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/debug/DebugOptionSet.h"
#include "engine/debug/DebugRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;

namespace {

// Values an options container reads and writes.
struct Values {
  bool on = false;
  int64_t level = 1;
  double intensity = 1.0;
  std::string color = "FFFFFF";
  int pressed = 0;
};

// The callbacks keep a reference to v, so v must outlive the returned set and whatever registry
// the set is moved into.
DebugOptionSet MakeSet(Values& v) {
  DebugOptionSet set("Probe");
  set.Integer(
         "Game", "Level", [&] { return v.level; }, [&](int64_t x) { v.level = x; })
      .Range(1, 1000);
  set.Number(
         "Light", "Intensity", [&] { return v.intensity; }, [&](double x) { v.intensity = x; })
      .Range(0, 8)
      .Step(0.1);
  set.Toggle(
      "Game", "On", [&] { return v.on; }, [&](bool x) { v.on = x; });
  set.ColorText(
      "Light", "Color", [&] { return v.color; }, [&](const std::string& x) { v.color = x; });
  set.Action("Game", "Press", [&] { ++v.pressed; });
  return set;
}

TEST(DebugOptionSetTest, EditsFitTheOptionsKindAndRange) {
  Values v;
  const DebugOptionSet set = MakeSet(v);
  struct Case {
    const char* label;
    DebugValue value;
    bool accepted;
    DebugValue stored;
  };
  // The rows run in order on the same Values, so a refused edit expects what an earlier row left:
  // text for Level still finds the 8 that 7.5 rounded to.
  const Case cases[] = {
      {"Level", int64_t{42}, true, int64_t{42}},
      {"Level", int64_t{5000}, true, int64_t{1000}},  // held to the range
      {"Level", 0.6, true, int64_t{1}},               // a number rounds, then the range
      {"Level", 7.5, true, int64_t{8}},
      {"Level", std::string("3"), false, int64_t{8}},  // no text for a number
      {"Intensity", 2.25, true, 2.25},
      {"Intensity", int64_t{20}, true, 8.0},
      {"Intensity", -1.0, true, 0.0},
      {"On", true, true, true},
      {"On", int64_t{0}, false, true},
      {"Color", std::string("27A4F2"), true, std::string("27A4F2")},
      {"Missing", int64_t{1}, false, int64_t{0}},
      {"Press", int64_t{1}, false, int64_t{0}},  // an action takes no value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set.Set(c.label, c.value), c.accepted) << c.label;
    // "Missing" has no option and "Press" holds no value, so their stored column is not compared.
    if (set.Find(c.label) && set.Find(c.label)->m_Kind != DebugOption::Kind::Action)
      EXPECT_EQ(*set.Get(c.label), c.stored) << c.label;
  }
  EXPECT_TRUE(set.Invoke("Press"));
  EXPECT_FALSE(set.Invoke("Level"));
  EXPECT_EQ(v.pressed, 1);
  // Each category is listed once, although the options alternate between the two.
  EXPECT_EQ(set.Categories(), (std::vector<std::string>{"Game", "Light"}));
  EXPECT_EQ(set.Find("Intensity")->m_Step, 0.1);
  EXPECT_TRUE(set.Find("Level")->HasRange());
  EXPECT_FALSE(set.Find("Color")->HasRange());
}

class DebugRegistryTest : public Orvane::Testing::EngineFixture {};

TEST_F(DebugRegistryTest, ARegistrationOfTheSameNameTakesThePlaceOfTheEarlierOne) {
  DebugRegistry& registry = DebugRegistry::Current();
  Values first, second;
  registry.Register(MakeSet(first));
  registry.Register(DebugOptionSet("Other"));
  // Taken after two registrations, so a later rise comes from the replacement alone.
  const uint64_t version = registry.Version();
  registry.Register(MakeSet(second));
  ASSERT_EQ(registry.Sets().size(), 2u);
  // The replacement keeps the first place, ahead of "Other".
  EXPECT_EQ(registry.Sets().front().Name(), "Probe");
  EXPECT_GT(registry.Version(), version);
  // Reaches the second struct's callbacks; the first set's are no longer used.
  registry.Find("Probe")->Set("Level", int64_t{9});
  EXPECT_EQ(second.level, 9);
  EXPECT_EQ(first.level, 1);
  registry.Unregister("Probe");
  EXPECT_EQ(registry.Find("Probe"), nullptr);
  // Each runtime has its own.
  Runtime other;
  // Constructing a runtime makes it current, so this looks at the new, empty registry.
  EXPECT_TRUE(DebugRegistry::Current().Sets().empty());
  m_Runtime->MakeCurrent();
  // "Other" is what remains after "Probe" was removed.
  EXPECT_EQ(DebugRegistry::Current().Sets().size(), 1u);
}

}  // namespace
