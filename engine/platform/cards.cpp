/*
 * Keeps a stack of full-screen cards and puts it between the input poll and the game. At a poll
 * the top card reads the input, then Mask empties the input module for the rest of the frame, and
 * Restore puts the held state back at Present. Finished cards are dropped before input, before the
 * hold check and before drawing. Swallowing can outlast the last card, until its press is let go.
 * The Cards functions at the end forward to the current runtime's module.
 */
#include "engine/platform/cards.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input_module.h"
#include "engine/platform/card_layout.h"
#include "engine/render/draw2d.h"
#include "engine/render/render_module.h"

namespace eng {
namespace {

using input_detail::InputModule;

// Fingers 0..9 and the mouse; touches from 10 on are held by key bindings, which count as keys.
constexpr int kFirstBindingTouch = 10;

class CardModule : public EngineModule {
 public:
  uint32_t Steps() const override {
    return StepBit(FrameStep::InputPoll) | StepBit(FrameStep::GuiEnd) | StepBit(FrameStep::HoldCheck) |
           StepBit(FrameStep::Held) | StepBit(FrameStep::Present);
  }
  void OnStep(FrameStep step) override {
    switch (step) {
      case FrameStep::InputPoll:
        Poll();
        break;
      case FrameStep::GuiEnd:
        Draw();
        break;
      case FrameStep::HoldCheck:
        // A card whose time is up lets go of the game before the frame is held.
        Expire();
        break;
      case FrameStep::Held:
        // Held frames have no GUI pass: the 2D list is this layer's alone.
        Draw2D::Clear();
        Draw();
        break;
      case FrameStep::Present:
        Restore();
        break;
      default:
        break;
    }
  }
  // Cards may hold objects of other modules: let go of them while every module still exists.
  void OnShutdown() override { cards_.clear(); }

  void Show(std::shared_ptr<Card> card) {
    if (IsShown(card.get())) return;
    cards_.push_back(std::move(card));
    // Polling does nothing until this is set, so from here on the cards, not the game, get the
    // input.
    swallowing_ = true;
    UpdateHold();
  }

  void Close(const Card* card) {
    auto it = std::find_if(cards_.begin(), cards_.end(), [card](auto& c) { return c.get() == card; });
    if (it == cards_.end()) return;
    cards_.erase(it);
    // A half-finished press is dropped whichever card goes, so its release cannot click a button
    // on the card that is left.
    press_.reset();
    UpdateHold();
  }

  bool IsShown(const Card* card) const {
    return std::any_of(cards_.begin(), cards_.end(), [card](auto& c) { return c.get() == card; });
  }
  Card* Top() const { return cards_.empty() ? nullptr : cards_.back().get(); }

  std::optional<Rect> ButtonRect(std::string_view label) {
    Card* top = Top();
    if (!top) return std::nullopt;
    // TopView refreshes topView_, so the labels compared below have the same indices as the
    // rectangles.
    CardLayout layout = LayOutCard(TopView(), ScreenWidth(), ScreenHeight());
    for (size_t i = 0; i < layout.buttons.size(); ++i)
      if (topView_.buttons[i] == label) return layout.buttons[i];
    return std::nullopt;
  }

  bool PressButton(std::string_view label) {
    // This copy keeps the card alive through OnButton, which may close it and so drop the stack's
    // reference.
    std::shared_ptr<Card> top = cards_.empty() ? nullptr : cards_.back();
    if (!top) return false;
    const CardView& view = TopView();
    auto it = std::find(view.buttons.begin(), view.buttons.end(), label);
    if (it == view.buttons.end()) return false;
    top->OnButton(*it);
    return true;
  }

 private:
  struct Press {
    std::shared_ptr<Card> card;
    int button = -1;  // -1: outside every button
  };
  // Input that carries over from frame to frame inside the input module, kept while the game's view
  // of it reads empty and put back at the end of the frame.
  struct Saved {
    std::bitset<kKeyCodeCount> keyHeld;
    std::array<bool, 3> mouseHeld{};
    std::bitset<kGamepadButtonCount> padHeld;
    std::array<float, kGamepadAxisCount> padAxis{};
    Vector2 mousePosition;
  };

  static double Now() { return Runtime::Get().clock().Now(); }
  static int ScreenWidth() {
    auto* r = Runtime::Get().GetModule<RenderModule>();
    return r ? r->screenWidth() : 1280;
  }
  static int ScreenHeight() {
    auto* r = Runtime::Get().GetModule<RenderModule>();
    return r ? r->screenHeight() : 720;
  }

  // Needs at least one card. The reference points at topView_, which the next call overwrites.
  const CardView& TopView() {
    topView_ = cards_.back()->View(Now());
    return topView_;
  }

  // Looks at every card, not just the top one, so closing one holding card leaves the game held
  // while another still asks for it. It runs on Show and Close, so a change to holdsGame on a card
  // already showing counts only from the next of these.
  void UpdateHold() {
    if (!Runtime::Exists()) return;
    Runtime::Get().holdGame = std::any_of(cards_.begin(), cards_.end(), [](auto& c) { return c->holdsGame; });
  }

  void Poll() {
    if (!swallowing_) return;
    // Comes before Handle so that a card whose time is up does not react to this frame's input.
    Expire();
    auto* in = Runtime::Get().GetModule<InputModule>();
    if (!in) return;
    // Input goes back to the game only when no card is left and nothing is held or just released;
    // the frame of a release is therefore still masked.
    if (cards_.empty() && !Carrying(*in)) {
      swallowing_ = false;
      return;
    }
    // The card must read the input before Mask wipes it.
    if (!cards_.empty()) Handle(*in);
    Mask(*in);
  }

  // Something is held, or let go this frame: the tail of a press made while a card showed.
  static bool Carrying(const InputModule& in) {
    auto any = [](const std::array<bool, 3>& a) { return a[0] || a[1] || a[2]; };
    return in.keyHeld.any() || in.keyUp.any() || in.padHeld.any() || in.padUp.any() || any(in.mouseHeld) ||
           any(in.mouseUp) || !in.touches.empty();
  }

  // The top card's reaction to this frame's input.
  void Handle(InputModule& in) {
    std::shared_ptr<Card> top = cards_.back();
    const CardView& view = TopView();
    CardLayout layout = LayOutCard(view, ScreenWidth(), ScreenHeight());
    // A copy, because a card's callback may call ButtonRect or PressButton, which rewrite topView_
    // and with it `view`. The copy stays matched to the indices in `layout`.
    std::vector<std::string> labels = view.buttons;

    std::optional<Vector2> down, up;
    // Any mouse button counts. The mouse takes precedence over touches, and among touches the
    // first in the list wins.
    if (in.mouseDown[0] || in.mouseDown[1] || in.mouseDown[2]) down = in.mousePosition;
    if (in.mouseUp[0] || in.mouseUp[1] || in.mouseUp[2]) up = in.mousePosition;
    for (const Touch& t : in.touches) {
      if (t.fingerId >= kFirstBindingTouch) continue;
      if (t.phase == TouchPhase::Began && !down) down = t.position;
      if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) && !up) up = t.position;
    }
    auto buttonAt = [&](Vector2 p) {
      for (size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].Contains(p)) return static_cast<int>(i);
      return -1;
    };

    bool keyWentDown = in.keyDown.any() || in.padDown.any();
    // The press is handled before the release, so a click that starts and ends within one frame
    // still works.
    if (down) {
      press_ = Press{top, buttonAt(*down)};
      if (press_->button < 0) top->OnPress();
    }
    // A click needs the press and the release on the same button of the same card. Pressed on
    // button 0 and released on button 1, or outside, it only clears the press.
    if (up && press_ && press_->card == top && press_->button >= 0 && buttonAt(*up) == press_->button &&
        IsShown(top.get())) {
      std::string label = labels[static_cast<size_t>(press_->button)];
      // Cleared before the callback, so that whatever OnButton shows or closes starts without an
      // old press.
      press_.reset();
      top->OnButton(label);
    } else if (up) {
      press_.reset();
    }
    // Asked again, since OnPress or OnButton above may have closed the card.
    if (keyWentDown && IsShown(top.get())) top->OnKey();
  }

  void Mask(InputModule& in) {
    // Must be taken before the resets below. Only held state, axes and the pointer position are
    // kept; this frame's downs, ups, touches and deltas are dropped for good.
    saved_ = Saved{in.keyHeld, in.mouseHeld, in.padHeld, in.padAxis, in.mousePosition};
    auto any = [](const std::array<bool, 3>& a) { return a[0] || a[1] || a[2]; };
    // Touches that ended this frame do not count as held, so Restore can stop swallowing in the
    // same frame.
    heldAtPoll_ = in.keyHeld.any() || in.padHeld.any() || any(in.mouseHeld) ||
                  std::any_of(in.touches.begin(), in.touches.end(), [](const Touch& t) {
                    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
                  });
    in.keyHeld.reset();
    in.keyDown.reset();
    in.keyUp.reset();
    in.mouseHeld.fill(false);
    in.mouseDown.fill(false);
    in.mouseUp.fill(false);
    in.padHeld.reset();
    in.padDown.reset();
    in.padUp.reset();
    in.padAxis.fill(0);
    in.touches.clear();
    in.scrollDelta = Vector2();
    in.mouseDelta = Vector2();
    in.mousePosition = Vector2(-1, -1);
    masked_ = true;
  }

  // Undoes Mask once the game has run. Say a mouse press closes the last card in frame 10 and is
  // released in frame 12: frames 10 to 12 are masked, and because heldAtPoll_ is false in frame
  // 12, swallowing ends here and the game gets input from frame 13.
  void Restore() {
    if (!masked_) return;
    masked_ = false;
    if (auto* in = Runtime::Get().GetModule<InputModule>()) {
      in->keyHeld = saved_.keyHeld;
      in->mouseHeld = saved_.mouseHeld;
      in->padHeld = saved_.padHeld;
      in->padAxis = saved_.padAxis;
      in->mousePosition = saved_.mousePosition;
    }
    // Everything let go with no card left: the next press is the game's.
    if (cards_.empty() && !heldAtPoll_) swallowing_ = false;
  }

  void Expire() {
    const double now = Now();
    // Collected first, because Close erases from cards_ and would break the loop over it. The
    // shared pointers also keep each card alive until its Close returns.
    std::vector<std::shared_ptr<Card>> done;
    for (auto& c : cards_)
      if (c->Done(now)) done.push_back(c);
    for (auto& c : done) Close(c.get());
  }

  void Draw() {
    // Time has moved on since the poll, and on held frames this follows a separate step, so a card
    // may have finished in between.
    Expire();
    if (cards_.empty()) return;
    const CardView& view = TopView();
    CardLayout layout = LayOutCard(view, ScreenWidth(), ScreenHeight());
    EmitCard(view, layout, Cards::kDrawOrder);
  }

  std::vector<std::shared_ptr<Card>> cards_;
  // The view last asked of the top card; TopView is its only writer.
  CardView topView_;
  std::optional<Press> press_;
  Saved saved_;
  bool swallowing_ = false;  // a card shows, or a press made while one showed is still held
  bool masked_ = false;
  bool heldAtPoll_ = false;
};
ENG_MODULE(CardModule, 270)

CardModule* M() { return Runtime::Exists() ? Runtime::Get().GetModule<CardModule>() : nullptr; }

}  // namespace

// Also returns true for a card that is already showing, though nothing changes then.
bool Cards::Show(std::shared_ptr<Card> card) {
  CardModule* m = M();
  if (!m || !card) {
    Log::Warning(m ? "Cards::Show: no card" : "Cards::Show: no runtime; nothing shown");
    return false;
  }
  m->Show(std::move(card));
  return true;
}

void Cards::Close(const Card* card) {
  if (CardModule* m = M()) m->Close(card);
}

bool Cards::IsShown(const Card* card) {
  CardModule* m = M();
  return m && m->IsShown(card);
}

bool Cards::AnyShown() { return Top() != nullptr; }

Card* Cards::Top() {
  CardModule* m = M();
  return m ? m->Top() : nullptr;
}

// Gives nullopt alike for no runtime, no card and no button with that label.
std::optional<Rect> Cards::ButtonRect(std::string_view label) {
  CardModule* m = M();
  return m ? m->ButtonRect(label) : std::nullopt;
}

bool Cards::PressButton(std::string_view label) {
  CardModule* m = M();
  return m && m->PressButton(label);
}

}  // namespace eng
