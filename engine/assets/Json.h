#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

// Read-only view of one value of a parsed JSON document (scene, template, asset, save or remote
// text). Cheap to copy; valid while its document lives. A missing member reads as !Exists().
// The JSON library stays behind this file, so few translation units pay for its headers.
class JsonNode {
 public:
  JsonNode() = default;

  bool Exists() const { return m_Node != nullptr; }
  bool IsNull() const;
  bool IsBool() const;
  bool IsNumber() const;
  bool IsInteger() const;
  bool IsString() const;
  bool IsObject() const;
  bool IsArray() const;
  // "object", "array", "string", "number", "boolean", "null" or "missing", for messages.
  const char* TypeName() const;

  // Each returns false, leaving `out` alone, when the value is not of that type.
  bool GetBool(bool& out) const;
  bool GetInt(int64_t& out) const;  // integers only (no fraction)
  bool GetDouble(double& out) const;
  bool GetString(std::string& out) const;

  // Array elements and object members.
  size_t Size() const;
  JsonNode operator[](size_t index) const;
  JsonNode Get(std::string_view key) const;
  bool Has(std::string_view key) const { return Get(key).Exists(); }
  void ForEachMember(const std::function<void(std::string_view key, JsonNode value)>& visit) const;

  // Compact text of this value.
  std::string Dump() const;

  // Convenience reads with a fallback.
  std::string StringOr(std::string_view key, std::string fallback) const;
  double NumberOr(std::string_view key, double fallback) const;
  bool BoolOr(std::string_view key, bool fallback) const;

 private:
  friend class JsonDocument;
  friend class JsonOut;
  explicit JsonNode(const void* node) : m_Node(node) {}
  const void* m_Node = nullptr;
};

// Outside text (a save, a remote configuration) may hold bytes that are not UTF-8, which a JSON
// parser refuses as a whole. Each ill-formed sequence becomes U+FFFD, so the rest of the text
// can still be read; returns how many were replaced (0: `text` is unchanged).
size_t ReplaceInvalidUtf8(std::string& text);

// A parsed JSON text that owns its values.
class JsonDocument {
 public:
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  // Null on a syntax error; `error` then says where.
  static std::unique_ptr<JsonDocument> Parse(std::string_view text, std::string* error = nullptr);
  JsonNode Root() const;

 private:
  JsonDocument();
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

// A JSON value under construction, written with keys in insertion order.
class JsonOut {
 public:
  JsonOut();  // null
  JsonOut(bool value);
  JsonOut(int value);
  JsonOut(int64_t value);
  JsonOut(uint64_t value);
  JsonOut(double value);
  JsonOut(const char* value);
  JsonOut(std::string value);
  JsonOut(std::string_view value);
  ~JsonOut();
  JsonOut(JsonOut&&) noexcept;
  JsonOut& operator=(JsonOut&&) noexcept;
  JsonOut(const JsonOut&);
  JsonOut& operator=(const JsonOut&);

  static JsonOut Object();
  static JsonOut Array();
  // A 32-bit float written with the shortest decimals that read back as the same float
  // (0.1f is written 0.1, 60 is written 60.0).
  static JsonOut Float(float value);
  static JsonOut Copy(JsonNode node);

  JsonOut& Set(std::string_view key, JsonOut value);
  JsonOut& Push(JsonOut value);
  // Adds the members of the object `other` that this object lacks, after its own; members that
  // are objects on both sides are merged the same way. Nothing else changes.
  JsonOut& MergeMissing(JsonNode other);
  // The same, keeping the text within `maxBytes`: the largest of the members taken from
  // `other` are left out first, until it fits (their paths, "a.b", go to `leftOut`). What this
  // object had is always kept.
  JsonOut& MergeMissing(JsonNode other, size_t maxBytes, std::vector<std::string>* leftOut);
  // Compact text (no whitespace) when indent < 0.
  std::string Dump(int indent = -1) const;
  JsonNode View() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace Orvane::Engine
