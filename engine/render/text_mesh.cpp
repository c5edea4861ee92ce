/*
 * Turns a string into a mesh of glyph quads textured with the font's atlas, and draws it as one
 * item. CollectDrawItems calls GetMesh, which compares the current settings with the built...
 * copies and calls Rebuild when they differ. Rebuild lays the text out, shifts it by the anchor
 * and scales pixels to local units. The font atlas is shared state: its generation number tells
 * when stored texture coordinates have gone stale.
 */
#include "engine/render/text_mesh.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"
#include "engine/render/text_layout.h"

namespace eng {

ENG_CLASS_NAMED(TextMesh, "TextMesh", Renderer)
ENG_FIELD(text)
ENG_FIELD(font)
ENG_FIELD(fontSize)
ENG_FIELD(characterSize)
ENG_FIELD(lineSpacing)
ENG_FIELD(anchor)
ENG_FIELD(alignment)
ENG_FIELD(color)
ENG_END()

bool FieldTraits<std::shared_ptr<Font>>::Read(const nlohmann::json& j, std::shared_ptr<Font>& out, FieldContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (j.is_string()) {
    // A failed lookup leaves `out` null as well as returning false.
    out = Font::ByName(j.get<std::string>());
    if (!out) FieldError(ctx, "no font for \"" + j.get<std::string>() + "\" (and no default font)");
    return out != nullptr;
  }
  bool isNull = false;
  std::string path = ReadAssetPath(j, ctx, isNull);
  if (path.empty()) return false;
  out = Resources::Load<Font>(path);
  if (!out) {
    FieldError(ctx, "font \"" + path + "\" could not be loaded");
    return false;
  }
  return true;
}

namespace {
std::shared_ptr<Font> ProjectFont() {
  auto* m = RenderModule::Current();
  return m ? m->defaultFont() : Font::Default();
}
}  // namespace

const std::shared_ptr<Material>& TextMesh::DefaultMaterial() const {
  static const std::shared_ptr<Material> kNone;
  auto* m = RenderModule::Current();
  return m ? m->fontMaterial() : kNone;
}

void TextMesh::Rebuild() {
  std::shared_ptr<Font> f = font ? font : ProjectFont();
  int px = PixelSize();
  if (!mesh_) mesh_ = std::make_shared<Mesh>("Text");
  // The inputs are recorded before the check for a missing font, so text without a font is not
  // rebuilt on each call, only once a font turns up or a setting changes.
  builtFont_ = f;
  builtText_ = text;
  builtSize_ = px;
  builtCharSize_ = characterSize;
  builtSpacing_ = lineSpacing;
  builtAnchor_ = anchor;
  builtAlignment_ = alignment;
  if (!f) {
    mesh_->Clear();
    atlas_.reset();
    return;
  }
  // Laying the text out adds its glyphs to the atlas; when that enlarges the atlas, the glyphs
  // placed before have moved in texture space, so the layout runs again on the grown atlas.
  std::vector<GlyphQuad> quads;
  TextBlock block;
  for (int pass = 0; pass < 8; ++pass) {
    // If the first layout changes the generation and the second does not, the loop stops after
    // two. The pass limit keeps it finite.
    uint64_t before = f->AtlasGeneration(px);
    quads.clear();
    block = LayoutText(*f, text, px, 0, 0, static_cast<int>(alignment), lineSpacing, quads);
    if (f->AtlasGeneration(px) == before) break;
  }
  // Read after the layout; an earlier value would make GetMesh take this build's own atlas growth
  // for a change and rebuild again.
  builtGeneration_ = f->AtlasGeneration(px);
  atlas_ = f->Atlas(px);
  // The integer value splits into column a % 3 and row a / 3. Value 4 with a block of 100 x 20
  // gives ax 50 and ay -10, so the block, which runs from y 0 down to -20, ends up centred on the
  // origin.
  int a = static_cast<int>(anchor);
  float ax = (a % 3) * 0.5f * block.width;    // left, centre, right
  float ay = -(a / 3) * 0.5f * block.height;  // upper, middle, lower
  float k = characterSize * 0.1f;
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> tris;
  v.reserve(quads.size() * 4);
  for (const GlyphQuad& q : quads) {
    // Index of this quad's first vertex, taken before its four are added. The second quad has base
    // 4 and triangles 4, 5, 6 and 4, 6, 7.
    uint32_t base = static_cast<uint32_t>(v.size());
    float x0 = (q.rect.x - ax) * k, x1 = (q.rect.xMax() - ax) * k;
    float y0 = (q.rect.y - ay) * k, y1 = (q.rect.yMax() - ay) * k;
    v.insert(v.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    uv.insert(uv.end(), {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.yMax()}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.xMax(), q.uv.y}});
    // Clockwise seen from -z: the face looks at a camera in front of the text.
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  n.assign(v.size(), Vector3::back());
  mesh_->Clear();
  mesh_->SetVertices(std::move(v));
  mesh_->SetNormals(std::move(n));
  mesh_->SetUV(std::move(uv));
  mesh_->SetTriangles(std::move(tris), 0);
}

const std::shared_ptr<Mesh>& TextMesh::GetMesh() {
  // Every setting that Rebuild uses needs a test here. Without a font of its own, the text follows
  // the project font and is rebuilt when that changes. The generation test covers an atlas altered
  // since this build, for instance by another text using the same font and size.
  bool changed = !mesh_ || text != builtText_ || PixelSize() != builtSize_ || characterSize != builtCharSize_ ||
                 lineSpacing != builtSpacing_ || anchor != builtAnchor_ || alignment != builtAlignment_ ||
                 (font ? font != builtFont_ : builtFont_ != ProjectFont()) ||
                 (builtFont_ && builtFont_->AtlasGeneration(builtSize_) != builtGeneration_);
  if (changed) Rebuild();
  return mesh_;
}

// Uses the mesh as last built and lays out nothing itself; before the first build the box is a
// point at the object's position.
Bounds TextMesh::bounds() const {
  if (!mesh_) return Bounds(transform()->position(), Vector3::zero());
  const Transform& t = *transform();
  KeptBox& k = box_;
  // Both stamps are needed: one notices that the object moved, the other that the mesh's own
  // bounds changed.
  if (k.stamp != 0 && !t.changedSince(k.stamp) && k.meshStamp == mesh_->boundsStamp()) return k.box;
  const Bounds& b = mesh_->bounds();
  const Matrix4x4& m = t.localToWorldMatrix();
  // All vertices have z 0, so the four corners of the local box are enough to enclose the text
  // under any rotation.
  Bounds out(m.MultiplyPoint3x4(b.min()), Vector3::zero());
  out.Encapsulate(m.MultiplyPoint3x4(b.max()));
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(b.min().x, b.max().y, 0)));
  out.Encapsulate(m.MultiplyPoint3x4(Vector3(b.max().x, b.min().y, 0)));
  k.stamp = t.changeStamp();
  k.meshStamp = mesh_->boundsStamp();
  k.box = out;
  return out;
}

void TextMesh::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
  // Has to come first, since it may replace the contents of mesh_ and atlas_, which the checks and
  // the item below use.
  const std::shared_ptr<Mesh>& m = GetMesh();
  if (!m || m->vertexCount() == 0 || !atlas_) return;
  const Material* mat = DrawMaterial(0);
  if (!mat) return;
  DrawItem item;
  item.renderer = this;
  ApplyMaterial(*mat, item);
  // The item holds the addresses of this renderer's members, here and for the atlas and text, so
  // the renderer must outlive it.
  item.mesh = &mesh_;
  item.texture = &atlas_;
  // Glyph coordinates already address the atlas, so the material's texture scale and offset must
  // not be applied to them.
  item.texST = Vector4(1, 1, 0, 0);
  item.color = color * mat->color;
  item.cullBack = false;
  // Opaque gives way to Alpha, while an additive material stays additive.
  if (item.blend == BlendKind::Opaque) item.blend = BlendKind::Alpha;
  item.model = &transform()->localToWorldMatrix();
  item.sortingOrder = sortingOrder;
  item.distance = Vector3::Dot(transform()->position() - view.position, view.forward);
  item.text = &text;
  out.push_back(item);
}

Color TextMesh::GetTargetColor() const {
  const Material* m = DrawMaterial(0);
  return m ? m->color : Color::white();
}

// material() makes this renderer's own copy if needed, so other users of a shared material keep
// their colour.
void TextMesh::SetTargetColor(const Color& c) { material()->color = c; }

}  // namespace eng
