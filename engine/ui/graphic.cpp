/*
 * Turns canvas elements into Draw2D commands and answers whether a screen point hits them. Image
 * and RawImage each build a quad in the element's own space, then call Place to position it and
 * Submit to add the canvas pass's order, alpha and clip. Place must come before Submit, which
 * queues the command.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

ENG_CLASS_NAMED(Graphic, "Graphic", Behaviour)
ENG_FIELD(color)
ENG_FIELD(raycastTarget)
ENG_END()

ENG_CLASS_NAMED(Image, "Image", Graphic)
ENG_FIELD(sprite)
ENG_FIELD(overrideSprite)
ENG_FIELD(type)
ENG_FIELD(fillMethod)
ENG_FIELD(fillAmount)
ENG_FIELD(fillOrigin)
ENG_FIELD(fillClockwise)
ENG_FIELD(preserveAspect)
ENG_END()

ENG_CLASS_NAMED(RawImage, "RawImage", Graphic)
ENG_FIELD(texture)
ENG_FIELD(uvRect)
ENG_END()

RectTransform* Graphic::rectTransform() {
  if (RectTransform* rt = rect_.Get(gameObject())) return rt;
  return gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

// Adds a missing RectTransform early, since Raycast only looks one up and reports a miss without
// it.
void Graphic::Awake() { rectTransform(); }

Color Graphic::drawColor() const {
  // Alphas multiply: color 0.8, tint 0.5 and canvas alpha 0.5 give 0.2, before Submit applies the
  // group alpha.
  Color c = color * canvasTint_;
  c.a *= canvasAlpha_;
  return c;
}

bool Graphic::Raycast(const Vector2& screenPoint) {
  RectTransform* rt = rect_.Get(gameObject());
  return rt && rt->ContainsScreenPoint(screenPoint);
}

bool Graphic::RaycastLaidOut(const Vector2& screenPoint, const Rect& rect) {
  RectTransform* rt = rect_.Get(gameObject());
  return rt && rt->ContainsScreenPointLaidOut(screenPoint, rect);
}

void Graphic::Place(const Rect& local, Draw2DCommand& cmd) {
  const Matrix4x4& m = transform()->localToWorldMatrix();
  bool axisAligned = std::fabs(m(0, 1)) < 1e-6f && std::fabs(m(1, 0)) < 1e-6f;
  if (axisAligned) {
    float x0 = m(0, 0) * local.xMin() + m(0, 3), x1 = m(0, 0) * local.xMax() + m(0, 3);
    float y0 = m(1, 1) * local.yMin() + m(1, 3), y1 = m(1, 1) * local.yMax() + m(1, 3);
    // A negative scale swaps the edges, so they are sorted again: scale -1 with offset 100 turns
    // 0..20 into 100 and 80, stored as 80..100.
    cmd.rect = Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    cmd.hasMatrix = false;
  } else {
    cmd.rect = local;
    cmd.hasMatrix = true;
    cmd.matrix = m;
  }
}

void Graphic::Submit(Draw2DCommand& cmd, const GraphicDrawContext& ctx) {
  cmd.layer = DrawLayer::Canvas;
  cmd.order = ctx.order;
  cmd.color.a *= ctx.alpha;
  cmd.hasClip = ctx.hasClip;
  cmd.clip = ctx.clip;
  // Tested after the group alpha is multiplied in, so a fully faded group queues nothing.
  if (cmd.color.a <= 0) return;
  Draw2D::Add(cmd);
}

// ---- Image --------------------------------------------------------------------------------

void Image::SetNativeSize() {
  Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // Collapsing the anchors to one point makes sizeDelta the full size instead of an addition to a
  // stretched span.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = s->rect.size();
}

void Image::Draw(const GraphicDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = ctx.hasRect ? ctx.rect : rt->rect();
  Sprite* s = activeSprite();
  Draw2DCommand cmd;
  cmd.kind = Draw2DCommand::Kind::Quad;
  cmd.color = drawColor();
  if (s) {
    cmd.texture = s->texture;
    cmd.uv = s->uvRect();
  }
  // The size checks keep both divisions below away from zero. A 200x100 sprite in a 100x100 rect
  // has aspect 2 against 1, so the height becomes 50 and the rect is centred again.
  if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && r.width > 0 && r.height > 0) {
    float spriteAspect = s->rect.width / s->rect.height;
    float rectAspect = r.width / r.height;
    Vector2 c = r.center();
    if (spriteAspect > rectAspect)
      r.height = r.width / spriteAspect;
    else
      r.width = r.height * spriteAspect;
    r.SetCenter(c);
  }
  if (type == Type::Filled) {
    float f = fillAmount < 0 ? 0.0f : (fillAmount > 1 ? 1.0f : fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
      // Straight fills crop the rect and the texture window together.
      bool horizontal = fillMethod == FillMethod::Horizontal;
      bool fromMax = fillOrigin == 1;
      // With a width of 200 and a fill of 0.25 from the right, x moves by 150 and the width
      // becomes 50, while the full texture window becomes 0.75..1. Cropping both keeps the picture
      // from being squeezed.
      if (horizontal) {
        float w = r.width * f, uw = cmd.uv.width * f;
        if (fromMax) {
          r.x += r.width - w;
          cmd.uv.x += cmd.uv.width - uw;
        }
        r.width = w;
        cmd.uv.width = uw;
      } else {
        float h = r.height * f, uh = cmd.uv.height * f;
        if (fromMax) {
          r.y += r.height - h;
          cmd.uv.y += cmd.uv.height - uh;
        }
        r.height = h;
        cmd.uv.height = uh;
      }
    } else {
      // Radial fills are cut by the backend (a full turn, clockwise from the top).
      cmd.fill = f;
      cmd.fillMethod = eng::FillMethod::Radial360;
    }
  }
  Place(r, cmd);
  Submit(cmd, ctx);
}

// ---- RawImage -----------------------------------------------------------------------------

void RawImage::Draw(const GraphicDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Draw2DCommand cmd;
  cmd.kind = Draw2DCommand::Kind::Quad;
  cmd.color = drawColor();
  cmd.texture = texture;
  cmd.uv = uvRect;
  // The rect handed over by the pass is preferred, which avoids asking the RectTransform for it
  // again.
  Place(ctx.hasRect ? ctx.rect : rt->rect(), cmd);
  Submit(cmd, ctx);
}

}  // namespace eng
