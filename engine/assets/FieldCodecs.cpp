/*
 * Converts field values to and from JSON, one FieldCodec specialisation per type. Each Read parses
 * a node into its target and reports through ReadContext: a node of the wrong kind is an error and
 * leaves the target as it was, while a number out of range is clamped or dropped in favour of the
 * current value, with a warning. Scalars go through ReadWhole and ReadReal, which hold the rules
 * for overflow and limits. Vectors, array or object colours and rotations go through ReadFloats,
 * which reads each component as a float, so the field's limits apply per component.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/FloatChars.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Engine {

namespace detail {
size_t ComponentCount(SceneObject& object) { return object.Components().size(); }
// The index is not checked here, so callers must keep it below ComponentCount. The pointer does
// not pass ownership.
Component* ComponentAt(SceneObject& object, size_t index) { return object.Components()[index].get(); }
const std::string& ComponentTypeName(Component& component) { return component.TypeName(); }

// A null target is written as JSON null. A component is identified by its object's path plus its
// type name, so two components of one type on the same object write identical references. A target
// that is neither kind gives an empty object.
JsonOut WriteObjectRef(const Object* target) {
  if (!target) return JsonOut();
  JsonOut out = JsonOut::Object();
  if (auto* object = dynamic_cast<const SceneObject*>(target)) {
    out.Set("ref", object->Path());
  } else if (auto* component = dynamic_cast<const Component*>(target)) {
    out.Set("ref", component->GetSceneObject().Path());
    out.Set("component", component->TypeName());
  }
  return out;
}

JsonOut WriteAssetRef(const DataAsset* asset) {
  if (!asset) return JsonOut();
  JsonOut out = JsonOut::Object();
  out.Set("asset", asset->AssetName());
  return out;
}
}  // namespace detail

// Only true and false are accepted: 0, 1 or "true" is a type error, and out keeps its value.
void FieldCodec<bool>::Read(JsonNode node, bool& out, ReadContext& ctx) {
  if (!node.GetBool(out)) ctx.TypeError("a boolean", node);
}
JsonOut FieldCodec<bool>::Write(const bool& value) { return JsonOut(value); }

// NaN and infinities fail the 1e15 test, so the cast to int64_t never sees them. 100000.0 gives
// "100000" and -0.0 gives "0".
std::string NumberText(double value) {
  // Whole numbers as they would be typed (100000, not 1e+05); others in their shortest form.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return std::to_string(static_cast<int64_t>(value));
  char buffer[32];
  const auto result = FloatChars::ToChars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {
constexpr double INT64_BOUND = 9223372036854775808.0;  // 2^63: the first double past int64_t

// The bound of a range as an integer of [typeMin, typeMax].
int64_t CeilBound(double bound, int64_t typeMin, int64_t typeMax) {
  // Negated so that a NaN bound also lands here and leaves this side open.
  if (!(bound > static_cast<double>(typeMin))) return typeMin;
  // For int64_t, typeMax as a double rounds up to 2^63, so >= must catch that value before the
  // cast below would overflow.
  if (bound >= static_cast<double>(typeMax)) return typeMax;
  // Rounds inward: a least value of 2.5 becomes 3, since 2 lies outside the range.
  return static_cast<int64_t>(std::ceil(bound));
}
// The mirror of CeilBound: a greatest value of 7.9 becomes 7, and a NaN bound gives typeMax.
int64_t FloorBound(double bound, int64_t typeMin, int64_t typeMax) {
  if (!(bound < static_cast<double>(typeMax))) return typeMax;
  if (bound <= static_cast<double>(typeMin)) return typeMin;
  return static_cast<int64_t>(std::floor(bound));
}

// Reads a whole number of any size: true with `exact` false when it does not fit an int64_t
// (it is then saturated).
bool ReadWhole(JsonNode node, int64_t& out, bool& exact, ReadContext& ctx) {
  exact = true;
  // GetInt also takes whole floats such as 3.0. What is left is a fraction, a number too large for
  // int64_t, or no number at all.
  if (node.GetInt(out)) return true;
  double d;
  // GetDouble must come first, as it fills d for the other tests. Infinity is let through here and
  // saturated below.
  if (!node.GetDouble(d) || std::isnan(d) || (std::isfinite(d) && d != std::trunc(d))) {
    ctx.TypeError("an integer", node);
    return false;
  }
  // Past the range of int64_t (1e300, a huge unsigned): converting would be undefined.
  exact = d > -INT64_BOUND && d < INT64_BOUND;
  // The sign of d picks the end, and ReadIntegerNumber relies on it to tell too small from too
  // large: 1e300 becomes the greatest int64_t, -1e300 the least.
  out = d > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  if (exact) out = static_cast<int64_t>(d);
  return true;
}

// Clamps a double into [lo, hi], warning with the value written in the file.
double Clamp(JsonNode node, double value, double lo, double hi, ReadContext& ctx) {
  // A NaN would pass both comparisons, so ReadReal has to reject it before calling.
  if (value < lo) {
    ctx.Warning(node.Dump() + " is below the least allowed value " + NumberText(lo) + "; " + NumberText(lo) +
                " is used instead");
    return lo;
  }
  if (value > hi) {
    ctx.Warning(node.Dump() + " is above the most allowed value " + NumberText(hi) + "; " + NumberText(hi) +
                " is used instead");
    return hi;
  }
  return value;
}

// Reads a floating number of a type whose largest finite value is `typeMax`.
bool ReadReal(JsonNode node, double typeMax, double current, double& out, ReadContext& ctx) {
  double d;
  if (!node.GetDouble(d)) {
    ctx.TypeError("a number", node);
    return false;
  }
  const FieldLimits& limits = ctx.Limits();
  // The type's own range, narrowed by the field's limits where it has them.
  double lo = -typeMax, hi = typeMax;
  if (limits.hasRange) lo = std::max(lo, limits.min), hi = std::min(hi, limits.max);
  // Without a range there is no sensible end to clamp to, so a number past the type keeps the
  // current value. For a float, 1e39 is dropped here, but with a range of 0 to 10 it goes on to
  // Clamp and becomes 10. Both cases return true, since out holds a usable value.
  if (std::isnan(d) || (!limits.hasRange && !(std::fabs(d) <= typeMax))) {
    ctx.Warning(node.Dump() + " is not a number this field can hold; " + NumberText(current) + " is kept");
    out = current;
    return true;
  }
  out = Clamp(node, d, lo, hi, ctx);
  return true;
}
}  // namespace

// Returns false only after ReadWhole has reported a type error, and out is then untouched. Limits
// of 0.5 to 10.2 become 1 to 10, so 0 is stored as 1 and 11 as 10, each with a warning.
bool ReadIntegerNumber(JsonNode node, int64_t typeMin, int64_t typeMax, int64_t& out, ReadContext& ctx) {
  int64_t value;
  bool exact;
  if (!ReadWhole(node, value, exact, ctx)) return false;
  const FieldLimits& limits = ctx.Limits();
  int64_t lo = typeMin, hi = typeMax;
  if (limits.hasRange) {
    lo = std::max(lo, CeilBound(limits.min, typeMin, typeMax));
    hi = std::min(hi, FloorBound(limits.max, typeMin, typeMax));
  }
  // For int64_t a saturated value equals the type's own bound and would pass the comparison, so
  // exact is tested as well to make sure the warning is given.
  if (value < lo || (!exact && value < 0)) {
    ctx.Warning(node.Dump() + " is below the least allowed value " + std::to_string(lo) + "; " + std::to_string(lo) +
                " is used instead");
    value = lo;
  } else if (value > hi || !exact) {
    ctx.Warning(node.Dump() + " is above the most allowed value " + std::to_string(hi) + "; " + std::to_string(hi) +
                " is used instead");
    value = hi;
  }
  out = value;
  return true;
}

// Accepts a name or a number. Unlike ReadIntegerNumber it does not clamp: a number or name that is
// not listed keeps current with a warning, and the result still counts as read. Only a node of the
// wrong kind returns false.
bool ReadEnumNumber(JsonNode node, int64_t typeMin, int64_t typeMax, int64_t current, int64_t& out, ReadContext& ctx) {
  const FieldLimits& limits = ctx.Limits();
  // Names are tried only when the limits carry some. Otherwise a string falls through to ReadWhole
  // and is reported as a type error.
  if (std::string name; !limits.names.empty() && node.GetString(name)) {
    for (size_t i = 0; i < limits.names.size(); ++i)
      if (limits.names[i] == name) {
        // Names and values are paired by index, and a name past the end of values stands for its
        // own position: names A, B, C with values 5, 9 read "C" as 2.
        out = i < limits.values.size() ? limits.values[i] : static_cast<int64_t>(i);
        return true;
      }
    std::string known;
    for (const std::string& n : limits.names) known += (known.empty() ? "" : ", ") + n;
    ctx.Warning("\"" + name + "\" names no value of this enumeration (" + known + "); " + std::to_string(current) +
                " is kept");
    out = current;
    return true;
  }
  int64_t value;
  bool exact;
  if (!ReadWhole(node, value, exact, ctx)) return false;
  // A saturated number is refused even when it happens to equal a bound of the type. The value
  // list and the range, where present, must both agree as well.
  bool exists = exact && value >= typeMin && value <= typeMax;
  if (exists && !limits.values.empty())
    exists = std::find(limits.values.begin(), limits.values.end(), value) != limits.values.end();
  if (exists && limits.hasRange)
    exists = static_cast<double>(value) >= limits.min && static_cast<double>(value) <= limits.max;
  if (!exists) {
    ctx.Warning(node.Dump() + " is not a value of this enumeration; " + std::to_string(current) + " is kept");
    value = current;
  }
  out = value;
  return true;
}

// ReadReal is given the largest finite float, so a number such as 1e39 is clamped or replaced by
// current before the narrowing cast.
bool ReadFloatNumber(JsonNode node, float current, float& out, ReadContext& ctx) {
  double value;
  if (!ReadReal(node, std::numeric_limits<float>::max(), current, value, ctx)) return false;
  out = static_cast<float>(value);
  return true;
}

bool ReadDoubleNumber(JsonNode node, double current, double& out, ReadContext& ctx) {
  return ReadReal(node, std::numeric_limits<double>::max(), current, out, ctx);
}

// The whole int32_t range is applied while the number is still 64 bits wide, so the cast loses
// nothing: 3000000000 is stored as 2147483647 when the field has no tighter limit.
void FieldCodec<int32_t>::Read(JsonNode node, int32_t& out, ReadContext& ctx) {
  int64_t value;
  if (ReadIntegerNumber(node, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), value, ctx))
    out = static_cast<int32_t>(value);
}
JsonOut FieldCodec<int32_t>::Write(const int32_t& value) { return JsonOut(static_cast<int64_t>(value)); }

void FieldCodec<int64_t>::Read(JsonNode node, int64_t& out, ReadContext& ctx) {
  int64_t value;
  if (ReadIntegerNumber(node, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value, ctx))
    out = value;
}
JsonOut FieldCodec<int64_t>::Write(const int64_t& value) { return JsonOut(value); }

// out serves as both current value and target. That works because current is passed by value.
void FieldCodec<float>::Read(JsonNode node, float& out, ReadContext& ctx) { ReadFloatNumber(node, out, out, ctx); }
// JsonOut::Float keeps the short text: 0.1f is written as 0.1, not 0.10000000149011612.
JsonOut FieldCodec<float>::Write(const float& value) { return JsonOut::Float(value); }

void FieldCodec<double>::Read(JsonNode node, double& out, ReadContext& ctx) { ReadDoubleNumber(node, out, out, ctx); }
JsonOut FieldCodec<double>::Write(const double& value) { return JsonOut(value); }

void FieldCodec<std::string>::Read(JsonNode node, std::string& out, ReadContext& ctx) {
  if (!node.GetString(out)) ctx.TypeError("a string", node);
}
JsonOut FieldCodec<std::string>::Write(const std::string& value) { return JsonOut(value); }

namespace {
// Reads [a, b, ...] or {"x": a, "y": b, ...} into `count` floats, each under the field's limits.
bool ReadFloats(JsonNode node, float* out, int count, const char* const* keys, ReadContext& ctx, bool allowShorter) {
  // Work is done on a copy of the current values, so a failure halfway leaves out intact and an
  // object may name only some components: {"y": 5} over (1, 2, 3) gives (1, 5, 3).
  float values[4] = {out[0], count > 1 ? out[1] : 0, count > 2 ? out[2] : 0, count > 3 ? out[3] : 0};
  if (node.IsArray()) {
    const size_t n = node.Size();
    // An empty array is refused even when allowShorter is set. With a shorter array, the
    // components it does not reach keep their current values.
    if (n > static_cast<size_t>(count) || (!allowShorter && n != static_cast<size_t>(count)) || n == 0) {
      ctx.Error("expected an array of " + std::to_string(count) + " numbers");
      return false;
    }
    for (size_t i = 0; i < n; ++i)
      if (!ReadFloatNumber(node[i], values[i], values[i], ctx)) return false;
  } else if (node.IsObject()) {
    for (int i = 0; i < count; ++i) {
      // A key that is absent is skipped, and keys outside the list are ignored.
      JsonNode member = node.Get(keys[i]);
      if (member.Exists() && !ReadFloatNumber(member, values[i], values[i], ctx)) return false;
    }
  } else {
    ctx.TypeError("an array of numbers or an object", node);
    return false;
  }
  // For ordered fields the first two components are a lower and an upper limit. Equal values pass;
  // a reversed pair is dropped whole, and false tells the caller to change nothing.
  if (ctx.Limits().ordered && count >= 2 && values[0] > values[1]) {
    ctx.Warning("the lower limit " + NumberText(values[0]) + " is above the upper limit " + NumberText(values[1]) +
                "; (" + NumberText(out[0]) + ", " + NumberText(out[1]) + ") is kept");
    return false;
  }
  for (int i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

// Writes the object form with named keys, which ReadFloats accepts just as it does an array.
JsonOut WriteFloats(const float* values, int count, const char* const* keys) {
  JsonOut out = JsonOut::Object();
  for (int i = 0; i < count; ++i) out.Set(keys[i], JsonOut::Float(values[i]));
  return out;
}

// The position of a key is the index of its component, so the order must match the float arrays
// passed along with it.
const char* const XYZW[] = {"x", "y", "z", "w"};
const char* const RGBA[] = {"r", "g", "b", "a"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// ReadFloats walks on from &out.x, so the components must lie next to each other in declaration
// order. The same holds for Vector3 and Vector4 below; Color and Quaternion copy into an array
// instead.
void FieldCodec<Vector2>::Read(JsonNode node, Vector2& out, ReadContext& ctx) {
  ReadFloats(node, &out.x, 2, XYZW, ctx, false);
}
JsonOut FieldCodec<Vector2>::Write(const Vector2& value) { return WriteFloats(&value.x, 2, XYZW); }

void FieldCodec<Vector3>::Read(JsonNode node, Vector3& out, ReadContext& ctx) {
  ReadFloats(node, &out.x, 3, XYZW, ctx, false);
}
JsonOut FieldCodec<Vector3>::Write(const Vector3& value) { return WriteFloats(&value.x, 3, XYZW); }

void FieldCodec<Vector4>::Read(JsonNode node, Vector4& out, ReadContext& ctx) {
  ReadFloats(node, &out.x, 4, XYZW, ctx, false);
}
JsonOut FieldCodec<Vector4>::Write(const Vector4& value) { return WriteFloats(&value.x, 4, XYZW); }

void FieldCodec<Color>::Read(JsonNode node, Color& out, ReadContext& ctx) {
  std::string hex;
  if (node.GetString(hex)) {
    // "#RRGGBB" or "#RRGGBBAA"
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // The leading # has been removed by now and is optional, so "FF8000" is read too.
    if (hex.size() != 6 && hex.size() != 8) return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
      channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return;
  }
  float values[4] = {out.r, out.g, out.b, out.a};
  // An array of three is opaque, whatever alpha the field had. An object without "a" keeps the
  // current alpha.
  if (node.IsArray() && node.Size() == 3) values[3] = 1.0f;
  if (ReadFloats(node, values, 4, RGBA, ctx, true)) out = Color(values[0], values[1], values[2], values[3]);
}
JsonOut FieldCodec<Color>::Write(const Color& value) {
  const float values[4] = {value.r, value.g, value.b, value.a};
  return WriteFloats(values, 4, RGBA);
}

void FieldCodec<Quaternion>::Read(JsonNode node, Quaternion& out, ReadContext& ctx) {
  // Three numbers are Euler angles in degrees; four (or x, y, z, w) a quaternion.
  if (node.IsArray() && node.Size() == 3) {
    Vector3 euler(0.0f);
    if (ReadFloats(node, &euler.x, 3, XYZW, ctx, false)) out = Math::Euler(euler);
    return;
  }
  float q[4] = {out.x, out.y, out.z, out.w};
  // An object without "w" is read as angles too. They start from zero, not from the current
  // rotation, so {"y": 90} leaves x and z at 0.
  if (node.IsObject() && !node.Has("w")) {
    Vector3 euler(0.0f);
    if (ReadFloats(node, &euler.x, 3, XYZW, ctx, false)) out = Math::Euler(euler);
    return;
  }
  // With "w" present, any of x, y, z left out keeps its current value. The result is normalised
  // below.
  if (!ReadFloats(node, q, 4, XYZW, ctx, false)) return;
  // The length in double: components near the float range would overflow it.
  const double length = std::sqrt(static_cast<double>(q[0]) * q[0] + static_cast<double>(q[1]) * q[1] +
                                  static_cast<double>(q[2]) * q[2] + static_cast<double>(q[3]) * q[3]);
  // Dividing by a length this close to zero would give a meaningless direction or NaN.
  if (length < 1e-6) return ctx.Error("a rotation quaternion cannot be zero");
  // The constructor takes w first, while q is in x, y, z, w order. [0, 0, 0, 2] has length 2 and
  // becomes w = 1 with the rest 0.
  out = Quaternion(static_cast<float>(q[3] / length), static_cast<float>(q[0] / length),
                   static_cast<float>(q[1] / length), static_cast<float>(q[2] / length));
}
// "w" must be written, or Read would take the object for Euler angles.
JsonOut FieldCodec<Quaternion>::Write(const Quaternion& value) {
  const float q[4] = {value.x, value.y, value.z, value.w};
  return WriteFloats(q, 4, XYZW);
}

void FieldCodec<LayerMask>::Read(JsonNode node, LayerMask& out, ReadContext& ctx) {
  int64_t mask;
  if (node.GetInt(mask)) {
    // Checked while still 64 bits wide, as the cast to uint32_t would silently drop higher bits.
    if (mask < 0 || mask > 0xFFFFFFFFll) return ctx.Error("a layer mask must fit 32 bits");
    out = LayerMask(static_cast<uint32_t>(mask));
    return;
  }
  if (!node.IsArray()) return ctx.TypeError("a layer mask (a number or a list of layer names)", node);
  // Bits are gathered apart from out, so an unknown name leaves the field unchanged. An empty list
  // gives an empty mask.
  uint32_t bits = 0;
  for (size_t i = 0; i < node.Size(); ++i) {
    std::string name;
    if (!node[i].GetString(name)) return ctx.TypeError("a layer name", node[i]);
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) return ctx.Error("no layer named \"" + name + "\"");
    // Layers 0 and 3 give 1 | 8 = 9, and a repeated name changes nothing. The shift is defined
    // only for layers below 32.
    bits |= 1u << layer;
  }
  out = LayerMask(bits);
}
JsonOut FieldCodec<LayerMask>::Write(const LayerMask& value) { return JsonOut(static_cast<int64_t>(value.m_Mask)); }

}  // namespace Orvane::Engine
