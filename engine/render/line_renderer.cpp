/*
 * Turns a list of points into a flat ribbon that faces the camera. CollectDrawItems offers a
 * single draw item for a view when there is something to draw, and BuildGeometry makes the
 * vertices, one quad per segment. Bounds and geometry both read the points through WorldPoint, so
 * local and world points share one path.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/render_module.h"

namespace eng {

ENG_CLASS_NAMED(LineRenderer, "LineRenderer", Renderer)
ENG_FIELD(positions)
ENG_FIELD(useWorldSpace)
ENG_FIELD(startWidth)
ENG_FIELD(endWidth)
ENG_FIELD(startColor)
ENG_FIELD(endColor)
ENG_FIELD(loop)
ENG_END()

const std::shared_ptr<Material>& LineRenderer::DefaultMaterial() const {
  static const std::shared_ptr<Material> kNone;
  auto* m = RenderModule::Current();
  return m ? m->spriteMaterial() : kNone;
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " outside 0.." +
                     std::to_string(positionCount() - 1),
                 this);
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::WorldPoint(size_t i) const {
  return useWorldSpace ? positions[i] : transform()->TransformPoint(positions[i]);
}

Bounds LineRenderer::bounds() const {
  if (positions.empty()) return Bounds(transform()->position(), Vector3::zero());
  Bounds b(WorldPoint(0), Vector3::zero());
  for (size_t i = 1; i < positions.size(); ++i) b.Encapsulate(WorldPoint(i));
  // The points alone have no thickness; the larger width makes room for the ribbon's edges.
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

void LineRenderer::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
  if (positions.size() < 2) return;
  const Material* m = DrawMaterial(0);
  if (!m) return;
  DrawItem item;
  item.renderer = this;
  ApplyMaterial(*m, item);
  item.cullBack = false;
  item.sortingOrder = sortingOrder;
  item.distance = Vector3::Dot(bounds().center - view.position, view.forward);
  out.push_back(item);
}

void LineRenderer::BuildGeometry(const DrawItem&, const CameraView& view, std::vector<RenderVertex>& vertices,
                                 std::vector<uint32_t>& indices) {
  // Needs at least 2 points, which CollectDrawItems checks: with none, the unsigned n - 1 would
  // wrap. Three points give 2 segments, or 3 with loop, the last running from point 2 back to (2 +
  // 1) % 3 = 0.
  size_t n = positions.size();
  size_t segments = loop ? n : n - 1;
  for (size_t s = 0; s < segments; ++s) {
    Vector3 a = WorldPoint(s), b = WorldPoint((s + 1) % n);
    // Progress counts segments, not metres: of 4 segments, the second runs from 0.25 to 0.5
    // whatever its length.
    float ta = static_cast<float>(s) / static_cast<float>(segments);
    float tb = static_cast<float>(s + 1) / static_cast<float>(segments);
    Vector3 toEye = view.orthographic ? -view.forward : (view.position - (a + b) * 0.5f);
    Vector3 side = Vector3::Cross(b - a, toEye).normalized();
    // The cross product vanishes for a segment of no length or one pointing straight at the eye;
    // view.up still gives the ribbon a direction to widen in.
    if (side.sqrMagnitude() == 0) side = view.up;
    float wa = (startWidth + (endWidth - startWidth) * ta) * 0.5f;
    float wb = (startWidth + (endWidth - startWidth) * tb) * 0.5f;
    uint32_t ca = PackColor(Color::Lerp(startColor, endColor, ta)),
             cb = PackColor(Color::Lerp(startColor, endColor, tb));
    Vector3 normal = -view.forward;
    // The buffer may already hold vertices, so the indices start from its current size.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a - side * wa, normal, {ta, 0}, ca});
    vertices.push_back({a + side * wa, normal, {ta, 1}, ca});
    vertices.push_back({b + side * wb, normal, {tb, 1}, cb});
    vertices.push_back({b - side * wb, normal, {tb, 0}, cb});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

Color LineRenderer::GetTargetColor() const {
  const Material* m = DrawMaterial(0);
  return m ? m->color : Color::white();
}

// Tints the material; startColor and endColor keep the gradient.
void LineRenderer::SetTargetColor(const Color& c) { material()->color = c; }

}  // namespace eng
