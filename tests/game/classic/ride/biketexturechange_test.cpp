// Painted classic bike parts: the texture row chosen by the material's name, a missing texture,
// a material of no row, and the shop's click answered 0.75 s later.
#include "game/classic/ride/biketexturechange.h"

#include "classic_test_support.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "game/core/ClassicMenuSession.h"

namespace classictest {
namespace {

// Checks how a part's texture follows two shared statics: countbike when the part starts, and
// bikenumber after a click raises isbikeclicked. Each test sets the statics first, builds parts
// with MakePart, runs frames and compares the texture on the part's own material with the one
// loaded by path. The statics outlive a test, so TearDown puts them back before the base class
// cleans up.
class BikeTextureTest : public ClassicTest {
 protected:
  void TearDown() override {
    ClassicMenuSession::countbike = ClassicMenuSession::bikenumber = 1;
    biketexturechange::isbikeclicked = false;
    ClassicTest::TearDown();
  }
  // A part drawn with a fresh material of that name holding a placeholder texture.
  Renderer* MakePart(const std::string& materialName) {
    GameObject* g = GameObject::Create("part " + materialName);
    // The part is built inactive and switched on last, so biketexturechange first runs with the
    // renderer and its named material already in place.
    g->SetActive(false);
    auto* r = g->AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(materialName);
    // The placeholder makes "texture left alone" distinguishable from "texture set to null" in the
    // tests below.
    m->mainTexture = placeholder_;
    r->SetSharedMaterial(m);
    g->AddComponent<biketexturechange>();
    g->SetActive(true);
    return r;
  }
  std::shared_ptr<Texture2D> placeholder_ = std::make_shared<Texture2D>(2, 2);
};

TEST_F(BikeTextureTest, EachPaintedPartTakesItsRowOfTheEquippedBike) {
  struct Row {
    const char* material;
    const char* path;
  };
  const Row rows[] = {{"seat", "BIKES/BIKE3/Seat3"},
                      {"fork", "BIKES/BIKE3/Fork3"},
                      {"seatbottom", "BIKES/BIKE3/Seatbottom3"},
                      {"engine", "BIKES/BIKE3/Engine3"},
                      {"silencenprote", "BIKES/BIKE3/Silencer3"},
                      {"frontfork", "BIKES/BIKE3/Frontfork3"},
                      {"handl_rod", "BIKES/BIKE3/Handle3"}};
  ClassicMenuSession::countbike = 3;
  // The two numbers differ on purpose: the expected BIKE3 paths show that a starting part reads
  // countbike, not bikenumber.
  ClassicMenuSession::bikenumber = 7;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.material);
    Renderer* part = MakePart(row.material);
    Frames(1);
    auto expected = Resources::Load<Texture2D>(row.path);
    // Without this check a texture that failed to load would go unnoticed, because the part would
    // hold null as well and the comparison would pass.
    ASSERT_NE(expected, nullptr) << "the generated textures hold " << row.path;
    EXPECT_EQ(part->material()->name, std::string(row.material) + " (Instance)");
    EXPECT_EQ(part->material()->mainTexture, expected);
  }
}

TEST_F(BikeTextureTest, AMissingTextureLeavesThePartWithoutOne) {
  ClassicMenuSession::countbike = 12;  // no such classic bike
  Renderer* part = MakePart("seat");
  Frames(1);
  // The name "seat" does match a row, so the failed load replaces the placeholder with null; only
  // a name of no row keeps it.
  EXPECT_EQ(part->material()->mainTexture, nullptr);
}

TEST_F(BikeTextureTest, AMaterialOfNoRowKeepsItsTextureWhenTheShopsBikeChanges) {
  Renderer* part = MakePart("chrome");
  Frames(1);
  ClassicMenuSession::bikenumber = 4;
  biketexturechange::isbikeclicked = true;
  // One second outlasts the 0.75 s wait, so the click has been answered: the flag is cleared even
  // though this part had nothing to change.
  RunFor(1);
  EXPECT_EQ(part->material()->mainTexture, placeholder_);
  EXPECT_FALSE(biketexturechange::isbikeclicked);
}

TEST_F(BikeTextureTest, AClickTexturesTheViewedBikeAfterThreeQuartersOfASecond) {
  ClassicMenuSession::countbike = 2;
  Renderer* seat = MakePart("seat");
  // Two parts wait on the same click flag; both must change, so the first to answer may not take
  // the click away from the second.
  Renderer* engine = MakePart("engine");
  Frames(1);
  ASSERT_EQ(seat->material()->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE2/Seat2"));
  ClassicMenuSession::bikenumber = 5;
  biketexturechange::isbikeclicked = true;
  // 0.7 s falls just short of the 0.75 s wait and the further 0.1 s passes it at 0.8 s, which pins
  // the delay between the two.
  RunFor(0.7f);
  EXPECT_EQ(seat->material()->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE2/Seat2"));
  EXPECT_TRUE(biketexturechange::isbikeclicked);
  RunFor(0.1f);
  EXPECT_EQ(seat->material()->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE5/Seat5"));
  EXPECT_EQ(engine->material()->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE5/Engine5"));
  EXPECT_FALSE(biketexturechange::isbikeclicked);
  // Nothing more is pending: a later change of the viewed bike waits for the next click.
  ClassicMenuSession::bikenumber = 6;
  RunFor(1);
  EXPECT_EQ(seat->material()->mainTexture, Resources::Load<Texture2D>("BIKES/BIKE5/Seat5"));
}

}  // namespace
}  // namespace classictest
