#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/RemoteVariables.h"
#include "game/data/ShopData.h"
#include "game/flow/GameManager.h"
#include "game/runner/SquadLook.h"
#include "tests/game/support/GameFixture.h"

using namespace Orvane;
using Data::ShopData;
using Data::ShopItem;
using Engine::Color;
using Engine::MeshRenderer;

namespace {

const Color UNIFORM(0x3A / 255.0f, 0x7B / 255.0f, 0xFF / 255.0f);  // the soldier's authored blue
const Color SKIN(0xFF / 255.0f, 0xD2 / 255.0f, 0xA6 / 255.0f);
const Color GUN(0x2B / 255.0f, 0x2B / 255.0f, 0x2B / 255.0f);
const Color RED(0xF2 / 255.0f, 0x54 / 255.0f, 0x5B / 255.0f);   // SquadRed's uniform
const Color GOLD(0xFF / 255.0f, 0xC8 / 255.0f, 0x3D / 255.0f);  // SkinGold's body

bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}
bool Has(const MeshRenderer& renderer, const Color& color) {
  const Engine::MeshData* mesh = const_cast<MeshRenderer&>(renderer).Mesh();
  return std::any_of(mesh->m_Colors.begin(), mesh->m_Colors.end(), [&](const Color& c) { return Near(c, color); });
}

class SquadLookTest : public Testing::GameFixture {
 protected:
  ShopData& Shop() { return *ShopData::Instance(); }
  void Wear(const char* id) {
    ShopItem* item = Shop().FindById(id);
    item->Purchase();
    ASSERT_TRUE(Shop().Select(item));
    Frames(1);
  }
  // A late level with soldier cards and clone gates, loaded as the game loads it.
  void StartLevel() {
    auto* remote = Data::Remote::RemoteVariables::Instance();
    remote->m_UseRemote = false;
    remote->m_LevelOrderData.m_LevelList = {"Level25"};
    StartGame();
    ASSERT_TRUE(RunUntil([] {
      auto* gm = Managers::GameManager::Instance();
      return gm && gm->m_State == Managers::GameManager::State::WaitingTapToPlay;
    }));
  }
  // Every renderer of the level showing `mesh` in `material`, pooled and hidden ones too.
  std::vector<MeshRenderer*> Renderers(const char* mesh, const char* material) {
    std::vector<MeshRenderer*> renderers;
    Engine::Scene* level = Managers::GameManager::LoadedLevelScene();
    for (const auto& root : level->Roots()) root->FindAllInChildren<MeshRenderer>(renderers, true);
    std::erase_if(renderers, [&](MeshRenderer* r) {
      return r->m_Mesh.m_Asset != mesh || !r->m_Material || r->m_Material->AssetName() != material;
    });
    return renderers;
  }
  static size_t Under(const std::vector<MeshRenderer*>& renderers, const char* name) {
    return std::count_if(renderers.begin(), renderers.end(),
                         [&](MeshRenderer* r) { return r->GetSceneObject().Path().find(name) != std::string::npos; });
  }
};

// In a level as the game loads it, the squad colour repaints every soldier of the squad's look
// (the squad's own, the recruits of the soldier cards' pool as they are handed out, the clone
// gates' soldiers)
// with the skin kept, and the weapon skin repaints the gun they hold. They all share one mesh,
// and going back to the authored look gives back the authored mesh.
TEST_F(SquadLookTest, TheItemsInUseDressEverySoldierOfALevelAndShareOneMesh) {
  StartLevel();
  const std::vector<MeshRenderer*> soldiers = Renderers("Soldier", "Runner");
  EXPECT_EQ(Under(soldiers, "Squad/Soldier"), 3u);
  EXPECT_GE(Under(soldiers, "RecruitSoldier"), 1u);
  EXPECT_GE(Under(soldiers, "Stage/Clone"), 3u);
  const auto authored = Engine::MeshLibrary::Get().Resolve(soldiers[0]->m_Mesh);
  for (MeshRenderer* soldier : soldiers) EXPECT_EQ(soldier->Mesh(), authored.get());

  // The recruits wait in their pool, inactive (the level's soldier cards share it and take
  // back what they did not hand out): each is dressed as the pool hands it out.
  const auto handOutRecruits = [&] {
    for (MeshRenderer* soldier : soldiers)
      if (Engine::SceneObject* recruit = soldier->GetSceneObject().Parent();
          recruit && recruit->Name() == "RecruitSoldier")
        recruit->SetActive(true);
    Frames(1);
  };
  Wear("SquadRed");
  Wear("SkinGold");
  handOutRecruits();
  for (MeshRenderer* soldier : soldiers) {
    const std::string path = soldier->GetSceneObject().Path();
    EXPECT_EQ(soldier->Mesh(), soldiers[0]->Mesh()) << path;
    EXPECT_TRUE(Has(*soldier, RED) && Has(*soldier, GOLD) && Has(*soldier, SKIN)) << path;
    EXPECT_FALSE(Has(*soldier, UNIFORM) || Has(*soldier, GUN)) << path;
  }
  EXPECT_NE(soldiers[0]->Mesh(), authored.get());

  Wear("SquadBlue");
  Wear("SkinClassic");
  handOutRecruits();
  for (MeshRenderer* soldier : soldiers) EXPECT_EQ(soldier->Mesh(), authored.get()) << soldier->GetSceneObject().Path();
}

// The weapons take the weapon skin alone: their bodies change, the stage's colour (the
// blaster's blue) stays, and the squad colour leaves them as they are.
TEST_F(SquadLookTest, WeaponsWearTheSkinAndKeepTheirStageColour) {
  StartLevel();
  const std::vector<MeshRenderer*> frames = Renderers("GunBlaster", "Weapon");
  ASSERT_EQ(frames.size(), 1u);
  MeshRenderer* frame = frames[0];
  const Engine::MeshData* authored = frame->Mesh();
  Wear("SquadRed");
  EXPECT_EQ(frame->Mesh(), authored);
  Wear("SkinGold");
  EXPECT_TRUE(Has(*frame, GOLD));
  EXPECT_TRUE(Has(*frame, UNIFORM));  // the blaster's own blue
  EXPECT_FALSE(Has(*frame, Color(0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f)));
}

}  // namespace
