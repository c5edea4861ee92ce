/*
 * Keeps a list of the toasts shown and draws the newest one until its time runs out. Toast's
 * static functions reach the one module instance of the current runtime and fall back to an empty
 * result without one. Show appends a record stamped with the runtime clock; no timer runs, since
 * each draw and each query compares that stamp with the clock again.
 */
#include "engine/platform/toast.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render_module.h"
#include "engine/render/text_layout.h"

namespace eng {
namespace {

const Color kBoxColor(0.16f, 0.16f, 0.18f, 0.92f);
const Color kTextColor(1, 1, 1, 1);
// The clock advances in whole frames; a hair of slack keeps "2 s" from losing its last frame to
// rounding.
constexpr double kSlack = 1e-9;

// Control characters would let a text forge log lines.
std::string ForLog(std::string_view text) {
  // Only the first 200 bytes are copied, and "..." marks a longer text. A newline comes out as the
  // four characters \x0A, from its high and low half bytes.
  constexpr size_t kShown = 200;
  std::string out;
  for (char c : text.substr(0, kShown)) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out.push_back(c);
    }
  }
  if (text.size() > kShown) out += "...";
  return out;
}

class ToastModule : public EngineModule {
 public:
  // Held is asked for as well as GuiEnd, so a toast is also drawn in frames that run the held
  // step.
  uint32_t Steps() const override { return StepBit(FrameStep::GuiEnd) | StepBit(FrameStep::Held); }
  void OnStep(FrameStep step) override {
    if (step == FrameStep::GuiEnd || step == FrameStep::Held) Draw();
  }

  void Show(std::string_view text, bool longDuration) {
    history_.push_back(Toast::Record{std::string(text), longDuration, Runtime::Get().clock().Now()});
    current_ = history_.size() - 1;
  }

  // The pointer goes into history_, so it is good only until the next Show, which may move the
  // vector's storage. A short toast shown at 10.0 s is returned at 11.9 s and is gone at 12.0 s.
  const Toast::Record* Current() const {
    if (current_ >= history_.size()) return nullptr;
    const Toast::Record& r = history_[current_];
    double shownFor = Runtime::Get().clock().Now() - r.shownAt;
    return shownFor < (r.longDuration ? Toast::kLongSeconds : Toast::kShortSeconds) - kSlack ? &r : nullptr;
  }

  const std::vector<Toast::Record>& history() const { return history_; }

 private:
  void Draw() {
    const Toast::Record* r = Current();
    if (!r) return;
    auto* render = Runtime::Get().GetModule<RenderModule>();
    const float W = static_cast<float>(render ? render->screenWidth() : 1280);
    const float H = static_cast<float>(render ? render->screenHeight() : 720);
    const int size = static_cast<int>(std::max(14.0f, H * 0.034f));
    const float pad = static_cast<float>(size) * 0.8f, maxText = W * 0.8f - 2 * pad;
    // Estimate for when there is no font: 10 bytes at size 24 give 10 * 24 * 0.55 = 132 pixels.
    // With a font the measured layout replaces it.
    float textW = static_cast<float>(r->text.size()) * static_cast<float>(size) * 0.55f;
    float textH = static_cast<float>(size) * 1.3f;
    if (auto font = render ? render->defaultFont() : nullptr) {
      TextBlock block = LayoutText(*font, r->text, size, maxText, 0, 1, 1.0f, glyphs_);
      textW = block.width;
      textH = std::max(block.height, textH);
    }
    textW = std::min(textW, maxText);
    Rect box((W - textW) / 2 - pad, H * 0.1f, textW + 2 * pad, textH + 2 * pad);
    Draw2D::Quad(DrawLayer::Overlay, Toast::kDrawOrder, box, kBoxColor);
    Draw2D::Text(DrawLayer::Overlay, Toast::kDrawOrder + 1, Rect(box.x + pad, box.y + pad, textW, textH), r->text,
                 nullptr, size, kTextColor, TextAnchor::MiddleCenter, true);
  }

  std::vector<Toast::Record> history_;
  // The largest size_t fails the bounds test in Current, so it means no toast yet.
  size_t current_ = static_cast<size_t>(-1);
  std::vector<GlyphQuad> glyphs_;
};
ENG_MODULE(ToastModule, 271)

ToastModule* M() { return Runtime::Exists() ? Runtime::Get().GetModule<ToastModule>() : nullptr; }

}  // namespace

void Toast::Show(std::string_view text, bool longDuration) {
  if (text.empty()) {
    Log::Warning("Toast::Show: empty text; nothing shown");
    return;
  }
  ToastModule* m = M();
  if (!m) {
    Log::Warning("Toast::Show: no runtime; nothing shown");
    return;
  }
  Log::Info("toast: " + ForLog(text));
  m->Show(text, longDuration);
}

std::string Toast::Current() {
  ToastModule* m = M();
  const Record* r = m ? m->Current() : nullptr;
  return r ? r->text : "";
}

std::vector<Toast::Record> Toast::History() {
  ToastModule* m = M();
  return m ? m->history() : std::vector<Record>{};
}

}  // namespace eng
