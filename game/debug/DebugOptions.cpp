/*
 * Applies tester settings to the running game and reports each change. A setter first puts the
 * value into effect, in the render settings, the main light, the vertical fog object or the
 * player's record, and then calls Report, which logs, notifies listeners and stores the value.
 * Options() binds the getters, setters and actions to labels and categories, and OnStartup hands
 * that container to the debug registry. Effects on the light, fog object and player are skipped
 * when their target is absent, while the option itself still changes.
 */
#include "game/debug/DebugOptions.h"

#include <functional>
#include <limits>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Schema.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugOptionSet.h"
#include "engine/debug/DebugRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/Logger.h"
#include "game/data/PlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PerformanceManager.h"

namespace Orvane {

using Engine::RenderSettings;

namespace {

// Options() names its categories through these constants, so options that share a constant carry
// exactly the same category text.
constexpr const char* GAME = "Game Settings";
constexpr const char* LIGHT = "Light Settings";
constexpr const char* FOG = "Fog Settings";
constexpr const char* VERTICAL_FOG = "Vertical Fog Settings";
constexpr const char* SKY = "SkyBox Settings";

// The level's main light: the level manager's, or the scene's sun in a scene without one (the
// test scene).
Engine::Light* MainLight() {
  // An empty m_Light_1, or one holding something other than a Light, makes the cast give null, and
  // the search falls through to the sun. The result can still be null, so callers check it.
  if (Managers::LevelManager* level = Managers::LevelManager::Instance())
    if (auto* light = dynamic_cast<Engine::Light*>(level->m_Light_1.Get())) return light;
  return Engine::Light::Sun();
}

// Null without a level manager or when its reference is empty; the vertical fog setters then
// change the render settings alone.
Engine::SceneObject* VerticalFogObject() {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  return level ? level->m_VerticalFog.Get() : nullptr;
}

// Gives 0 to 15, or -1 for any other character, which ParseColor uses to reject a code before it
// computes a channel.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value in the change report's text form.
std::string Text(float value) { return Engine::NumberText(value); }
std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(int32_t value) { return std::to_string(value); }
std::string Text(uint32_t value) { return std::to_string(value); }
// Report calls Text for whatever type an option stores, so a new stored type needs its own
// overload here. Strings pass through unchanged.
std::string Text(const std::string& value) { return value; }

}  // namespace

DebugOptions& DebugOptions::Current() { return Engine::Runtime::CurrentState<DebugOptions>(); }

// The container's callbacks are bound to the Current() object of this moment, so a new runtime
// needs its own registration.
void DebugOptions::OnStartup() { Engine::DebugRegistry::Current().Register(Current().Options()); }

Engine::Color DebugOptions::ParseColor(std::string_view code) {
  // "#RGB", "#RRGGBB" and "#RRGGBBAA" after the "#" put in front.
  const std::string hex = "#" + std::string(code);
  // The "#" is always there, so the subtraction cannot wrap, even for an empty code. A code that
  // brings its own "#" is rejected: "#FFF4D6" counts as 7 digits and gives black.
  const size_t digits = hex.size() - 1;
  // Alpha starts at 1 and stays so unless eight digits supply a fourth channel.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  bool valid = digits == 3 || digits == 6 || digits == 8;
  for (size_t i = 1; valid && i < hex.size(); ++i) valid = HexDigit(hex[i]) >= 0;
  if (!valid) return Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  if (digits == 3) {
    // Multiplying by 17 doubles the digit, as the short form means it: "8" is 8 * 17 = 136, the
    // same as "88", and "F" gives the full 255.
    for (int i = 0; i < 3; ++i) channels[i] = static_cast<float>(HexDigit(hex[1 + i]) * 17) / 255.0f;
  } else {
    // Three or four pairs, starting after the "#". For "27A4F2" they are 39, 164 and 242, so the
    // channels are about 0.153, 0.643 and 0.949.
    for (size_t i = 0; i < digits / 2; ++i)
      channels[i] = static_cast<float>(HexDigit(hex[1 + 2 * i]) * 16 + HexDigit(hex[2 + 2 * i])) / 255.0f;
  }
  return Engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

void DebugOptions::OnValueChanged(const std::string& label, const std::string& newValue) {
  Core::Logger::Log(TAG, label + " value changed to " + newValue);
  OnPropertyChanged(label);
}

// Listeners run before the value is stored: one that reads the option's getter during the
// notification still sees the previous value. The definition can stay in this source file because
// only the setters here instantiate it.
template <class T>
void DebugOptions::Report(const std::string& label, T& stored, const T& value) {
  OnValueChanged(label, Text(value));
  stored = value;
}

// Called on its own it only notifies; it neither logs nor stores anything. The emptiness check
// also avoids building the argument record, with its copy of the name, when nobody listens.
void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
  if (!PropertyChanged.Empty()) PropertyChanged.Raise(*this, propertyName);
  if (!ComponentPropertyChanged.Empty()) ComponentPropertyChanged.Raise(*this, PropertyChangedEventArgs{propertyName});
}

// --- Game settings ---

void DebugOptions::SetCurrentLevel(int32_t value) { Report("Current Level", m_CurrentLevel, value); }

// Writes straight into the player's coin value in memory and does not call SaveData; that is left
// to SavePlayerData.
void DebugOptions::SetCoinAmount(uint32_t value) {
  if (auto* player = Data::Local::PlayerData::Instance()) player->m_Data.m_Currencies.m_Coin.m_Value = value;
  Report("Coin Amount", m_CoinAmount, value);
}

// Setting the current level only records the number. The jump happens here, with the number last
// stored, so the level has to be chosen first.
void DebugOptions::LoadLevel() {
  if (auto* performance = Managers::PerformanceManager::Instance()) performance->LoadLevel(m_CurrentLevel);
}

// Only the player's record is reset. The stored options, m_CoinAmount among them, keep their
// values, so the panel goes on showing the last coin total entered.
void DebugOptions::ResetPlayerData() {
  if (auto* player = Data::Local::PlayerData::Instance()) player->ResetData();
}

void DebugOptions::SavePlayerData() {
  if (auto* player = Data::Local::PlayerData::Instance()) player->SaveData();
}

// --- Light ---

void DebugOptions::SetLightColor(const std::string& value) {
  // The light is looked up on each change and not kept, so a change reaches the light of the scene
  // now loaded.
  if (Engine::Light* light = MainLight()) light->m_Color = ParseColor(value);
  Report("Light Color", m_LightColor, value);
}

void DebugOptions::SetLightIntensity(float value) {
  if (Engine::Light* light = MainLight()) light->m_Intensity = value;
  Report("Light Intensity", m_LightIntensity, value);
}

void DebugOptions::SetAmbientLight(const std::string& value) {
  RenderSettings::Current().m_AmbientColor = ParseColor(value);
  Report("Ambient Light Color", m_AmbientLight, value);
}

// --- Fog ---

void DebugOptions::SetFogActive(bool value) {
  RenderSettings::Current().m_Fog = value;
  Report("Fog Active", m_FogActive, value);
}

void DebugOptions::SetFogColor(const std::string& value) {
  RenderSettings::Current().m_FogColor = ParseColor(value);
  Report("Fog Color", m_FogColor, value);
}

void DebugOptions::SetFogStart(float value) {
  RenderSettings::Current().m_FogStart = value;
  Report("Fog Start", m_FogStart, value);
}

void DebugOptions::SetFogEnd(float value) {
  RenderSettings::Current().m_FogEnd = value;
  Report("Fog End", m_FogEnd, value);
}

// --- Vertical fog: the renderer's height fog, and the level's vertical fog object if it has one ---

void DebugOptions::SetVeticalFogActive(bool value) {
  RenderSettings::Current().m_HeightFog = value;
  if (Engine::SceneObject* fog = VerticalFogObject()) fog->SetActive(value);
  Report("Vertical Fog Active", m_VeticalFogActive, value);
}

void DebugOptions::SetVerticalFogColor(const std::string& value) {
  RenderSettings::Current().m_HeightFogColor = ParseColor(value);
  Report("Vertical Fog Color", m_VerticalFogColor, value);
}

// Only the renderer's height fog takes the density and the colour; the level's fog object follows
// just the on/off switch and the height.
void DebugOptions::SetVerticalFogDensity(float value) {
  RenderSettings::Current().m_HeightFogDensity = value;
  Report("Vertical Fog Density", m_VerticalFogDensity, value);
}

void DebugOptions::SetVerticalFogPosY(float value) {
  RenderSettings::Current().m_HeightFogHeight = value;
  if (Engine::SceneObject* fog = VerticalFogObject()) {
    Engine::Transform& transform = fog->GetTransform();
    // Only y is replaced, so the fog object keeps its place in x and z.
    Engine::Vector3 position = transform.Position();
    position.y = value;
    transform.SetPosition(position);
  }
  Report("Vertical Fog Position", m_VerticalFogPosY, value);
}

// --- Sky ---

void DebugOptions::SetSkyBoxColor_1(const std::string& value) {
  // Color 1 is the top of the sky and Color 2, in the next setter, the bottom.
  RenderSettings::Current().m_SkyTopColor = ParseColor(value);
  Report("Skybox Color 1", m_SkyBoxColor_1, value);
}

void DebugOptions::SetSkyBoxColor_2(const std::string& value) {
  RenderSettings::Current().m_SkyBottomColor = ParseColor(value);
  Report("Skybox Color 2", m_SkyBoxColor_2, value);
}

void DebugOptions::SetSkyBoxIntensity(float value) {
  RenderSettings::Current().m_SkyIntensity = value;
  Report("Skybox Intensity", m_SkyBoxIntensity, value);
}

void DebugOptions::SetSkyBoxSaturation(float value) {
  RenderSettings::Current().m_SkySaturation = value;
  Report("Skybox Saturation", m_SkyBoxSaturation, value);
}

// --- The panel's container ---

Engine::DebugOptionSet DebugOptions::Options() {
  // Every callback added below captures this object's pointer, so the DebugOptions must outlive
  // the returned set and any copy of it.
  Engine::DebugOptionSet set(CONTAINER);
  // std::invoke lets one helper take both member function pointers and lambdas that receive the
  // object as first argument. The reference to the added option is returned so that Range and Step
  // can be chained.
  auto integer = [&](const char* category, const char* label, auto get, auto setValue) -> Engine::DebugOption& {
    return set.Integer(
        category, label, [this, get] { return static_cast<int64_t>(std::invoke(get, this)); },
        [this, setValue](int64_t v) { std::invoke(setValue, this, v); });
  };
  // The panel side works in double; a value is narrowed to float just before it reaches the
  // setter.
  auto number = [&](const char* category, const char* label, auto get, auto setValue) -> Engine::DebugOption& {
    return set.Number(
        category, label, [this, get] { return static_cast<double>(std::invoke(get, this)); },
        [this, setValue](double v) { std::invoke(setValue, this, static_cast<float>(v)); });
  };
  auto toggle = [&](const char* category, const char* label, auto get, auto setValue) {
    set.Toggle(
        category, label, [this, get] { return std::invoke(get, this); },
        [this, setValue](bool v) { std::invoke(setValue, this, v); });
  };
  // The getter's lambda returns by value, so the panel receives a copy of the text and not a
  // reference into this object.
  auto color = [&](const char* category, const char* label, auto get, auto setValue) {
    set.ColorText(
        category, label, [this, get] { return std::invoke(get, this); },
        [this, setValue](const std::string& v) { std::invoke(setValue, this, v); });
  };
  // The labels from here on repeat the strings the setters pass to Report. A label changed in one
  // place must change in the other, or listeners and the log will name an option differently from
  // the panel.
  integer(GAME, "Current Level", &DebugOptions::CurrentLevel, [](DebugOptions* o, int64_t v) {
    o->SetCurrentLevel(static_cast<int32_t>(v));
  }).Range(1, 1000);
  // The upper bound is 4294967295, the largest uint32_t, which int64_t holds exactly; values
  // within the range survive the cast unchanged.
  integer(GAME, "Coin Amount", &DebugOptions::CoinAmount,
          [](DebugOptions* o, int64_t v) { o->SetCoinAmount(static_cast<uint32_t>(v)); })
      .Range(0, std::numeric_limits<uint32_t>::max())
      .Step(10000);
  set.Action(GAME, "Load Level", [this] { LoadLevel(); });
  set.Action(GAME, "Reset Player Data", [this] { ResetPlayerData(); });
  set.Action(GAME, "Save Player Data", [this] { SavePlayerData(); });
  color(LIGHT, "Light Color", &DebugOptions::LightColor, &DebugOptions::SetLightColor);
  number(LIGHT, "Light Intensity", &DebugOptions::LightIntensity, &DebugOptions::SetLightIntensity).Step(0.1);
  color(LIGHT, "Ambient Light Color", &DebugOptions::AmbientLight, &DebugOptions::SetAmbientLight);
  toggle(FOG, "Fog Active", &DebugOptions::FogActive, &DebugOptions::SetFogActive);
  color(FOG, "Fog Color", &DebugOptions::FogColor, &DebugOptions::SetFogColor);
  number(FOG, "Fog Start", &DebugOptions::FogStart, &DebugOptions::SetFogStart).Step(5);
  number(FOG, "Fog End", &DebugOptions::FogEnd, &DebugOptions::SetFogEnd).Step(5);
  toggle(VERTICAL_FOG, "Vertical Fog Active", &DebugOptions::VeticalFogActive, &DebugOptions::SetVeticalFogActive);
  color(VERTICAL_FOG, "Vertical Fog Color", &DebugOptions::VerticalFogColor, &DebugOptions::SetVerticalFogColor);
  // A fine step to suit small densities: the default of 0.05 is ten steps above zero.
  number(VERTICAL_FOG, "Vertical Fog Density", &DebugOptions::VerticalFogDensity, &DebugOptions::SetVerticalFogDensity)
      .Step(0.005);
  number(VERTICAL_FOG, "Vertical Fog Position", &DebugOptions::VerticalFogPosY, &DebugOptions::SetVerticalFogPosY)
      .Step(0.1);
  color(SKY, "Skybox Color 1", &DebugOptions::SkyBoxColor_1, &DebugOptions::SetSkyBoxColor_1);
  color(SKY, "Skybox Color 2", &DebugOptions::SkyBoxColor_2, &DebugOptions::SetSkyBoxColor_2);
  number(SKY, "Skybox Intensity", &DebugOptions::SkyBoxIntensity, &DebugOptions::SetSkyBoxIntensity).Step(0.05);
  number(SKY, "Skybox Saturation", &DebugOptions::SkyBoxSaturation, &DebugOptions::SetSkyBoxSaturation).Step(0.05);
  return set;
}

}  // namespace Orvane
