// Shared materials against per-renderer instances: names, identity and who sees a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/color_target.h"
#include "render_test_support.h"

using namespace eng;

namespace {

class MaterialInstanceTest : public render_test::RenderTest {};

TEST_F(MaterialInstanceTest, FirstReadCopiesAndLaterReadsReturnTheCopy) {
  auto red = MakeMaterial("Red", Color::red());
  MeshRenderer* a = MakeBox("a", Vector3(), Vector3::one(), red);
  MeshRenderer* b = MakeBox("b", Vector3(), Vector3::one(), red);

  // A shared change reaches every user.
  red->color = Color(1, 0, 0, 0.5f);
  EXPECT_EQ(b->sharedMaterial()->color, Color(1, 0, 0, 0.5f));

  std::shared_ptr<Material> inst = a->material();
  EXPECT_EQ(inst->name, "Red (Instance)");
  EXPECT_NE(inst, red);
  EXPECT_EQ(a->material(), inst);
  EXPECT_EQ(a->sharedMaterial(), inst);  // the renderer now draws with its copy
  inst->color = Color::blue();
  EXPECT_EQ(red->color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(b->sharedMaterial(), red);

  // A copy of the object shares the instance until it reads its own.
  GameObject* copy = Instantiate(a->gameObject());
  auto* c = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(c->sharedMaterial(), inst);
  EXPECT_EQ(c->material()->name, "Red (Instance) (Instance)");
  EXPECT_EQ(a->material(), inst);
}

TEST_F(MaterialInstanceTest, MaterialsCopiesEverySlotAndColourTargetsTouchOnlyTheCopy) {
  auto body = MakeMaterial("Body", Color::white());
  auto glass = MakeMaterial("Glass", Color::cyan());
  MeshRenderer* r = MakeBox("bike", Vector3(), Vector3::one(), nullptr);
  r->SetSharedMaterials({body, glass});
  const auto& all = r->materials();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name, "Body (Instance)");
  EXPECT_EQ(all[1]->name, "Glass (Instance)");
  EXPECT_EQ(r->materials()[1], all[1]);

  MeshRenderer* plain = MakeBox("plain", Vector3(), Vector3::one(), body);
  ColorTarget* target = plain;
  target->SetTargetColor(Color(1, 1, 1, 0));
  EXPECT_EQ(target->GetTargetColor(), Color(1, 1, 1, 0));
  EXPECT_EQ(body->color, Color::white());
  EXPECT_EQ(plain->sharedMaterial()->name, "Body (Instance)");

  // Without any material the built-in default is what gets copied.
  MeshRenderer* bare = MakeBox("bare", Vector3(), Vector3::one(), nullptr);
  EXPECT_EQ(bare->material()->name, "Default-Material (Instance)");
  EXPECT_EQ(Module().defaultMaterial()->name, "Default-Material");
}

TEST_F(MaterialInstanceTest, AnAssignedMaterialIsTheRenderersOwn) {
  auto mine = MakeMaterial("Mine", Color::green());
  MeshRenderer* r = MakeBox("r", Vector3(), Vector3::one(), nullptr);
  r->SetMaterial(mine);
  EXPECT_EQ(r->material(), mine);
  r->SetSharedMaterial(mine);
  EXPECT_EQ(r->material()->name, "Mine (Instance)");
}

}  // namespace

namespace {

class MaterialShaderTest : public render_test::RenderTest {};

// The shader name decides lit or unlit shading and additive blending; a name changed on a
// material that has been drawn reaches its next draw.
TEST_F(MaterialShaderTest, AChangedShaderNameReachesTheNextDraw) {
  auto m = MakeMaterial("Changing", Color::white(), "Standard");
  MeshRenderer* box = MakeBox("box", Vector3(0, 0, 5), Vector3::one(), m);
  Camera* cam = MakeCamera("Cam", Vector3());
  struct Row {
    const char* shader;
    bool transparent;
    ShadingKind shading;
    BlendKind blend;
  } rows[] = {
      {"Standard", false, ShadingKind::Lit, BlendKind::Opaque},
      {"Unlit", false, ShadingKind::Unlit, BlendKind::Opaque},
      {"Diffuse", false, ShadingKind::Lit, BlendKind::Opaque},
      {"Legacy Shaders/Diffuse", false, ShadingKind::Lit, BlendKind::Opaque},
      {"Particles/Additive", true, ShadingKind::Unlit, BlendKind::Additive},
      {"Mobile/VertexLit", true, ShadingKind::Lit, BlendKind::Alpha},
      {"Sprites", true, ShadingKind::Unlit, BlendKind::Alpha},
      {"Standard", false, ShadingKind::Lit, BlendKind::Opaque},
  };
  for (const Row& r : rows) {
    m->shader = r.shader;
    m->transparent = r.transparent;
    std::vector<DrawItem> items;
    box->CollectDrawItems(cam->BuildView(), items);
    ASSERT_EQ(items.size(), 1u) << r.shader;
    EXPECT_EQ(items[0].shading, r.shading) << r.shader;
    EXPECT_EQ(items[0].blend, r.blend) << r.shader;
  }
}

// A name changed in place, one character at a time, must reach the next draw at every length
// and position: "Lit" anywhere in the name shades lit, and breaking its first or last letter
// makes the name unlit again while its length stays.
TEST_F(MaterialShaderTest, EveryChangedCharacterOfTheNameReachesTheNextDraw) {
  auto m = MakeMaterial("Changing", Color::white(), "Unlit");
  MeshRenderer* box = MakeBox("box", Vector3(0, 0, 5), Vector3::one(), m);
  Camera* cam = MakeCamera("Cam", Vector3());
  auto shading = [&] {
    std::vector<DrawItem> items;
    box->CollectDrawItems(cam->BuildView(), items);
    return items.empty() ? ShadingKind::Unlit : items[0].shading;
  };
  ASSERT_EQ(shading(), ShadingKind::Unlit);
  for (size_t length = 3; length <= 24; ++length)
    for (size_t at = 0; at + 3 <= length; ++at) {
      SCOPED_TRACE("length " + std::to_string(length) + ", \"Lit\" at " + std::to_string(at));
      m->shader.assign(length, 'x');
      m->shader.replace(at, 3, "Lit");
      EXPECT_EQ(shading(), ShadingKind::Lit);
      m->shader[at] = 'l';
      EXPECT_EQ(shading(), ShadingKind::Unlit);
      m->shader[at] = 'L';
      EXPECT_EQ(shading(), ShadingKind::Lit);
      m->shader[at + 2] = 'T';
      EXPECT_EQ(shading(), ShadingKind::Unlit);
    }
}

}  // namespace
