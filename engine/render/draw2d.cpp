#include "engine/render/draw2d.h"

#include <algorithm>

namespace eng {

namespace {
// The frame's list. It is the one list the UI layers share, by design of the Draw2D interface.
std::vector<Draw2DCommand>& List() {
  static std::vector<Draw2DCommand> list;
  return list;
}
}  // namespace

void Draw2D::Add(const Draw2DCommand& c) { List().push_back(c); }

void Draw2D::Quad(DrawLayer layer, float order, const Rect& rect, const Color& color,
                  std::shared_ptr<Texture2D> texture, const Rect& uv) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::Quad;
  c.layer = layer;
  c.order = order;
  c.rect = rect;
  c.color = color;
  c.texture = std::move(texture);
  c.uv = uv;
  List().push_back(std::move(c));
}

void Draw2D::Text(DrawLayer layer, float order, const Rect& rect, const std::string& text, std::shared_ptr<Font> font,
                  int fontSize, const Color& color, TextAnchor alignment, bool wrap) {
  Draw2DCommand c;
  c.kind = Draw2DCommand::Kind::Text;
  c.layer = layer;
  c.order = order;
  c.rect = rect;
  c.text = text;
  c.font = std::move(font);
  c.fontSize = fontSize;
  c.color = color;
  c.alignment = alignment;
  c.wrap = wrap;
  List().push_back(std::move(c));
}

const std::vector<Draw2DCommand>& Draw2D::Commands() { return List(); }

void Draw2D::SortedInto(std::vector<const Draw2DCommand*>& out) {
  out.clear();
  for (const auto& c : List()) out.push_back(&c);
  // Submission order breaks ties through the addresses (one array), so std::sort stays stable
  // without the scratch buffer std::stable_sort would allocate.
  std::sort(out.begin(), out.end(), [](const Draw2DCommand* a, const Draw2DCommand* b) {
    if (a->layer != b->layer) return static_cast<int>(a->layer) < static_cast<int>(b->layer);
    if (a->order != b->order) return a->order < b->order;
    return a < b;
  });
}

std::vector<const Draw2DCommand*> Draw2D::Sorted() {
  std::vector<const Draw2DCommand*> out;
  SortedInto(out);
  return out;
}

void Draw2D::Clear() { List().clear(); }

}  // namespace eng
