#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "game/core/TypeName.h"

namespace Orvane::Core::Utilities {

// The framework's toolbox: delayed calls and timed moves on throw-away objects, the short
// number format, list and random pickers, clamps and transform helpers.
class Utilities {
 private:
  template <class F>
  static Engine::Routine WaitThenInvoke(float delay, F callback) {
    co_await Engine::Wait::Seconds(delay);
    callback();
  }
  static Engine::RoutineHandle StartDelayedCall(Engine::Routine routine);

 public:
  enum class Axis : int32_t { x = 0, y = 1, z = 2 };

  // Calls `callback` once after `delay` seconds of scaled time, on its own scene object, so the
  // caller need not stay alive.
  static Engine::RoutineHandle DelayedCall(float delay, std::function<void()> callback);
  // The same for any callable, kept in the routine's own pooled frame: whatever it captures, the
  // call allocates nothing once the pool is warm.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, std::function<void()>>) static Engine::RoutineHandle
      DelayedCall(float delay, F callback) {
    return StartDelayedCall(WaitThenInvoke(delay, std::move(callback)));
  }

  // Short text of an amount: 999, 1K, 1.5K, 12.3M; suffixes K, M, B, T, Q.
  static std::string GetPrettyValue(int64_t _number);
  // As above, but below 1000 without decimals ("#": 12.6 → 13, 0 → "").
  static std::string GetPrettyValue(float _number);

  // Fisher–Yates with the game's random source.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i + 1 < count; ++i)
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(Engine::Random::Range(i, count))]);
  }

  template <class T>
  static const T& GetRandomItemFromList(const std::vector<T>& list) {
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  // Draws until the item differs from `_exception`; the list must hold another item.
  template <class T>
  static const T& GetRandomItemFromList(const std::vector<T>& list, const T& _exception) {
    for (;;)
      if (const T& item = GetRandomItemFromList(list); !(item == _exception)) return item;
  }
  // Draws until the item is not among `_exceptions`.
  template <class T>
  static const T& GetRandomItemFromList(const std::vector<T>& list, const std::vector<T>& _exceptions) {
    for (;;) {
      const T& item = GetRandomItemFromList(list);
      if (std::find(_exceptions.begin(), _exceptions.end(), item) == _exceptions.end()) return item;
    }
  }
  template <class T>
  static void AddIfNotExists(std::vector<T>& list, const T& _item) {
    if (std::find(list.begin(), list.end(), _item) == list.end()) list.push_back(_item);
  }
  // The item after / before the first occurrence of `_item`; T{} when absent or at the end.
  template <class T>
  static T GetNext(const std::vector<T>& list, const T& _item) {
    auto it = std::find(list.begin(), list.end(), _item);
    if (it == list.end() || it + 1 == list.end()) return T{};
    return *(it + 1);
  }
  template <class T>
  static T GetPrevious(const std::vector<T>& list, const T& _item) {
    auto it = std::find(list.begin(), list.end(), _item);
    if (it == list.end() || it == list.begin()) return T{};
    return *(it - 1);
  }

  // A run-time copy of a data asset named "<name>(Clone)"; for a missing asset an error line and
  // a new default asset of the type.
  template <class T>
  static T* Clone(const T* asset) {
    return CloneNamed<T>(asset, asset ? asset->AssetName() + "(Clone)" : std::string());
  }
  // The same with the source's name unchanged.
  template <class T>
  static T* Save(const T* asset) {
    return CloneNamed<T>(asset, asset ? asset->AssetName() : std::string());
  }

  static Engine::Vector3 Vector3Clamp(const Engine::Vector3& _pos, const Engine::Vector3& _minPos,
                                      const Engine::Vector3& _maxPos);
  // Angles in [0, 360): above 180 clamped to [min + 360, 361], otherwise to [-1, max].
  static Engine::Vector3 EulerAngleClamp(const Engine::Vector3& _pos, const Engine::Vector3& _minPos,
                                         const Engine::Vector3& _maxPos);
  static void LerpLocalPosition(Engine::Transform& target, const Engine::Vector3& _targetPos, float _t);
  static void LerpPosition(Engine::Transform& target, const Engine::Vector3& _targetPos, float _t);
  static void LerpLocalRotation(Engine::Transform& target, const Engine::Vector3& _eulerAngles, float _t);
  static void LerpRotation(Engine::Transform& target, const Engine::Vector3& _eulerAngles, float _t);
  static Engine::Vector3 RandomVector3(const Engine::Vector3& _min, const Engine::Vector3& _max);
  static float GetPercent(float _count, float _totalCount) { return _count * 100.0f / _totalCount; }
  static Engine::Vector3 EditAxis(Engine::Vector3 target, Axis _axis, float _value);
  // Sets the local scale so that the world scale becomes `globalScale`.
  static void SetGlobalSpace(Engine::Transform& transform, const Engine::Vector3& globalScale);

  // Timed moves on their own scene objects ("Move", "Local Move", "Local Scale"): linear from
  // the start value to the target over `duration` scaled seconds; the callback runs at the end.
  // The last value set is the one of the last frame before the end, not the exact target.
  static Engine::RoutineHandle DOMove(Engine::Transform& transform, Engine::Vector3 targetPos, float duration,
                                      std::function<void()> onCOmpleteAction = {});
  static Engine::RoutineHandle DOLocalMove(Engine::Transform& transform, Engine::Vector3 targetPos, float duration,
                                           std::function<void()> onCOmpleteAction = {});
  static Engine::RoutineHandle DOLocalScale(Engine::Transform& transform, Engine::Vector3 targetScale, float duration,
                                            std::function<void()> onCOmpleteAction = {});
  static Engine::RoutineHandle DOLocalScale(Engine::Transform& transform, Engine::Vector3 startScale,
                                            Engine::Vector3 targetScale, float duration,
                                            std::function<void()> onCOmpleteAction = {});

  // Milliseconds since 1970-01-01 (UTC).
  static double SystemTimeInMilliseconds();
  // Width and height of the main camera's orthographic view in world units (0 without one).
  static float WorldWidth();
  static float WorldHeight();
  // The screen against the 1080 x 1920 reference screen.
  static float XScale();
  static float YScale();

 private:
  static void LogMissingAsset(const std::string& typeName);
  template <class T>
  static T* CloneNamed(const T* asset, std::string name) {
    Engine::AssetDatabase& db = Engine::AssetDatabase::Get();
    if (!asset) {
      LogMissingAsset(FullTypeName<T>());
      return static_cast<T*>(db.Add(std::make_unique<T>()));
    }
    return static_cast<T*>(db.Clone(*asset, std::move(name)));
  }
};

}  // namespace Orvane::Core::Utilities
