/*
 * Checks how templates become scene objects, both as instances placed in a scene file and through
 * Instantiate at run time. The fixture registers a Gun component, so the JSON scenes and templates
 * can name it and set its fields. The tests follow the data from template values through overrides
 * to resolved references, then look at what a load does with faults. Broken references make a
 * scene load fail and an oversized template yields no object, while a template nested in itself
 * loses only the inner instance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/RegisterComponent.h"
#include "engine/assets/Schema.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace Orvane::Engine;
using Orvane::Testing::EngineFixture;

namespace {

// Covers the kinds of field a template can fill: numbers, a list, references to an object and to a
// component, a vector, a colour and the name of a template.
class Gun : public Component {
 public:
  float m_Damage = 1.0f;
  int m_Level = 0;
  std::vector<float> m_Steps;
  Ref<SceneObject> m_Muzzle;
  Ref<Gun> m_Partner;
  Vector3 m_Offset{0.0f};
  Color m_Tint;
  TemplateRef m_Shot;
  static void Describe(Schema<Gun>& s) {
    // The lower bound is what turns the -1 of the broken scene into 0 with a warning, where faults
    // in other fields are errors.
    s.Field("m_Damage", &Gun::m_Damage).Min(0);
    s.Field("m_Level", &Gun::m_Level);
    s.Field("m_Steps", &Gun::m_Steps);
    s.Field("m_Muzzle", &Gun::m_Muzzle);
    s.Field("m_Partner", &Gun::m_Partner);
    s.Field("m_Offset", &Gun::m_Offset);
    s.Field("m_Tint", &Gun::m_Tint);
    s.Field("m_Shot", &Gun::m_Shot);
  }
};

class TemplateTest : public EngineFixture {
 protected:
  // The base class is constructed first, so the runtime is there, and registration is done before
  // a test body loads anything that names Gun.
  TemplateTest() { RegisterComponent<Gun>("Gun"); }
};

TEST_F(TemplateTest, SceneInstancesTakeOverridesAndResolveTheirOwnPaths) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("Armory");
  ASSERT_NE(scene, nullptr) << m_Log.Lines().back();
  SceneObject* left = scene->Find("Left");
  SceneObject* right = scene->Find("Right");
  ASSERT_TRUE(left && right);
  Gun* leftGun = left->Get<Gun>();
  Gun* rightGun = right->Get<Gun>();
  EXPECT_FLOAT_EQ(leftGun->m_Damage, 5.0f);    // template value
  EXPECT_FLOAT_EQ(rightGun->m_Damage, 12.5f);  // overridden
  EXPECT_EQ(rightGun->m_Steps, (std::vector<float>{1, 2, 4}));
  // A path inside the template names the instance's own child.
  EXPECT_EQ(leftGun->m_Muzzle.Get(), &left->GetTransform().Find("Barrel/Muzzle")->GetSceneObject());
  EXPECT_EQ(rightGun->m_Muzzle.Get(), &right->GetTransform().Find("Barrel/Muzzle")->GetSceneObject());
  // An override's path starts at the scene's roots.
  EXPECT_EQ(rightGun->m_Partner.Get(), leftGun);
  EXPECT_EQ(right->GetTransform().LocalPosition(), Vector3(2, 0, 0));
  EXPECT_EQ(rightGun->m_Tint, Color(1, 0, 0, 1));
  EXPECT_EQ(rightGun->m_Shot.Name(), "Gun");
}

TEST_F(TemplateTest, RuntimeInstancesRunHooksAtOnce) {
  // The result is dropped; the call is made for its effect, before the first Instantiate.
  TestScene();
  SceneObject* a = Instantiate("Gun");
  SceneObject* b = Instantiate("Gun", &a->GetTransform());
  ASSERT_TRUE(a && b);
  // No frame has run since Instantiate, so the component must have been activated inside that
  // call.
  EXPECT_TRUE(a->Get<Gun>()->IsActiveAndEnabled());
  EXPECT_EQ(b->Parent(), a);
  // The parent is an instance of the same template and has a Barrel/Muzzle too, so the path has to
  // be resolved from b and not from the top of the hierarchy.
  EXPECT_EQ(b->Get<Gun>()->m_Muzzle.Get(), &b->GetTransform().Find("Barrel/Muzzle")->GetSceneObject());
}

TEST_F(TemplateTest, BrokenDataNamesFileObjectAndField) {
  Scene* scene = m_Runtime->Scenes().LoadSceneNow("BrokenArmory");
  EXPECT_EQ(scene, nullptr);
  // A failed load must not leave a half-built scene behind.
  EXPECT_EQ(m_Runtime->Scenes().SceneCount(), 0u);
  // The lines are joined so that a failed check can print the whole log. One load has to report
  // every fault checked below, so it may not stop at the first.
  const std::string all = [&] {
    std::string s;
    for (const auto& l : m_Log.Lines()) s += l + "\n";
    return s;
  }();
  EXPECT_NE(all.find("scenes/BrokenArmory.json: object \"Bad\": field \"overrides.Gun.m_Partner\": broken reference: "
                     "no object at \"Nobody\""),
            std::string::npos)
      << all;
  // A value out of range is no fault of its own: it is replaced, with a warning.
  EXPECT_NE(all.find("object \"Bad\": field \"overrides.Gun.m_Damage\": -1 is below the least allowed value 0; 0 is "
                     "used instead"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("object \"Typo\": field \"Gun.m_Damag\": no such field"), std::string::npos) << all;
  EXPECT_NE(all.find("object \"Wrong\": field \"Gun.m_Level\": expected an integer, got string"), std::string::npos)
      << all;
  EXPECT_NE(all.find("unknown component type \"Missing\""), std::string::npos) << all;
  EXPECT_NE(all.find("no template named \"NoSuchTemplate\""), std::string::npos) << all;
}

TEST_F(TemplateTest, AnInstanceOfATemplateInsideItselfIsLeftOutWithTheLoop) {
  TestScene();
  struct Case {
    const char* name;
    const char* message;
    size_t warnings;  // one for each instance left out
    size_t objects;   // what was made: the instance without the copies of itself
  };
  // The loop is found along the whole chain of templates, not just between neighbours: PingA is
  // met again only by way of PingB. Triple holds itself three times, so it gives three warnings
  // and leaves the root alone.
  const Case cases[] = {
      {"Loop",
       "templates/Loop.json: object \"Loop\": field \"template\": template \"Loop\" contains itself: "
       "Loop -> Loop; the inner instance is left out",
       1, 1},
      {"PingA", "template \"PingA\" contains itself: PingA -> PingB -> PingA", 1, 3},
      // Three times itself made 3^16 objects before the depth limit stopped it.
      {"Triple", "template \"Triple\" contains itself: Triple -> Triple", 3, 1},
  };
  for (const Case& c : cases) {
    // Counts are per case, so messages of the case before must not remain.
    m_Log.Clear();
    SceneObject* root = Instantiate(c.name, nullptr);
    ASSERT_NE(root, nullptr) << c.name;
    EXPECT_EQ(m_Log.Count(c.message), c.warnings) << c.name << "\n" << (m_Log.Lines().empty() ? "" : m_Log.Lines()[0]);
    size_t objects = 0;
    // A std::function, because the lambda calls itself and needs a named object to capture by
    // reference.
    std::function<void(Transform&)> count = [&](Transform& t) {
      ++objects;
      for (size_t i = 0; i < t.ChildCount(); ++i) count(*t.GetChild(i));
    };
    count(root->GetTransform());
    EXPECT_EQ(objects, c.objects) << c.name;
  }
}

TEST_F(TemplateTest, ALoadMakesABoundedNumberOfObjects) {
  TestScene();
  // Taken before the attempt, to show that the refused load leaves no new root in the scene.
  const size_t before = TestScene().Roots().size();
  // Ten of ten of ten... nests no template in itself and still comes to 21111 objects.
  EXPECT_EQ(Instantiate("FanA"), nullptr);
  EXPECT_TRUE(m_Log.Contains("more than 20000 objects in one load"));
  EXPECT_EQ(TestScene().Roots().size(), before);
}

}  // namespace
