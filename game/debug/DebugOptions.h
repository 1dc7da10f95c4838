#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace Orvane::Engine {
class DebugOptionSet;
}

namespace Orvane {

// The record of a property-changed notification of the component model: the property's name.
struct PropertyChangedEventArgs {
  std::string PropertyName;
};

// The options testers tune a running game with, listed by the debug panel: a level to jump to,
// the coin total, and the look of the level (its main light, ambient light, fog, vertical fog and
// sky). Setting an option applies it to the scene at once, logs "[DebugPanel] <label> value
// changed to <value>" and raises the change notifications; the stored values start at the
// defaults below and are not applied until changed, so the panel shows them and not the scene's.
// Nothing of it is saved. One per game (per runtime).
class DebugOptions {
 public:
  static constexpr const char* TAG = "DebugPanel";
  // The name of the container in the panel.
  static constexpr const char* CONTAINER = "DebugOptions";

  // The current game's options.
  static DebugOptions& Current();
  // Hands Current() to the debug panel's registry (once the first scene has loaded); again
  // after a restart of the game, it takes the place of the earlier registration.
  static void OnStartup();
  // The container the panel lists: every option and action, by category.
  Engine::DebugOptionSet Options();

  int32_t CurrentLevel() const { return m_CurrentLevel; }
  void SetCurrentLevel(int32_t value);
  uint32_t CoinAmount() const { return m_CoinAmount; }
  void SetCoinAmount(uint32_t value);
  const std::string& LightColor() const { return m_LightColor; }
  void SetLightColor(const std::string& value);
  float LightIntensity() const { return m_LightIntensity; }
  void SetLightIntensity(float value);
  const std::string& AmbientLight() const { return m_AmbientLight; }
  void SetAmbientLight(const std::string& value);
  bool FogActive() const { return m_FogActive; }
  void SetFogActive(bool value);
  const std::string& FogColor() const { return m_FogColor; }
  void SetFogColor(const std::string& value);
  float FogStart() const { return m_FogStart; }
  void SetFogStart(float value);
  float FogEnd() const { return m_FogEnd; }
  void SetFogEnd(float value);
  bool VeticalFogActive() const { return m_VeticalFogActive; }
  void SetVeticalFogActive(bool value);
  const std::string& VerticalFogColor() const { return m_VerticalFogColor; }
  void SetVerticalFogColor(const std::string& value);
  float VerticalFogDensity() const { return m_VerticalFogDensity; }
  void SetVerticalFogDensity(float value);
  float VerticalFogPosY() const { return m_VerticalFogPosY; }
  void SetVerticalFogPosY(float value);
  const std::string& SkyBoxColor_1() const { return m_SkyBoxColor_1; }
  void SetSkyBoxColor_1(const std::string& value);
  const std::string& SkyBoxColor_2() const { return m_SkyBoxColor_2; }
  void SetSkyBoxColor_2(const std::string& value);
  float SkyBoxIntensity() const { return m_SkyBoxIntensity; }
  void SetSkyBoxIntensity(float value);
  float SkyBoxSaturation() const { return m_SkyBoxSaturation; }
  void SetSkyBoxSaturation(float value);

  // The performance manager restarts the game at level CurrentLevel.
  void LoadLevel();
  // A fresh player record, saved at once.
  void ResetPlayerData();
  void SavePlayerData();

  // (sender, label) after each change.
  Engine::Signal<DebugOptions&, const std::string&> PropertyChanged;
  // The component model's form: (sender, a record of the label).
  Engine::Signal<DebugOptions&, const PropertyChangedEventArgs&> ComponentPropertyChanged;

  // Raises both notifications, each only when it has listeners.
  void OnPropertyChanged(const std::string& propertyName);
  // An HTML colour code after a "#" is put in front ("FFF4D6" is #FFF4D6): a code that cannot be
  // read gives opaque black, which is applied all the same.
  static Engine::Color ParseColor(std::string_view code);

 private:
  // The log line and the notifications of a change.
  void OnValueChanged(const std::string& label, const std::string& newValue);
  // A setter's last steps, once its effect is applied: the change report, then the value stored.
  template <class T>
  void Report(const std::string& label, T& stored, const T& value);

  int32_t m_CurrentLevel = 1;
  uint32_t m_CoinAmount = 0;
  std::string m_LightColor = "FFF4D6";
  float m_LightIntensity = 1.0f;
  std::string m_AmbientLight = "C8C8C8";
  bool m_FogActive = true;
  std::string m_FogColor = "27A4F2";
  float m_FogStart = 30.0f;
  float m_FogEnd = 70.0f;
  bool m_VeticalFogActive = true;
  std::string m_VerticalFogColor = "27A4F2";
  float m_VerticalFogDensity = 0.05f;
  float m_VerticalFogPosY = 0.0f;
  std::string m_SkyBoxColor_1 = "27A4F2";
  std::string m_SkyBoxColor_2 = "27A4F2";
  float m_SkyBoxIntensity = 1.0f;
  float m_SkyBoxSaturation = 1.0f;
};

}  // namespace Orvane
