/*
 * Wraps nlohmann's ordered_json, which keeps members in insertion order, behind three types.
 * JsonDocument owns a parsed tree, JsonOut owns a tree being built, and JsonNode is a plain
 * pointer into either, valid only while that tree lives and is not restructured. A node without a
 * pointer means "missing": lookups on it give another missing node and getters return false, so
 * calls can be chained without checks. Parse tests the nesting depth before the recursive parser
 * runs, and MergeMissing fills a built tree with members it lacks, optionally within a byte
 * budget.
 */
#include "engine/assets/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/FloatChars.h"

namespace Orvane::Engine {

using Value = nlohmann::ordered_json;

namespace {
// The cast checks nothing, so node must be non-null and point at a Value. Callers test m_Node
// first.
const Value& V(const void* node) { return *static_cast<const Value*>(node); }
}  // namespace

// A missing node is not null: this is true only for a JSON null that is really there.
bool JsonNode::IsNull() const { return m_Node && V(m_Node).is_null(); }
bool JsonNode::IsBool() const { return m_Node && V(m_Node).is_boolean(); }
bool JsonNode::IsNumber() const { return m_Node && V(m_Node).is_number(); }
// False for 3.0, which is stored as a float, although GetInt accepts it.
bool JsonNode::IsInteger() const { return m_Node && V(m_Node).is_number_integer(); }
bool JsonNode::IsString() const { return m_Node && V(m_Node).is_string(); }
bool JsonNode::IsObject() const { return m_Node && V(m_Node).is_object(); }
bool JsonNode::IsArray() const { return m_Node && V(m_Node).is_array(); }

const char* JsonNode::TypeName() const {
  if (!m_Node) return "missing";
  return V(m_Node).type_name();
}

bool JsonNode::GetBool(bool& out) const {
  if (!IsBool()) return false;
  out = V(m_Node).get<bool>();
  return true;
}

// out is written only on success, as in the other getters; the codecs rely on this to keep a
// field's old value.
bool JsonNode::GetInt(int64_t& out) const {
  if (!m_Node) return false;
  const Value& v = V(m_Node);
  // Must come before the signed test: is_number_integer is also true for unsigned values, and
  // reading one above INT64_MAX as signed would wrap it to a negative.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (v.is_number_integer()) {
    out = v.get<int64_t>();
    return true;
  }
  if (v.is_number_float()) {
    // 3.0 is accepted as an integer; 3.5 is not, nor is a number past int64_t (converting 1e300
    // would be undefined).
    const double d = v.get<double>();
    // -2^63 fits and 2^63 does not, hence >= on one side and < on the other. The negation also
    // rejects NaN.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

bool JsonNode::GetDouble(double& out) const {
  if (!IsNumber()) return false;
  // Integers are converted too, and those beyond 2^53 may be rounded.
  out = V(m_Node).get<double>();
  return true;
}

bool JsonNode::GetString(std::string& out) const {
  if (!IsString()) return false;
  out = V(m_Node).get<std::string>();
  return true;
}

size_t JsonNode::Size() const {
  if (!m_Node) return 0;
  const Value& v = V(m_Node);
  // The library reports a size of 1 for a string or number; here they count as 0, so a loop over
  // Size() does nothing on them.
  return v.is_array() || v.is_object() ? v.size() : 0;
}

JsonNode JsonNode::operator[](size_t index) const {
  // The library's const operator[] does not check the index, so this has to.
  if (!IsArray() || index >= V(m_Node).size()) return JsonNode();
  return JsonNode(&V(m_Node)[index]);
}

JsonNode JsonNode::Get(std::string_view key) const {
  if (!IsObject()) return JsonNode();
  const Value& v = V(m_Node);
  auto it = v.find(key);
  return it == v.end() ? JsonNode() : JsonNode(&*it);
}

// Visits in insertion order and does nothing unless the node is an object. The visitor must not
// add or remove members of it.
void JsonNode::ForEachMember(const std::function<void(std::string_view, JsonNode)>& visit) const {
  if (!IsObject()) return;
  for (auto it = V(m_Node).begin(); it != V(m_Node).end(); ++it) visit(it.key(), JsonNode(&it.value()));
}

std::string JsonNode::Dump() const { return m_Node ? V(m_Node).dump() : std::string(); }

// The fallback also applies when the member exists but holds another type, or when this node is no
// object. NumberOr and BoolOr work the same way.
std::string JsonNode::StringOr(std::string_view key, std::string fallback) const {
  std::string out;
  return Get(key).GetString(out) ? out : fallback;
}

double JsonNode::NumberOr(std::string_view key, double fallback) const {
  double out;
  return Get(key).GetDouble(out) ? out : fallback;
}

bool JsonNode::BoolOr(std::string_view key, bool fallback) const {
  bool out;
  return Get(key).GetBool(out) ? out : fallback;
}

namespace {
// The length of the well-formed UTF-8 sequence at `at`, or 0 (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF).
size_t Utf8SequenceLength(std::string_view text, size_t at) {
  // char may be signed, so bytes are compared as unsigned; otherwise 0x80 and above would be
  // negative.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length;
  // These bounds hold for the second byte only, and the lead byte may narrow them. Later bytes use
  // the full 0x80 to 0xBF.
  unsigned char low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 9F BF would spell U+07FF, which fits in two bytes, so the second byte starts at A0. In
    // the next line, ED A0 80 would be the surrogate U+D800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // F0 8F BF BF would spell U+FFFF, which fits in three bytes; F4 90 80 80 would be U+110000,
    // past the last code point.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and this also keeps the loop below in
  // bounds.
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}
}  // namespace

// Returns how many bytes were replaced. The valid prefix is skipped first, so well-formed text is
// returned unchanged and without a copy.
size_t ReplaceInvalidUtf8(std::string& text) {
  size_t replaced = 0, at = 0;
  while (at < text.size() && Utf8SequenceLength(text, at) > 0) at += Utf8SequenceLength(text, at);
  if (at == text.size()) return 0;
  std::string fixed(text, 0, at);
  while (at < text.size()) {
    const size_t length = Utf8SequenceLength(text, at);
    if (length == 0) {
      fixed += "\xEF\xBF\xBD";
      ++replaced;
      // Moves on by one byte only, so a valid sequence right after a bad byte is kept. A
      // three-byte sequence cut after two bytes gives two replacements.
      ++at;
    } else {
      fixed.append(text, at, length);
      at += length;
    }
  }
  text = std::move(fixed);
  return replaced;
}

struct JsonDocument::Impl {
  Value root;
};

JsonDocument::JsonDocument() : m_Impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, as unique_ptr needs the full type to delete it.
JsonDocument::~JsonDocument() = default;
// The tree stays at its heap address, so nodes taken from the source remain valid. The source
// itself has no Impl afterwards, and Root must not be called on it.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

// The parser recurses once per nesting level; outside input (a save, a remote text) could
// otherwise nest deep enough to exhaust the stack.
constexpr int MAX_DEPTH = 256;

// Counts brackets outside strings and judges nothing else. Unbalanced text may take depth below
// zero, which is left for the parser to reject.
static bool NestingWithinLimit(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so that \" does not end the string and the brackets after it
      // are not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // 256 open levels pass; the 257th is refused.
      if (++depth > MAX_DEPTH) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Returns null on failure and puts the reason in error, which may be null. Library exceptions do
// not leave this function.
std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
  if (!NestingWithinLimit(text)) {
    if (error) *error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
    return nullptr;
  }
  std::unique_ptr<JsonDocument> doc(new JsonDocument());
  try {
    doc->m_Impl->root = Value::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return doc;
}

JsonNode JsonDocument::Root() const { return JsonNode(&m_Impl->root); }

struct JsonOut::Impl {
  Value value;
};

// Starts as JSON null. The other value constructors delegate here, so m_Impl exists before they
// assign.
JsonOut::JsonOut() : m_Impl(std::make_unique<Impl>()) {}
JsonOut::JsonOut(bool value) : JsonOut() { m_Impl->value = value; }
JsonOut::JsonOut(int value) : JsonOut() { m_Impl->value = value; }
JsonOut::JsonOut(int64_t value) : JsonOut() { m_Impl->value = value; }
JsonOut::JsonOut(uint64_t value) : JsonOut() { m_Impl->value = value; }
JsonOut::JsonOut(double value) : JsonOut() { m_Impl->value = value; }
// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and wins over one to std::string.
JsonOut::JsonOut(const char* value) : JsonOut() { m_Impl->value = value; }
JsonOut::JsonOut(std::string value) : JsonOut() { m_Impl->value = std::move(value); }
JsonOut::JsonOut(std::string_view value) : JsonOut() { m_Impl->value = std::string(value); }
JsonOut::~JsonOut() = default;
JsonOut::JsonOut(JsonOut&&) noexcept = default;
JsonOut& JsonOut::operator=(JsonOut&&) noexcept = default;
// Copies the whole tree, so later changes to one do not show in the other. A moved-from JsonOut
// has no Impl and cannot be copied.
JsonOut::JsonOut(const JsonOut& other) : m_Impl(std::make_unique<Impl>(*other.m_Impl)) {}
JsonOut& JsonOut::operator=(const JsonOut& other) {
  if (this != &other) m_Impl = std::make_unique<Impl>(*other.m_Impl);
  return *this;
}

JsonOut JsonOut::Object() {
  JsonOut out;
  out.m_Impl->value = Value::object();
  return out;
}

JsonOut JsonOut::Array() {
  JsonOut out;
  out.m_Impl->value = Value::array();
  return out;
}

// 0.1f widened directly would print as 0.10000000149011612. Going through the text "0.1" gives the
// double nearest 0.1, which prints as 0.1.
JsonOut JsonOut::Float(float value) {
  // The shortest text of the float, read back as a double, prints as that same short text.
  char buf[32];
  auto res = FloatChars::ToChars(buf, buf + sizeof buf, value);
  double shortest = 0.0;
  FloatChars::FromChars(buf, res.ptr, shortest);
  return JsonOut(shortest);
}

// A deep copy that outlives the node's own tree. A missing node gives null.
JsonOut JsonOut::Copy(JsonNode node) {
  JsonOut out;
  if (node.Exists()) out.m_Impl->value = V(node.m_Node);
  return out;
}

// Anything but an object is discarded and replaced by an empty one first, so Set after Push loses
// the array. An existing key keeps its position and gets the new value.
JsonOut& JsonOut::Set(std::string_view key, JsonOut value) {
  if (!m_Impl->value.is_object()) m_Impl->value = Value::object();
  m_Impl->value[std::string(key)] = std::move(value.m_Impl->value);
  return *this;
}

JsonOut& JsonOut::Push(JsonOut value) {
  if (!m_Impl->value.is_array()) m_Impl->value = Value::array();
  m_Impl->value.push_back(std::move(value.m_Impl->value));
  return *this;
}

namespace {
// Members of into win; only objects present on both sides are merged further, and arrays count as
// single values. Merging {"a":2,"b":{"y":2}} into {"a":1,"b":{"x":1}} gives
// {"a":1,"b":{"x":1,"y":2}}. from must not lie inside into, as inserting can move the members
// being walked.
void Merge(Value& into, const Value& from) {
  if (!into.is_object() || !from.is_object()) return;
  for (auto it = from.begin(); it != from.end(); ++it) {
    auto found = into.find(it.key());
    if (found == into.end())
      into[it.key()] = it.value();
    else
      Merge(found.value(), it.value());
  }
}
}  // namespace

JsonOut& JsonOut::MergeMissing(JsonNode other) {
  if (other.Exists()) Merge(m_Impl->value, V(other.m_Node));
  return *this;
}

namespace {
// A member of `from` that `into` lacks, at any depth of objects both have.
struct Missing {
  std::string path;
  // Points into the source tree, and its address later identifies the member in MergeExcept.
  const Value* value;
  // For "y":2 that is 3 for the quoted key, 2 for colon and comma and 1 for the value, 6 in all.
  size_t bytes;  // its key and value as written, with the comma
};

// Walks as Merge does but records instead of copying. A missing object is one entry with
// everything below it, so it is later kept or dropped whole.
void FindMissing(const Value& into, const Value& from, const std::string& path, std::vector<Missing>& out) {
  if (!into.is_object() || !from.is_object()) return;
  for (auto it = from.begin(); it != from.end(); ++it) {
    const std::string at = path.empty() ? it.key() : path + "." + it.key();
    auto found = into.find(it.key());
    if (found == into.end())
      out.push_back({at, &it.value(),
                     Value(it.key()).dump().size() + 2 +
                         it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size()});
    else
      FindMissing(found.value(), it.value(), at, out);
  }
}

// Merge without the members in `skip`.
void MergeExcept(Value& into, const Value& from, const std::vector<const Value*>& skip) {
  if (!into.is_object() || !from.is_object()) return;
  for (auto it = from.begin(); it != from.end(); ++it) {
    // Compares addresses, not contents, so from must be the very tree that FindMissing walked, not
    // a copy.
    if (std::find(skip.begin(), skip.end(), &it.value()) != skip.end()) continue;
    auto found = into.find(it.key());
    if (found == into.end())
      into[it.key()] = it.value();
    else
      MergeExcept(found.value(), it.value(), skip);
  }
}
}  // namespace

// Merges as much as fits in maxBytes and appends the paths left out to leftOut, if given. Only
// members from other are ever dropped: when this value alone is over the budget, it stays whole
// and nothing is added.
JsonOut& JsonOut::MergeMissing(JsonNode other, size_t maxBytes, std::vector<std::string>* leftOut) {
  if (!other.Exists()) return *this;
  std::vector<Missing> missing;
  FindMissing(m_Impl->value, V(other.m_Node), {}, missing);
  size_t total = Dump().size();
  for (const Missing& m : missing) total += m.bytes;
  if (total <= maxBytes) return MergeMissing(other);
  // The largest go first, so that as many of the others as fit are kept.
  std::stable_sort(missing.begin(), missing.end(),
                   [](const Missing& a, const Missing& b) { return a.bytes > b.bytes; });
  // Merging cannot be undone, so each attempt starts again from this copy.
  const Value original = m_Impl->value;
  std::vector<const Value*> skip;
  // Each pass drops one more of the largest. With 10 bytes of its own, missing members of 50, 30
  // and 5 and a budget of 50, the total is 95; dropping the first gives 45, so the other two are
  // merged.
  for (size_t dropped = 0; dropped <= missing.size(); ++dropped) {
    if (dropped > 0) {
      total -= missing[dropped - 1].bytes;
      skip.push_back(missing[dropped - 1].value);
    }
    // Skips the costly merge while the estimate is still too high, except on the last pass, which
    // must run to settle the result.
    if (total > maxBytes && dropped < missing.size()) continue;
    m_Impl->value = original;
    MergeExcept(m_Impl->value, V(other.m_Node), skip);
    // The estimate is checked against the real text. Once everything has been dropped, the result
    // stands whatever its size.
    if (Dump().size() <= maxBytes || dropped == missing.size()) {
      if (leftOut)
        for (size_t i = 0; i < dropped; ++i) leftOut->push_back(missing[i].path);
      break;
    }
  }
  return *this;
}

std::string JsonOut::Dump(int indent) const {
  // Invalid UTF-8 in a string is replaced rather than thrown on: a save must always write.
  return m_Impl->value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The view points into this value, so it must not be used after the JsonOut is destroyed or
// assigned to.
JsonNode JsonOut::View() const { return JsonNode(&m_Impl->value); }

}  // namespace Orvane::Engine
