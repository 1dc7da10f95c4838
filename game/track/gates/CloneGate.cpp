/*
 * Runs a gate whose gauge fills with hits and, when full, spits out a copy of a stat gate that
 * jumps onto the track. Damage leads to IncreaseValue, which either raises m_FixedValue or starts
 * IE_Clone and moves on to the next level with Evolve. Each frame m_LerpValue chases m_FixedValue
 * and drives the deformer, the bulge and the slider, while the fixed value drains. The copies are
 * made at the start and only taken from the waiting ones in play. Gates with the same authored
 * materials share their surface materials and pictures.
 */
#include "game/track/gates/CloneGate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/spline/BezierPath.h"
#include "game/core/CoreSlider.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayableLimits.h"
#include "game/flow/LevelManager.h"
#include "game/runner/TrackPlacement.h"
#include "game/shooting/Bullet.h"
#include "game/track/ModuleDamageable.h"

namespace Orvane::RunnerGenerator {

void CloneGate::GateData::Describe(Engine::Schema<GateData>& s) {
  s.Field("m_TriggerValue", &GateData::m_TriggerValue);
  // The upper end is one above the largest upgrade, because SetCloneCounts adds one to the
  // upgrade's value.
  s.Field("m_CloneCount", &GateData::m_CloneCount).Range(0, Data::PlayableLimits::MAX_CLONE_UPGRADE + 1);
}

void CloneGate::Describe(Engine::Schema<CloneGate>& s) {
  s.Inherit<GateDefault>();
  s.Field("m_GateDataList", &CloneGate::m_GateDataList);
  s.Field("m_ValueDecreaseMultiplier", &CloneGate::m_ValueDecreaseMultiplier).Min(0);
  s.Field("m_ClonePoint", &CloneGate::m_ClonePoint);
  s.Field("m_BulgePercents", &CloneGate::m_BulgePercents);
  s.Field("m_CloneText", &CloneGate::m_CloneText);
  s.Field("m_BezierPath", &CloneGate::m_BezierPath);
  s.Field("m_Deformer", &CloneGate::m_Deformer);
  s.Field("m_RendererList", &CloneGate::m_RendererList);
  s.Field("m_CameraList", &CloneGate::m_CameraList);
  s.Field("m_SpawnGate", &CloneGate::m_SpawnGate);
  s.Field("m_GaugeSlider", &CloneGate::m_GaugeSlider);
  s.Field("m_CurrentLevel", &CloneGate::m_CurrentLevel).Min(1);
}

void CloneGate::OnValidate(Engine::LoadIssues& issues) {
  GateDefault::OnValidate(issues);
  if (m_GateDataList.empty()) issues.Error("m_GateDataList", "needs at least one level (a gauge length)");
  for (size_t i = 0; i < m_GateDataList.size(); ++i)
    if (m_GateDataList[i].m_TriggerValue < 1.0f)
      issues.Error("m_GateDataList[" + std::to_string(i) + "].m_TriggerValue", "a gauge is at least one hit long");
  if (m_CameraList.size() < m_RendererList.size())
    issues.Error("m_CameraList", std::to_string(m_CameraList.size()) + " cameras for " +
                                     std::to_string(m_RendererList.size()) +
                                     " renderers in m_RendererList: each surface needs the camera of its picture");
  for (size_t i = 0; i < m_RendererList.size() && i < m_CameraList.size(); ++i)
    if (!m_RendererList[i] || !m_CameraList[i])
      issues.Error("m_RendererList[" + std::to_string(i) + "]", "the surface or its camera is missing");
  if (!m_SpawnGate) issues.Error("m_SpawnGate", "names no template of the stat gate to spit out");
}

void CloneGate::OnEnable() {
  GateDefault::OnEnable();
  // Kept until OnDisable, so that the listener is taken off the same manager it was added to.
  m_Upgrades = IncrementalIdle::IncrementalManager::Instance();
  if (IncrementalIdle::IncrementalManager* upgrades = m_Upgrades.Get())
    upgrades->onPropertyUpgraded.Add(Core::Callback<const std::string&, const IncrementalIdle::IncrementalValue&>::Bind(
        this, &CloneGate::OnPropertyUpgraded));
}

void CloneGate::OnDisable() {
  GateDefault::OnDisable();
  if (IncrementalIdle::IncrementalManager* upgrades = m_Upgrades.Get())
    upgrades->onPropertyUpgraded.Remove(
        Core::Callback<const std::string&, const IncrementalIdle::IncrementalValue&>::Bind(
            this, &CloneGate::OnPropertyUpgraded));
  m_Upgrades.Reset();
}

// The counts are written before Setup, because Setup replaces m_CurrentGateData with a copy of a
// list entry, which must carry its count by then.
void CloneGate::OnStart() {
  GateDefault::OnStart();
  SetCloneCounts();
  Setup();
  PrepareCopies();
}

// The copies wait under the level's pool container, or under the gate itself when there is no
// level manager or container.
void CloneGate::PrepareCopies() {
  Engine::SceneObject* container = &GetSceneObject();
  if (const Managers::LevelManager* level = Managers::LevelManager::Instance())
    if (Engine::SceneObject* pool = level->m_PoolObjectsContainer.Get()) container = pool;
  m_Copies.Fill(m_SpawnGate, PREPARED_COPIES, *container);
  // Their texts and colours are written once now, so a copy's first redraw, as it comes out,
  // writes into what is there.
  m_Copies.ForEachWaiting([](Engine::SceneObject& copy) {
    if (auto* gate = copy.Get<GateDefault>()) gate->UpdateGateElements();
  });
}

void CloneGate::OnPropertyUpgraded(const std::string&, const IncrementalIdle::IncrementalValue&) { SetCloneCounts(); }

// A missing manager, property or value counts as 0 and so gives a count of 1. The value is held
// between 0 and the cap, then rounded down: 2.7 within the cap gives 3.
void CloneGate::SetCloneCounts() {
  IncrementalIdle::IncrementalManager* upgrades = m_Upgrades.Get();
  const IncrementalIdle::IncrementalProperty* property = upgrades ? upgrades->GetProperty("CloneNo") : nullptr;
  const IncrementalIdle::IncrementalValue* value = property ? property->GetCurrentValue() : nullptr;
  const float clones = std::clamp(value ? value->m_Value : 0.0f, 0.0f, Data::PlayableLimits::MAX_CLONE_UPGRADE);
  const int32_t count = static_cast<int32_t>(std::floor(clones)) + 1;
  for (GateData& data : m_GateDataList) data.m_CloneCount = count;
  // m_CurrentGateData is a copy, so changing the list alone would leave the running level with its
  // old count.
  if (!m_GateDataList.empty()) m_CurrentGateData.m_CloneCount = count;
}

namespace {
// Every clone gate's stage is the same scene seen from the same place, so the gates show one
// picture through one material per surface: their surfaces draw together in one call, and of
// their cameras' passes into that picture the renderer keeps the last, which draws it whole.
// Each surface's bulge travels in its renderer's own values ("_Percent").
struct SharedSurface {
  const Engine::Material* m_Source;
  size_t m_Index;
  // Weak, so the list does not keep a material alive: it goes with the last gate that holds it.
  std::weak_ptr<Engine::Material> m_Material;
};
std::vector<SharedSurface>& SharedSurfaces() {
  static std::vector<SharedSurface> surfaces;
  return surfaces;
}
// The material surface `index` of every clone gate authored with `source` shows, made (with
// `camera` drawing its picture) for the first gate that asks while none is alive.
std::shared_ptr<Engine::Material> SharedSurfaceMaterial(const Engine::Material& source, size_t index,
                                                        Engine::Camera* camera) {
  std::vector<SharedSurface>& surfaces = SharedSurfaces();
  // Expired entries go first, so the list does not grow with every level, and an old source
  // address cannot match a dead material.
  std::erase_if(surfaces, [](const SharedSurface& s) { return s.m_Material.expired(); });
  for (const SharedSurface& s : surfaces)
    if (s.m_Source == &source && s.m_Index == index)
      if (std::shared_ptr<Engine::Material> material = s.m_Material.lock()) return material;
  std::shared_ptr<Engine::Material> material = source.Copy();
  if (camera) material->SetTexture("_RenderTex", camera->InstantiateTargetTexture());
  surfaces.push_back({&source, index, material});
  return material;
}
}  // namespace

// Picks the level's gauge and connects each surface to its shared material and each camera to that
// material's picture. The level counts from 1 and is clamped to the list: level 5 of three entries
// uses index 2.
void CloneGate::Setup() {
  if (!m_GateDataList.empty())
    m_CurrentGateData =
        m_GateDataList[static_cast<size_t>(std::clamp<int32_t>(m_CurrentLevel, 1, m_GateDataList.size()) - 1)];
  m_SurfaceMaterials.resize(m_RendererList.size());
  for (size_t i = 0; i < m_RendererList.size(); ++i) {
    Engine::MeshRenderer* renderer = m_RendererList[i].Get();
    if (!renderer) continue;
    renderer->SetFloat("_Percent", m_BulgePercents.x);
    Engine::Camera* camera = i < m_CameraList.size() ? m_CameraList[i].Get() : nullptr;
    // A renderer already showing this gate's shared material is left as it is. Asking again would
    // pass the shared copy as the source and make a copy of the copy.
    if (!m_SurfaceMaterials[i] || renderer->m_Material != m_SurfaceMaterials[i].get()) {
      if (!renderer->m_Material) {
        // Nothing authored to share: a material of its own, with a picture of its own.
        Engine::Material* own = renderer->InstantiateMaterial();
        if (camera) own->SetTexture("_RenderTex", camera->InstantiateTargetTexture());
        continue;
      }
      m_SurfaceMaterials[i] = SharedSurfaceMaterial(*renderer->m_Material, i, camera);
      // The renderer gets a plain pointer; m_SurfaceMaterials holds the share that keeps the
      // material alive.
      renderer->m_Material = m_SurfaceMaterials[i].get();
    }
    if (!camera) continue;
    // The material may have come from another gate, with a picture made by that gate's camera, so
    // this camera is pointed at the same picture.
    if (const auto* picture = m_SurfaceMaterials[i]->RenderTextures().Find("_RenderTex"))
      camera->m_TargetTexture = picture->get();
  }
}

void CloneGate::SetQuestionMark() {
  GateDefault::SetQuestionMark();
  ShowObjectOf(m_CloneText, false);
}

void CloneGate::RemoveQuestionMark() {
  GateDefault::RemoveQuestionMark();
  ShowObjectOf(m_CloneText, true);
}

// Calls the Interactable version directly and so passes over GateDefault's own handling of damage.
// While the question mark is up, a hit works on it alone; otherwise it raises the stat that the
// copies will carry and then the gauge.
void CloneGate::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  const Game::ModuleDamageable* module = m_ModuleDamageable.Get();
  if (!module || !module->m_UseModule) return;
  Interactable::Damage(bullet, hitPoint);
  if (m_IsQuestionMark) {
    HitQuestionMark();
    return;
  }
  GateDefault::IncreaseValue();
  IncreaseValue(bullet ? bullet->m_Value : 0.0f);
}

// The bullet's value is ignored: each hit counts as one.
void CloneGate::IncreaseValue(float) {
  if (m_State == State::Interacted || m_State == State::Broken) return;
  // Asks whether this hit would fill the gauge. With a trigger of 5 and no draining, four hits
  // bring the value to 4 and the fifth clones. If draining has left 3.9, the fifth hit only makes
  // 4.9 and the sixth clones.
  if (m_CurrentGateData.m_TriggerValue <= m_FixedValue + 1.0f) {
    StartRoutine(IE_Clone());
    Evolve();
  } else {
    m_FixedValue += 1.0f;
  }
}

// Drains m_ValueDecreaseMultiplier hits a second, never below 0: at 0.5, two seconds without a hit
// cost one hit.
void CloneGate::DecreaseValue() {
  m_FixedValue = std::clamp(m_FixedValue - Engine::Time::DeltaTime() * m_ValueDecreaseMultiplier, 0.0f,
                            m_CurrentGateData.m_TriggerValue);
}

// The last level repeats once reached. Both gauge values are cleared together, so the display
// drops to empty at once instead of sliding back.
void CloneGate::Evolve() {
  const int32_t levels = static_cast<int32_t>(m_GateDataList.size());
  m_CurrentLevel = std::clamp(m_CurrentLevel + 1, 1, std::max(levels, 1));
  if (levels > 0) m_CurrentGateData = m_GateDataList[static_cast<size_t>(m_CurrentLevel - 1)];
  m_FixedValue = 0.0f;
  m_LerpValue = 0.0f;
}

void CloneGate::UpdateDeformerPosition() {
  const Engine::BezierPath* path = m_BezierPath.Get();
  Engine::SceneObject* deformer = m_Deformer.Get();
  if (!path || !deformer || !path->IsValid()) return;
  // The gauge's filled share becomes a distance along the path: half full puts the deformer at
  // half the path's length.
  deformer->GetTransform().SetPosition(path->PointAtDistance(path->Length() * m_LerpValue / TriggerValue()));
}

void CloneGate::UpdateFillPercent() {
  const float fill = m_LerpValue / TriggerValue();
  // Blends from the empty bulge in x to the full one in y: with m_LerpValue 2 and TriggerValue()
  // 5, the result lies 40% of the way.
  const float percent = m_BulgePercents.x + (m_BulgePercents.y - m_BulgePercents.x) * fill;
  for (const auto& ref : m_RendererList)
    if (Engine::MeshRenderer* renderer = ref.Get()) renderer->SetFloat("_Percent", percent);
  if (CoreSlider* gauge = m_GaugeSlider.Get()) gauge->SetValue(std::clamp(fill, 0.0f, 1.0f));
}

void CloneGate::OnFrame() {
  // Closes a fifth of the gap in a frame of 0.02 s; from 0.1 s on, the clamp makes it land exactly
  // on the target.
  m_LerpValue += (m_FixedValue - m_LerpValue) * std::clamp(Engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
  UpdateDeformerPosition();
  UpdateFillPercent();
  // Once the gate has left the None state, the gauge no longer drains.
  if (m_State == State::None) DecreaseValue();
}

// Brings out one waiting copy, gives it this gate's present stat, and grows it while IE_Movement
// carries it. Both routines hold a Ref and look it up each frame, because the copy may vanish
// while they wait.
Engine::Routine CloneGate::IE_Clone() {
  const Engine::SceneObject* point = m_ClonePoint.Get();
  const Engine::Vector3 at = point ? point->GetTransform().Position() : GetTransform().Position();
  Engine::SceneObject* copy = m_Copies.TakeWaiting(at, GetTransform().Rotation());
  // With no copy waiting nothing comes out, yet IncreaseValue still moves on to the next level.
  if (!copy) co_return;
  ++m_Spawned;
  if (auto* gate = copy->Get<GateDefault>()) {
    gate->m_GateType = m_GateType;
    gate->m_Value = m_Value;
    gate->m_IncreaseMultiplier = m_IncreaseMultiplier;
    gate->UpdateGateElements();
  }
  Engine::Ref<Engine::SceneObject> target(copy);
  // Shrunk before the first wait, so the copy is not left at full size for a frame.
  copy->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
  StartRoutine(IE_Movement(target));
  for (float elapsed = 0.0f; elapsed < GROW_SECONDS; elapsed += Engine::Time::DeltaTime()) {
    if (Engine::SceneObject* grown = target.Get())
      grown->GetTransform().SetLocalScale(Engine::Vector3(std::clamp(elapsed / GROW_SECONDS, 0.0f, 1.0f)));
    co_await Engine::Wait::NextFrame();
  }
  // The loop ends without reaching a scale of 1, so the full size is set here.
  if (Engine::SceneObject* grown = target.Get()) grown->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
}

Engine::Routine CloneGate::IE_Movement(Engine::Ref<Engine::SceneObject> target) {
  Engine::SceneObject* object = target.Get();
  if (!object) co_return;
  // Ahead and to the side in the gate's own frame on the track (the world's axes off a track),
  // landing on the track's surface within its lanes, on the side where the copy came out.
  const TrackPlacement* placement = GetSceneObject().Get<TrackPlacement>();
  const bool onTrack = placement && placement->Track();
  const Engine::Vector3 forward = onTrack ? GetTransform().Forward() : Engine::Vector3(0, 0, 1);
  const Engine::Vector3 right = onTrack ? GetTransform().Right() : Engine::Vector3(1, 0, 0);
  // Taking away the gate's sideways offset gives the point on the track's middle line level with
  // the gate, from which both side distances are measured.
  const Engine::Vector3 middle =
      onTrack ? GetTransform().Position() - right * placement->m_Offset : Engine::Vector3(0.0f);
  const Engine::Vector3 start = object->GetTransform().Position();
  Engine::Vector3 end =
      start + forward * Engine::Random::Range(5.0f, 10.0f) + right * Engine::Random::Range(-5.0f, 5.0f);
  end.y = onTrack ? GetTransform().Position().y : 0.0f;
  const float side = glm::dot(end - middle, right), startSide = glm::dot(start - middle, right);
  // If the limit were 3, a start at 1 with a draw of 4 would reach 5 and be pulled back to 3. A
  // draw of -5 would reach -4 and also go to 3, since the start's side decides. A start exactly on
  // the middle counts as left.
  if (std::fabs(side) > LANDING_SIDE_LIMIT)
    end += right * ((startSide > 0.0f ? LANDING_SIDE_LIMIT : -LANDING_SIDE_LIMIT) - side);
  const Engine::Vector3 up(0.0f, 1.0f, 0.0f);
  for (float t = 0.0f; t <= 1.0f; t += Engine::Time::DeltaTime() / JUMP_SECONDS) {
    const float h = JUMP_HEIGHT * std::sin(t * std::numbers::pi_v<float>);
    // The lift is scaled by t as well, so halfway through the jump it is half of JUMP_HEIGHT, and
    // the highest lift comes after the midpoint.
    if (Engine::SceneObject* moving = target.Get())
      moving->GetTransform().SetPosition(start + ((end + up * h) - start) * std::clamp(t, 0.0f, 1.0f));
    co_await Engine::Wait::NextFrame();
  }
  // Frame steps seldom hit t = 1 exactly, so the landing point is set once more at the end.
  if (Engine::SceneObject* landed = target.Get()) landed->GetTransform().SetPosition(end);
}

}  // namespace Orvane::RunnerGenerator
