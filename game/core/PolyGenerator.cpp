/*
 * Samples the ground below a line each frame, rebuilding the points and the lines between them
 * from nothing.
 */
#include "game/core/PolyGenerator.h"

#include "engine/physics3d/physics.h"

ENG_CLASS(PolyGenerator, eng::MonoBehaviour)
ENG_FIELD(start)
ENG_FIELD(end)
ENG_FIELD(precesion)
ENG_FIELD(points)
ENG_FIELD(dir)
ENG_END()

void PolyGenerator::Start() {
  eng::Transform* s = start.Get();
  eng::Transform* e = end.Get();
  if (s && e) dir = e->position() - s->position();
}

void PolyGenerator::Update() {
  points.clear();
  debugLines.clear();
  eng::Transform* s = start.Get();
  eng::Transform* e = end.Get();
  if (!s || !e) return;
  eng::Vector3 from = s->position();
  // Normalizing keeps the spacing fixed whatever the distance; the last ray starts 74.5 m out,
  // even when `end` is nearer.
  eng::Vector3 step = (e->position() - from).normalized() * kStep;
  for (int i = 0; i < kRays; ++i) {
    if (eng::Physics::Raycast(from, eng::Vector3::down(), info)) points.push_back(info.point);
    from = from + step;
  }
  // A missed ray adds no point, so a line bridges the gap; fewer than two hits give no lines.
  for (size_t i = 1; i < points.size(); ++i) debugLines.emplace_back(points[i - 1], points[i]);
}
