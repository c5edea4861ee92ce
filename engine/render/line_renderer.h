#pragma once
// Lines through a list of points, drawn as camera-facing ribbons (debug lines, trails). Widths
// are metres, interpolated from startWidth to endWidth along the points.
#include <vector>

#include "engine/core/color_target.h"
#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer, public ColorTarget {
  ENG_COMPONENT(LineRenderer)
 public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // else the points are in the object's local space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int index, const Vector3& p);
  void SetPositions(const std::vector<Vector3>& p) { positions = p; }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
  }

  Bounds bounds() const override;
  void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;
  void BuildGeometry(const DrawItem& item, const CameraView& view, std::vector<RenderVertex>& vertices,
                     std::vector<uint32_t>& indices) override;
  Color GetTargetColor() const override;
  void SetTargetColor(const Color& c) override;

 protected:
  const std::shared_ptr<Material>& DefaultMaterial() const override;

 private:
  Vector3 WorldPoint(size_t i) const;
};

}  // namespace eng
