#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

template <class T>
class Schema;
class SceneObject;
class Component;
class DataAsset;

// A type that declares its fields with `static void Describe(Schema<T>&)`.
template <class T>
concept Describable = requires(Schema<T>& s) {
  T::Describe(s);
};

enum class FieldKind {
  Bool,
  Int,
  Int64,
  Float,
  Double,
  String,
  Enum,
  Vector2,
  Vector3,
  Vector4,
  Color,
  Quaternion,
  ObjectRef,
  AssetRef,
  TemplateRef,
  Record,
  List,
  Curve,
  Gradient,
  Other
};

// How one C++ type is read from and written to JSON. Specialised per type; a field of a type
// without a codec does not compile.
template <class F, class Enable = void>
struct FieldCodec;

#define ORVANE_DECLARE_CODEC(TYPE, KIND_VALUE)                    \
  template <>                                                     \
  struct FieldCodec<TYPE> {                                       \
    static constexpr FieldKind KIND = FieldKind::KIND_VALUE;      \
    static void Read(JsonNode node, TYPE& out, ReadContext& ctx); \
    static JsonOut Write(const TYPE& value);                      \
  };

ORVANE_DECLARE_CODEC(bool, Bool)
ORVANE_DECLARE_CODEC(int32_t, Int)
ORVANE_DECLARE_CODEC(int64_t, Int64)
ORVANE_DECLARE_CODEC(float, Float)
ORVANE_DECLARE_CODEC(double, Double)
ORVANE_DECLARE_CODEC(std::string, String)
ORVANE_DECLARE_CODEC(Vector2, Vector2)
ORVANE_DECLARE_CODEC(Vector3, Vector3)
ORVANE_DECLARE_CODEC(Vector4, Vector4)
ORVANE_DECLARE_CODEC(Color, Color)
ORVANE_DECLARE_CODEC(Quaternion, Quaternion)
ORVANE_DECLARE_CODEC(LayerMask, Int64)
#undef ORVANE_DECLARE_CODEC

// The number readers every codec of a number goes through: each checks the JSON value against
// its type and the limits of the field being read (ReadContext::Limits()) and gives the value
// to store. A value the field cannot take is replaced, with one warning naming it and the value
// used instead: clamped into the range (and into the type: no conversion is ever undefined), or,
// for a float that is not finite or past its type with no range declared, the field's `current`
// value. False, with the error reported, when the JSON value is not a number of the right kind
// (a fraction for an integer).
bool ReadIntegerNumber(JsonNode node, int64_t typeMin, int64_t typeMax, int64_t& out, ReadContext& ctx);
bool ReadFloatNumber(JsonNode node, float current, float& out, ReadContext& ctx);
bool ReadDoubleNumber(JsonNode node, double current, double& out, ReadContext& ctx);
// An enumeration value: one of the field's declared values (or within its range, and always
// within the underlying type); another keeps `current`, with a warning.
bool ReadEnumNumber(JsonNode node, int64_t typeMin, int64_t typeMax, int64_t current, int64_t& out, ReadContext& ctx);
// The shortest text of a number, for messages.
std::string NumberText(double value);

namespace detail {
template <class U>
constexpr int64_t TypeMin() {
  return static_cast<int64_t>(std::numeric_limits<U>::min());
}
template <class U>
constexpr int64_t TypeMax() {
  if constexpr (std::numeric_limits<U>::digits >= 63) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(std::numeric_limits<U>::max());
}
}  // namespace detail

// Enumerations are written as their integer values.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr FieldKind KIND = FieldKind::Enum;
  static void Read(JsonNode node, E& out, ReadContext& ctx) {
    using U = std::underlying_type_t<E>;
    int64_t value;
    if (ReadEnumNumber(node, detail::TypeMin<U>(), detail::TypeMax<U>(), static_cast<int64_t>(out), value, ctx))
      out = static_cast<E>(static_cast<U>(value));
  }
  static JsonOut Write(const E& value) { return JsonOut(static_cast<int64_t>(value)); }
};

template <class F>
struct FieldCodec<std::vector<F>> {
  static constexpr FieldKind KIND = FieldKind::List;
  static void Read(JsonNode node, std::vector<F>& out, ReadContext& ctx) {
    if (!node.IsArray()) return ctx.TypeError("an array", node);
    size_t count = node.Size();
    if (const size_t most = ctx.Limits().maxCount; count > most) {
      ctx.Warning("has " + std::to_string(count) + " elements, more than the " + std::to_string(most) +
                  " allowed; the first " + std::to_string(most) + " are kept");
      count = most;
    }
    const std::string field = ctx.FieldPath();
    // Elements may be referred to by deferred references, so the storage is sized once.
    out.clear();
    out.resize(count);
    // Keeping defaults (a save), an element that cannot be read is left out and the rest kept.
    std::vector<bool> unread;
    for (size_t i = 0; i < count; ++i) {
      ctx.SetFieldPath(field + "[" + std::to_string(i) + "]");
      const size_t mark = ctx.HeldErrors();
      FieldCodec<F>::Read(node[i], out[i], ctx);
      if (ctx.HeldErrors() > mark) {
        ctx.Warning(ShortText(node[i].Dump()) + " cannot be read (" + ctx.TakeHeldErrors(mark) +
                    "); the element is left out");
        unread.resize(count);
        unread[i] = true;
      }
    }
    ctx.SetFieldPath(field);
    if (!unread.empty()) {
      size_t kept = 0;
      for (size_t i = 0; i < count; ++i)
        if (!unread[i]) {
          if (kept != i) out[kept] = std::move(out[i]);
          ++kept;
        }
      out.resize(kept);
    }
  }
  static JsonOut Write(const std::vector<F>& values) {
    JsonOut array = JsonOut::Array();
    for (const F& v : values) array.Push(FieldCodec<F>::Write(v));
    return array;
  }
};

namespace detail {
// The components of `object` in order, for the reference resolver below.
size_t ComponentCount(SceneObject& object);
Component* ComponentAt(SceneObject& object, size_t index);
// Registered type name of a component ("" when unregistered).
const std::string& ComponentTypeName(Component& component);
JsonOut WriteObjectRef(const Object* target);
JsonOut WriteAssetRef(const DataAsset* asset);
}  // namespace detail

// References to an object or component of the same file: {"ref": "Path/To/Object",
// "component": "TypeName"}; null or absent means none.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr FieldKind KIND = FieldKind::ObjectRef;
  static void Read(JsonNode node, Ref<T>& out, ReadContext& ctx) {
    out.Reset();
    if (!node.Exists() || node.IsNull()) return;
    std::string path;
    if (!node.IsObject() || !node.Get("ref").GetString(path)) return ctx.TypeError("a reference {\"ref\": path}", node);
    std::string typeName = node.StringOr("component", "");
    Ref<T>* target = &out;
    std::string field = ctx.FieldPath();
    ctx.DeferObjectRef(path, [target, typeName, field, path, &ctx](SceneObject* object) {
      if (!object) return;
      if constexpr (std::is_same_v<T, SceneObject>) {
        (void)ctx;
        *target = Ref<T>(object);
      } else {
        // The first component of type T, or with a type name given, the first one of that name.
        T* typed = nullptr;
        for (size_t i = 0, n = detail::ComponentCount(*object); i < n && !typed; ++i) {
          Component* c = detail::ComponentAt(*object, i);
          if (typeName.empty() || detail::ComponentTypeName(*c) == typeName) typed = dynamic_cast<T*>(c);
        }
        if (!typed) {
          ctx.Issues().Error(field,
                             "broken reference: \"" + path + "\" has no component " +
                                 (typeName.empty() ? std::string("of the expected type") : "\"" + typeName + "\""));
          return;
        }
        *target = Ref<T>(typed);
      }
    });
  }
  static JsonOut Write(const Ref<T>& value) { return detail::WriteObjectRef(value.Get()); }
};

// Data assets live for the whole game, so fields hold them by pointer: {"asset": "Name"}.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static constexpr FieldKind KIND = FieldKind::AssetRef;
  static void Read(JsonNode node, T*& out, ReadContext& ctx) {
    out = nullptr;
    if (!node.Exists() || node.IsNull()) return;
    std::string name;
    if (!node.IsObject() || !node.Get("asset").GetString(name))
      return ctx.TypeError("an asset reference {\"asset\": name}", node);
    DataAsset* asset = ctx.FindAsset(name);
    if (!asset) return ctx.Error("broken reference: no data asset named \"" + name + "\"");
    out = dynamic_cast<T*>(asset);
    if (!out) ctx.Error("broken reference: data asset \"" + name + "\" is not of the expected type");
  }
  static JsonOut Write(T* const& value) { return detail::WriteAssetRef(value); }
};

}  // namespace Orvane::Engine
