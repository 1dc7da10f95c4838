/*
 * Recolours the vertex colours of an object's meshes to match the shop's selection. The renderers
 * are collected once; each frame compares the shop's version number and calls Apply when it
 * differs. Apply turns the selection into an array by slot, which together with the mesh id is the
 * key to a cache shared across the runtime, so the colours are worked out once for each pair.
 */
#include "game/runner/SquadLook.h"

#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/assets/Schema.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/ShopData.h"

namespace Orvane::RunnerGenerator {

using Data::ShopItem;

namespace {

// The recoloured meshes of a runtime, by original mesh and choice; an empty pointer marks a
// mesh the choice leaves as it is. The originals are held too, so that no id is reused.
struct LookMeshes {
  struct Entry {
    std::shared_ptr<const Engine::MeshData> original;
    std::shared_ptr<const Engine::MeshData> recoloured;
  };
  std::map<std::pair<uint64_t, SquadLook::Choice>, Entry> m_Meshes;
};

std::shared_ptr<const Engine::MeshData> Recoloured(const std::shared_ptr<const Engine::MeshData>& original,
                                                   const SquadLook::Choice& choice) {
  auto& cache = Engine::Runtime::CurrentState<LookMeshes>().m_Meshes;
  const auto key = std::make_pair(original->Id(), choice);
  // A hit may hold an empty pointer, which is a valid answer: the colours were checked before and
  // none changed.
  if (auto found = cache.find(key); found != cache.end()) return found->second.recoloured;
  std::vector<Engine::Color> colors = original->m_Colors;
  bool changed = false;
  for (Engine::Color& color : colors)
    for (const ShopItem* item : choice)
      if (item && item->Swaps(color, color)) {
        changed = true;
        break;
      }
  std::shared_ptr<const Engine::MeshData> recoloured;
  if (changed) {
    auto mesh = std::make_shared<Engine::MeshData>(*original);
    mesh->m_Colors = std::move(colors);
    mesh->Finish();
    recoloured = std::move(mesh);
  }
  cache.emplace(key, LookMeshes::Entry{original, recoloured});
  return recoloured;
}

}  // namespace

void SquadLook::Describe(Engine::Schema<SquadLook>& s) { s.Field("m_Slots", &SquadLook::m_Slots).MaxCount(8); }

void SquadLook::OnEnable() {
  // The search is done on the first enable and not repeated, so renderers added below later are
  // not dressed.
  if (!m_Found) {
    std::vector<Engine::MeshRenderer*> renderers;
    GetSceneObject().FindAllInChildren<Engine::MeshRenderer>(renderers, true);
    for (Engine::MeshRenderer* renderer : renderers) m_Renderers.emplace_back(renderer);
    m_Found = true;
  }
  OnFrame();
}

void SquadLook::OnFrame() {
  const Data::ShopData* shop = Data::ShopData::Instance();
  if (shop && shop->LookVersion() != m_AppliedVersion) Apply();
}

void SquadLook::Apply() {
  const Data::ShopData* shop = Data::ShopData::Instance();
  if (!shop) return;
  // Recorded before the early return below; otherwise a change in a slot not listed here would
  // bring Apply back every frame.
  m_AppliedVersion = shop->LookVersion();
  Choice choice{};
  for (const Slot slot : m_Slots) {
    const auto index = static_cast<size_t>(slot);
    if (index < choice.size()) choice[index] = shop->Selected(slot);
  }
  if (choice == m_Shown) return;
  m_Shown = choice;
  const bool authored = choice == Choice{};
  for (const Engine::Ref<Engine::MeshRenderer>& ref : m_Renderers) {
    Engine::MeshRenderer* renderer = ref.Get();
    if (!renderer) continue;
    // Starts from m_Mesh each time, so one palette is never laid over another. A null mesh makes
    // the renderer draw its authored one again.
    std::shared_ptr<const Engine::MeshData> original =
        authored ? nullptr : Engine::MeshLibrary::Get().Resolve(renderer->m_Mesh);
    renderer->SetMesh(original ? Recoloured(original, choice) : nullptr);
  }
}

}  // namespace Orvane::RunnerGenerator
