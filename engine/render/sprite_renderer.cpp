/*
 * Turns a sprite into one draw item: the render module's shared unit quad, stretched and placed by
 * a matrix and textured with the sprite's part of the texture. Culling through bounds() and
 * drawing through CollectDrawItems both go through KeptQuad, which remakes the matrix and world
 * box only when one of their inputs has changed. Material settings are applied first and then
 * partly overridden by the sprite's own.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"

namespace eng {

ENG_CLASS_NAMED(SpriteRenderer, "SpriteRenderer", Renderer)
ENG_FIELD(sprite)
ENG_FIELD(color)
ENG_FIELD(flipX)
ENG_FIELD(flipY)
ENG_END()

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() const {
  // The function returns a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<Material> kNone;
  auto* m = RenderModule::Current();
  return m ? m->spriteMaterial() : kNone;
}

// Needs a non-null sprite; the callers check. A 200 x 100 pixel rect at 100 pixels per unit with
// pivot (0, 0) gives w 2, h 1 and offset (1, 0.5), which puts the pivot corner on the object's
// origin. With flipX the quad spans x from -2 to 0, mirrored about the pivot.
Matrix4x4 SpriteRenderer::QuadMatrix() const {
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
  float w = sprite->rect.width / ppu, h = sprite->rect.height / ppu;
  Vector3 offset((0.5f - sprite->pivot.x) * w, (0.5f - sprite->pivot.y) * h, 0);
  // flip × translate(offset) × scale(w, h, 1) as one matrix: the flips are ±1, so each element
  // is the product the three would give.
  float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
  Matrix4x4 quad = Matrix4x4::identity();
  quad.m[0] = fx * w;
  quad.m[5] = fy * h;
  quad.m[12] = fx * offset.x;
  quad.m[13] = fy * offset.y;
  return transform()->localToWorldMatrix() * quad;
}

// Any new input to QuadMatrix must also be stored in Quad and compared here, or a stale matrix and
// box will be returned.
const SpriteRenderer::Quad& SpriteRenderer::KeptQuad() const {
  const Sprite& sp = *sprite;
  const Transform& t = *transform();
  Quad& q = quad_;
  // Exact float compares: a kept quad must be the quad that would be made.
  if (q.stamp != 0 && !t.changedSince(q.stamp) && q.sprite == &sp && q.ppu == sp.pixelsPerUnit &&
      q.width == sp.rect.width && q.height == sp.rect.height && q.pivotX == sp.pivot.x && q.pivotY == sp.pivot.y &&
      q.flipX == flipX && q.flipY == flipY)
    return q;
  q.matrix = QuadMatrix();
  uint64_t stamp = t.changeStamp();
  const Matrix4x4& m = q.matrix;
  // Starts as a zero-sized box on the first corner, so that only the quad's own corners count.
  // Four are enough for a flat quad under any rotation.
  q.box = Bounds(m.MultiplyPoint3x4(Vector3(-0.5f, -0.5f, 0)), Vector3::zero());
  q.box.Encapsulate(m.MultiplyPoint3x4(Vector3(0.5f, -0.5f, 0)));
  q.box.Encapsulate(m.MultiplyPoint3x4(Vector3(0.5f, 0.5f, 0)));
  q.box.Encapsulate(m.MultiplyPoint3x4(Vector3(-0.5f, 0.5f, 0)));
  q.stamp = stamp;
  q.sprite = &sp;
  q.ppu = sp.pixelsPerUnit;
  q.width = sp.rect.width;
  q.height = sp.rect.height;
  q.pivotX = sp.pivot.x;
  q.pivotY = sp.pivot.y;
  q.flipX = flipX;
  q.flipY = flipY;
  return q;
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return Bounds(transform()->position(), Vector3::zero());
  return KeptQuad().box;
}

void SpriteRenderer::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
  auto* rm = RenderModule::Current();
  if (!sprite || !sprite->texture || !rm) return;
  const Material* m = DrawMaterial(0);
  if (!m) return;
  DrawItem item;
  item.renderer = this;
  ApplyMaterial(*m, item);
  item.mesh = &rm->unitQuad();
  // From here on the sprite's values replace what ApplyMaterial wrote, so this has to stay after
  // that call.
  item.texture = &sprite->texture;
  Rect uv = sprite->uvRect();
  item.texST = Vector4(uv.width, uv.height, uv.x, uv.y);
  item.color = color * m->color;
  item.cullBack = false;
  // Only Opaque is changed; an additive material keeps its blending.
  if (item.blend == BlendKind::Opaque) item.blend = BlendKind::Alpha;
  // Points into quad_, so the item relies on this renderer staying alive, and a later remake
  // changes the matrix in place.
  item.model = &KeptQuad().matrix;
  item.sortingOrder = sortingOrder;
  // Depth along the view direction, not straight-line distance: sprites side by side in a plane
  // facing the camera get the same value.
  item.distance = Vector3::Dot(transform()->position() - view.position, view.forward);
  out.push_back(item);
}

// Reads through DrawMaterial, so asking for the colour makes no material copy; the first write
// does.
Color SpriteRenderer::GetTargetColor() const {
  const Material* m = DrawMaterial(0);
  return m ? m->color : Color::white();
}

void SpriteRenderer::SetTargetColor(const Color& c) { material()->color = c; }

}  // namespace eng
