// Font loading by name and text layout: wrapping, alignment and the glyph atlas.
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"
#include "engine/render/text_mesh.h"
#include "render_test_support.h"

using namespace eng;

namespace {

class TextLayoutTest : public render_test::RenderTest {};

TEST_F(TextLayoutTest, NamesGoThroughTheAliasesAndUnknownOnesGetTheDefault) {
  auto bold = Font::ByName("calibrib");
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->name, "DejaVuSans-Bold");
  EXPECT_EQ(Font::ByName("ARIAL")->name, "DejaVuSans");
  EXPECT_EQ(Font::ByName("no such font"), Font::Default());
  EXPECT_GT(bold->MeasureWidth("WWW", 20), bold->MeasureWidth("iii", 20));
}

// Every text asks for its font by name: the alias table is read once per asset index, so a
// changed file counts from the next Resources::Init on.
TEST_F(TextLayoutTest, TheAliasesAreReadOncePerAssetIndex) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("veltrano_font_aliases_" + std::to_string(::getpid()));
  fs::create_directories(dir / "fonts");
  for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    fs::copy_file(fs::path(VELTRANO_SOURCE_DIR) / "assets/fonts" / f, dir / "fonts" / f,
                  fs::copy_options::overwrite_existing);
  auto writeAliases = [&](const char* target) {
    std::ofstream(dir / "fonts/aliases.json") << "{\"Title\": \"" << target << "\"}";
  };
  writeAliases("fonts/DejaVuSans-Bold");
  ASSERT_TRUE(Resources::Init(dir.string()));
  EXPECT_EQ(Font::ByName("title")->name, "DejaVuSans-Bold");
  writeAliases("fonts/DejaVuSans");
  EXPECT_EQ(Font::ByName("Title")->name, "DejaVuSans-Bold");  // the same index: the table as read
  ASSERT_TRUE(Resources::Init(dir.string()));
  EXPECT_EQ(Font::ByName("Title")->name, "DejaVuSans");
  EXPECT_TRUE(Resources::Init(VELTRANO_SOURCE_DIR "/assets"));
  fs::remove_all(dir);
}

TEST_F(TextLayoutTest, WrappingAndAlignmentPlaceLinesInsideTheirArea) {
  auto font = Font::Default();
  ASSERT_TRUE(font);
  const int px = 20;
  float wordWidth = font->MeasureWidth("tyre", px);
  std::vector<GlyphQuad> quads;
  TextBlock one = LayoutText(*font, "tyre tyre", px, 0, 0, 0, 1, quads);
  EXPECT_EQ(one.lines, 1);
  quads.clear();
  TextBlock wrapped = LayoutText(*font, "tyre tyre", px, wordWidth * 1.5f, 0, 0, 1, quads);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_NEAR(wrapped.height, 2 * font->LineHeight(px), 1e-3f);
  ASSERT_EQ(quads.size(), 8u);
  EXPECT_LT(quads[4].rect.y, quads[0].rect.y - font->LineHeight(px) * 0.5f);  // second line lower
  EXPECT_NEAR(quads[4].rect.x, quads[0].rect.x, 1.0f);                        // both start at the left

  for (int align : {0, 1, 2}) {
    SCOPED_TRACE(align);
    quads.clear();
    LayoutText(*font, "tyre", px, 0, 200, align, 1, quads);
    float left = quads.front().rect.x, right = quads.back().rect.xMax();
    float expectLeft = align == 0 ? 0 : align == 1 ? (200 - wordWidth) / 2 : 200 - wordWidth;
    EXPECT_NEAR(left, expectLeft, 2.5f);
    EXPECT_LE(right, 200 + 1);
  }
}

TEST_F(TextLayoutTest, GlyphsKeepTheirPixelsWhenTheAtlasGrows) {
  auto font = Font::Default();
  const int px = 90;
  const Glyph* a = font->GetGlyph('I', px);
  ASSERT_TRUE(a);
  auto atlas = font->Atlas(px);
  auto coverage = [&](const Glyph* g) {
    int x = static_cast<int>((g->uv.x + g->uv.width * 0.5f) * atlas->width());
    int y = static_cast<int>((g->uv.y + g->uv.height * 0.5f) * atlas->height());
    return atlas->GetPixel(x, y).a;  // the middle of the stem
  };
  float before = coverage(a);
  EXPECT_GT(before, 0.5f);
  uint64_t gen = font->AtlasGeneration(px);
  for (uint32_t cp = 0x21; cp < 0x17f; ++cp) font->GetGlyph(cp, px);
  EXPECT_GT(font->AtlasGeneration(px), gen);
  EXPECT_EQ(font->Atlas(px), atlas);
  EXPECT_FLOAT_EQ(coverage(a), before);
}

TEST_F(TextLayoutTest, A3DTextWhoseGlyphsGrowTheAtlasPointsAtTheGrownAtlas) {
  // A size whose atlas has never been used, and more distinct glyphs than its first atlas holds:
  // building the text's mesh enlarges the atlas part-way through the text.
  const int px = 97;
  auto font = Font::Default();
  uint64_t gen = font->AtlasGeneration(px);
  std::string text;
  size_t glyphs = 0;
  for (uint32_t cp = 0x21; cp < 0x17f; ++cp, ++glyphs) {
    if (cp < 0x80) {
      text += static_cast<char>(cp);
    } else {
      text += static_cast<char>(0xC0 | (cp >> 6));
      text += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  auto* mesh3d = GameObject::Create("Title")->AddComponent<TextMesh>();
  mesh3d->font = font;
  mesh3d->fontSize = px;
  mesh3d->text = text;
  const std::shared_ptr<Mesh>& mesh = mesh3d->GetMesh();
  ASSERT_GT(font->AtlasGeneration(px), gen) << "the text must grow the atlas for this test";
  ASSERT_GT(mesh->uv().size(), glyphs * 3);  // four corners a drawn glyph; a few draw nothing
  // The first glyph's corner in the mesh is where the grown atlas holds it now.
  const Glyph* first = font->GetGlyph('!', px);
  ASSERT_TRUE(first);
  EXPECT_NEAR(mesh->uv()[0].x, first->uv.x, 1e-6f);
  EXPECT_NEAR(mesh->uv()[0].y, first->uv.y, 1e-6f);
}

}  // namespace
