// The mesh combiner: one material merges into the own object, several into tagged children that
// carry the bike-part textures; extra materials reuse the last sub-mesh; disabled renderers are
// left out; a merged painted part follows a shop click.
#include "classic_test_support.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/classic/ride/CombineChildren.h"
#include "game/classic/ride/biketexturechange.h"
#include "game/core/ClassicMenuSession.h"

namespace classictest {
namespace {

class CombineChildrenTest : public ClassicTest {
 protected:
  void TearDown() override {
    ClassicMenuSession::countbike = ClassicMenuSession::bikenumber = 1;
    biketexturechange::isbikeclicked = false;
    ClassicTest::TearDown();
  }
  GameObject* MakeRoot() {
    root_ = GameObject::Create("Model");
    root_->SetActive(false);
    root_->transform()->SetPosition({5, 1, 0});
    return root_;
  }
  // A part drawn with `materials` and a box mesh (24 vertices, one sub-mesh), x metres along.
  MeshRenderer* AddPart(const std::string& name, std::vector<std::shared_ptr<Material>> materials, float x,
                        bool painted = false) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(root_->transform(), false);
    g->transform()->SetLocalPosition({x, 0, 0});
    g->AddComponent<MeshFilter>()->SetSharedMesh(box_);
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterials(std::move(materials));
    if (painted) g->AddComponent<biketexturechange>();
    return r;
  }
  void Start() {
    root_->AddComponent<CombineChildren>();
    root_->SetActive(true);
    Frames(1);
  }
  std::vector<GameObject*> Merged() const {
    std::vector<GameObject*> out;
    for (int i = 0; i < root_->transform()->childCount(); ++i) {
      GameObject* c = root_->transform()->GetChild(i)->gameObject();
      if (c->name == "Combined mesh") out.push_back(c);
    }
    return out;
  }
  std::shared_ptr<Mesh> box_ = Mesh::Box({1, 1, 1});
  std::shared_ptr<Material> red_ = std::make_shared<Material>("red");
  std::shared_ptr<Material> blue_ = std::make_shared<Material>("blue");
};

TEST_F(CombineChildrenTest, OneSharedMaterialMergesIntoTheOwnObjectWithoutChildren) {
  MakeRoot();
  MeshRenderer* a = AddPart("a", {red_}, 0);
  MeshRenderer* b = AddPart("b", {red_}, 2);
  Start();
  EXPECT_TRUE(Merged().empty());
  auto* filter = root_->GetComponent<MeshFilter>();
  auto* renderer = root_->GetComponent<MeshRenderer>();
  ASSERT_TRUE(filter && renderer);
  EXPECT_EQ(filter->sharedMesh()->vertexCount(), 2 * box_->vertexCount());
  EXPECT_EQ(renderer->sharedMaterial(), red_);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_TRUE(root_->GetComponentsInChildren<biketexturechange>().empty());
  // The pieces keep their places in the own object's space: b's box spans x 1.5..2.5.
  float maxX = -1e9f;
  for (const Vector3& v : filter->sharedMesh()->vertices()) maxX = std::max(maxX, v.x);
  EXPECT_NEAR(maxX, 2.5f, 1e-4);
}

TEST_F(CombineChildrenTest, TwoMaterialsMakeTwoTaggedChildrenWithTheirOwnTextures) {
  MakeRoot();
  AddPart("a", {red_}, 0);
  AddPart("b", {blue_}, 2);
  AddPart("c", {red_}, 4);
  Start();
  std::vector<GameObject*> merged = Merged();
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(root_->GetComponent<MeshFilter>(), nullptr);
  int vertices = 0;
  for (GameObject* child : merged) {
    EXPECT_EQ(child->tag, "Changetex");
    EXPECT_NE(child->GetComponent<biketexturechange>(), nullptr);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 0, 0));
    vertices += child->GetComponent<MeshFilter>()->sharedMesh()->vertexCount();
  }
  EXPECT_EQ(vertices, 3 * box_->vertexCount());
}

TEST_F(CombineChildrenTest, ExtraMaterialsReuseTheLastSubMeshAndDisabledRenderersAreLeftOut) {
  MakeRoot();
  AddPart("two materials", {red_, blue_}, 0);  // the box has one sub-mesh
  MeshRenderer* off = AddPart("off", {blue_}, 3);
  off->SetEnabled(false);
  Start();
  std::vector<GameObject*> merged = Merged();
  ASSERT_EQ(merged.size(), 2u);
  for (GameObject* child : merged)
    EXPECT_EQ(child->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), box_->vertexCount())
        << child->GetComponent<MeshRenderer>()->sharedMaterial()->name;
  EXPECT_FALSE(off->enabled());
}

// Painted parts merged by material keep their row: the merged seat draws bike 2's seat, and the
// shop's click gives it bike 6's 0.75 s later.
TEST_F(CombineChildrenTest, AMergedPaintedPartIsRetexturedByAClick) {
  ClassicMenuSession::countbike = 2;
  MakeRoot();
  auto seat = std::make_shared<Material>("seat");
  auto engine = std::make_shared<Material>("engine");
  AddPart("seat", {seat}, 0, true);
  AddPart("engine", {engine}, 1, true);
  Start();
  Frames(1);
  Renderer* mergedSeat = nullptr;
  for (GameObject* child : Merged())
    if (child->GetComponent<MeshRenderer>()->material()->name == "seat (Instance)")
      mergedSeat = child->GetComponent<MeshRenderer>();
  // A copy of a copy ("seat (Instance) (Instance)") would match no row.
  ASSERT_NE(mergedSeat, nullptr) << "the merged seat draws with its own copy of the source material";
  EXPECT_EQ(mergedSeat->material()->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE2/Seat2"));
  ClassicMenuSession::bikenumber = 6;
  biketexturechange::isbikeclicked = true;
  RunFor(0.8f);
  EXPECT_EQ(mergedSeat->material()->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE6/Seat6"));
}

}  // namespace
}  // namespace classictest
