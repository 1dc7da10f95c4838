/*
 * Assembles a benchmark scene entirely in code, with the spline as its backbone. BuildDemoLevel
 * sets up the spline first, because gates, barriers and coins are all placed by sampling it at a
 * distance and offsetting the result sideways. Once frames run, DemoRunner samples the same spline
 * to carry the squad along it, and the chase camera follows that runner object. Placement uses
 * plain index arithmetic with no random numbers, so a given coin count gives the same layout on
 * each build.
 */
#include "bench/render/DemoLevel.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SplineRibbon.h"
#include "engine/render/TextLabel.h"
#include "engine/render/VirtualCamera.h"
#include "engine/spline/Spline.h"

namespace Orvane::Bench {

using namespace Engine;

namespace {
// Loads the database before the lookup, so callers need no set-up of their own. The dynamic_cast
// turns an asset of another type into null.
Material* FindMaterial(const char* name) {
  AssetDatabase::Get().EnsureLoaded();
  return dynamic_cast<Material*>(AssetDatabase::Get().Find(name));
}

// Runs its object along the track at a steady speed, bursting its sparks now and then.
class DemoRunner : public Component {
 public:
  // Both references are filled in by BuildDemoLevel after the component is added; OnFrame does
  // nothing without a track and merely skips the bursts without sparks.
  Ref<Spline> m_Track;
  Ref<ParticleBurst> m_Sparks;
  float m_Speed = 9.0f;
  float m_Distance = 6.0f;
  // A point in game time, not a countdown.
  float m_NextBurst = 0.5f;

  void OnFrame() override {
    Spline* track = m_Track.Get();
    if (!track) return;
    // Scaling by the frame's delta keeps the speed independent of frame rate. The wrap comes 20
    // units before the track's end and jumps the squad back to the start, so the track must be
    // longer than 20: fmod by zero gives NaN.
    m_Distance = std::fmod(m_Distance + m_Speed * Time::DeltaTime(), track->Length() - 20.0f);
    const SplineSample s = track->EvaluateAtDistance(m_Distance);
    GetTransform().SetPositionAndRotation(s.position, s.Rotation());
    if (ParticleBurst* sparks = m_Sparks.Get(); sparks && Time::GameTime() >= m_NextBurst) {
      sparks->PlayAt(s.position + s.forward * 3.0f + s.up * 1.0f);
      // Counted from now rather than from the previous due time, so a long frame leads to one
      // burst, not several to catch up. At speed 9, bursts are about 7.2 units apart.
      m_NextBurst = Time::GameTime() + 0.8f;
    }
  }
};

// The position is local to the parent when one is given. The object is returned so that callers
// can rotate it or hang children on it.
SceneObject* Renderer(Scene& scene, const char* name, const Vector3& position, const MeshSource& mesh,
                      const char* material, SceneObject* parent = nullptr) {
  SceneObject* object = parent ? parent->CreateChild(name) : SceneObject::Create(name, &scene);
  object->GetTransform().SetLocalPosition(position);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->m_Mesh = mesh;
  renderer->m_Material = FindMaterial(material);
  return object;
}

MeshSource Model(const char* name) {
  MeshSource source;
  source.m_Asset = name;
  return source;
}
}  // namespace

void BuildDemoLevel(Scene& scene, int coins) {
  auto* environment = SceneObject::Create("Environment", &scene)->AddComponent<Environment>();
  environment->m_SkyTopColor = Color(0.30f, 0.55f, 0.95f);
  environment->m_SkyBottomColor = Color(0.95f, 0.80f, 0.90f);
  environment->m_AmbientColor = Color(0.50f, 0.55f, 0.65f);
  environment->m_AmbientGroundColor = Color(0.35f, 0.32f, 0.36f);
  environment->m_Fog = true;
  environment->m_FogColor = Color(0.93f, 0.82f, 0.92f);
  environment->m_FogStart = 25.0f;
  environment->m_FogEnd = 110.0f;
  environment->m_HeightFog = true;
  environment->m_HeightFogColor = Color(0.80f, 0.78f, 0.95f);
  environment->m_HeightFogHeight = -1.0f;
  environment->m_HeightFogDensity = 0.35f;

  SceneObject* sun = SceneObject::Create("Sun", &scene);
  sun->GetTransform().SetEulerAngles(Vector3(55.0f, 25.0f, 0.0f));
  sun->AddComponent<Light>()->m_Intensity = 0.75f;

  SceneObject* trackObject = SceneObject::Create("Track", &scene);
  auto* track = trackObject->AddComponent<Spline>();
  track->SetPoints({{0, 0, -10},
                    {0, 0, 30},
                    {6, 0, 70},
                    {12, 1, 110},
                    {4, 2, 150},
                    {-8, 1, 190},
                    {-10, 0, 230},
                    {-2, 0, 270},
                    {0, 0, 320}});
  auto* ribbon = trackObject->AddComponent<SplineRibbon>();
  // Half the width is 3.5, which leaves the sideways offsets below inside the edges: 1.8 for
  // gates, 2 for barriers and at most 2.4 for coins.
  ribbon->m_Width = 7.0f;
  ribbon->m_Thickness = 1.0f;
  trackObject->AddComponent<MeshRenderer>()->m_Material = FindMaterial("Track");

  Renderer(scene, "Ground", Vector3(0, -6, 150),
           MeshSource{.m_Primitive = PrimitiveType::Plane, .m_Size = Vector3(600, 1, 600)}, "Ground");

  // Gates, barriers and coins along the track, placed by distance.
  const float length = track->Length();
  for (int i = 0; i < 6; ++i) {
    const SplineSample s = track->EvaluateAtDistance(40.0f + i * 45.0f);
    for (int side : {-1, 1}) {
      const Vector3 at = s.position + s.Right() * (side * 1.8f);
      SceneObject* frame = Renderer(scene, "Gate", at, Model("GateFrame"), "GateFrame");
      frame->GetTransform().SetRotation(s.Rotation());
      // The good side swaps from one pair to the next: at i = 0 it is side -1, at i = 1 side 1, so
      // each pair has one good and one bad gate.
      const bool good = (i + (side > 0 ? 1 : 0)) % 2 == 0;
      SceneObject* pane = Renderer(scene, "Pane", Vector3(0, 1.5f, 0),
                                   MeshSource{.m_Primitive = PrimitiveType::Quad, .m_Size = Vector3(3, 3, 1)},
                                   good ? "GatePositive" : "GateNegative", frame);
      pane->GetTransform().SetLocalEulerAngles(Vector3(0, 180, 0));
      SceneObject* label = frame->CreateChild("Label");
      // Shifted slightly along the frame's own z so the text does not lie in the pane's plane.
      label->GetTransform().SetLocalPosition(Vector3(0, 1.7f, -0.1f));
      auto* text = label->AddComponent<TextLabel>();
      // Good gates read x2, +6, +7, x2, +9, +10 for i = 0 to 5; bad ones run from -3 to -8.
      text->SetText(good ? (i % 3 == 0 ? "x2" : "+" + std::to_string(5 + i)) : "-" + std::to_string(3 + i));
      text->m_FontSize = 1.1f;
      text->m_Bold = true;
      text->m_FaceCamera = false;
      text->m_OutlineWidth = 0.05f;
      text->m_OutlineColor = Color(0.1f, 0.1f, 0.2f);
    }
    // Each barrier stands 22 units past its gate pair, on alternating sides.
    const SplineSample b = track->EvaluateAtDistance(62.0f + i * 45.0f);
    SceneObject* barrier =
        Renderer(scene, "Barrier", b.position + b.Right() * ((i % 2) ? 2.0f : -2.0f), Model("Barrier"), "Obstacle");
    barrier->GetTransform().SetRotation(b.Rotation());
  }
  for (int i = 0; i < coins; ++i) {
    // Coins are 0.5 apart and stay at least 10 units from both ends; when the track is used up,
    // the next coins start again from 10.
    const float along = 10.0f + std::fmod(i * 0.5f, length - 20.0f);
    const SplineSample s = track->EvaluateAtDistance(along);
    // Cycles through five lanes: i = 0 to 4 gives -2.4, 0, 2.4, -1.2, 1.2.
    const float lane = ((i * 7) % 5 - 2) * 1.2f;
    // Each block of 500 coins sits 0.4 higher, from 0.7 up to 1.9, then back to 0.7, which
    // separates coins that wrapped onto the same stretch.
    SceneObject* coin = Renderer(scene, "Coin", s.position + s.Right() * lane + s.up * (0.7f + 0.4f * ((i / 500) % 4)),
                                 Model("Coin"), "Coin");
    coin->GetTransform().SetRotation(s.Rotation() * Math::Euler(Vector3(0, (i * 37) % 360, 0)));
  }

  // The squad: soldiers in a loose wedge under one runner object, with a health bar.
  SceneObject* runner = SceneObject::Create("Runner", &scene);
  auto* move = runner->AddComponent<DemoRunner>();
  move->m_Track = Ref<Spline>(track);
  for (int i = 0; i < 7; ++i) {
    // The first soldier stands at the centre. The others spiral outwards by 2.4 radians a step,
    // from radius 0.75 to 2.0, with depth squashed to 0.6.
    const float angle = i * 2.4f, radius = i == 0 ? 0.0f : 0.5f + 0.25f * i;
    Renderer(scene, "Soldier", Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius * 0.6f), Model("Soldier"),
             "Runner", runner);
  }
  SceneObject* bar =
      Renderer(scene, "HealthBar", Vector3(0, 2.4f, 0),
               MeshSource{.m_Primitive = PrimitiveType::Quad, .m_Size = Vector3(1.6f, 0.18f, 1)}, "HealthBar", runner);
  bar->Get<MeshRenderer>()->SetFloat("_Percent", 0.7f);
  SceneObject* count = runner->CreateChild("Count");
  count->GetTransform().SetLocalPosition(Vector3(0, 2.9f, 0));
  auto* countText = count->AddComponent<TextLabel>();
  // Fixed text that matches the seven soldiers made above; change both together.
  countText->SetText("7");
  countText->m_FontSize = 0.7f;
  countText->m_Bold = true;
  countText->m_OutlineWidth = 0.06f;

  SceneObject* sparks = SceneObject::Create("Sparks", &scene);
  auto* burst = sparks->AddComponent<ParticleBurst>();
  burst->m_Count = 40;
  burst->m_Speed = Vector2(2.0f, 6.0f);
  burst->m_Additive = true;
  // Colour keys, then alpha keys, each a value with its time: yellow turns orange while alpha
  // falls from 1 to 0.
  burst->m_ColorOverLife.SetKeys({{Color(1.0f, 0.9f, 0.4f), 0.0f}, {Color(1.0f, 0.4f, 0.1f), 1.0f}},
                                 {{1.0f, 0.0f}, {0.0f, 1.0f}});
  // Linked only now because the burst is created after the runner.
  move->m_Sparks = Ref<ParticleBurst>(burst);

  SceneObject* chase = SceneObject::Create("Chase", &scene);
  auto* vcam = chase->AddComponent<VirtualCamera>();
  vcam->m_Follow = Ref<SceneObject>(runner);
  vcam->m_LookAt = Ref<SceneObject>(runner);
  vcam->m_FollowOffset = Vector3(0, 6.5f, -9.0f);
  vcam->m_LookAtOffset = Vector3(0, 0, 7.0f);
  vcam->m_FieldOfView = 60.0f;
  vcam->m_PositionDamping = 0.1f;
  chase->AddComponent<CameraNoise>()->m_AmplitudeGain = 0.3f;

  SceneObject* main = SceneObject::Create("Main Camera", &scene);
  main->SetTag("MainCamera");
  // Far beyond the distance fog's end at 110.
  main->AddComponent<Camera>()->m_Far = 400.0f;
  main->AddComponent<CameraBrain>();
}

}  // namespace Orvane::Bench
