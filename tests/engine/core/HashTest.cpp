#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Hash.h"

using namespace Orvane::Engine;

// The end state a replay checks and the recordings' folder hashes are FNV-1a: the published
// values pin it, and a hash continued part by part equals the hash of the whole.
TEST(HashTest, IsFnv1aAndContinuesAcrossParts) {
  const struct {
    std::string_view text;
    uint64_t hash;
  } cases[] = {{"", 0xcbf29ce484222325ull}, {"a", 0xaf63dc4c8601ec8cull}, {"foobar", 0x85944171f73967e8ull}};
  for (const auto& c : cases) {
    EXPECT_EQ(Fnv1a(c.text), c.hash) << c.text;
  }
  EXPECT_EQ(Fnv1a("bar", Fnv1a("foo")), Fnv1a("foobar"));
  static_assert(Fnv1a("") == FNV_OFFSET_BASIS);
}
