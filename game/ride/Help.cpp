/*
 * Start makes the hints transparent and schedules ShowIngameHelp after 1 second and HideHelp after
 * 8. ShowIngameHelp queues all the fades at once and leaves their order to the delays in kTimings.
 * Because helpshown is static, a later Start in the same run switches the overlay off instead, as
 * multiplayer does.
 */
#include "game/ride/Help.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/MenuSession.h"

ENG_CLASS(Help, eng::MonoBehaviour)
ENG_FIELD(leftlean)
ENG_FIELD(rightlean)
ENG_FIELD(forwardbtn)
ENG_FIELD(backwardbtn)
ENG_FIELD(clr)
ENG_METHOD(ShowIngameHelp)
ENG_METHOD(HideHelp)
ENG_END()

namespace {
struct HintTiming {
  // A pointer to member lets one constant table serve any Help object through this->*.
  eng::Handle<eng::Transform> Help::*hint;
  float fadeIn, fadeOut;  // delays in seconds
};
constexpr HintTiming kTimings[] = {
    {&Help::forwardbtn, 0.2f, 2},
    {&Help::backwardbtn, 2.5f, 4},
    {&Help::leftlean, 4.2f, 5.5f},
    {&Help::rightlean, 5.5f, 6.7f},
};
constexpr float kFadeTime = 0.5f;
constexpr float kShowDelay = 1;
constexpr float kHideDelay = 8;
}  // namespace

void Help::Start() {
  obj = this;
  if (MenuSession::IsMultiPlayer || helpshown) {
    gameObject()->SetActive(false);
    return;
  }
  for (const HintTiming& t : kTimings) MakeInvisible((this->*t.hint).Get());
  Invoke("ShowIngameHelp", kShowDelay);
  Invoke("HideHelp", kHideDelay);
  helpshown = true;
}

void Help::MakeInvisible(eng::Transform* hint) {
  if (!hint) {
    eng::Log::Warning("a hint of the help overlay is missing", this);
    return;
  }
  auto clear = [this](eng::Renderer* r) {
    if (!r) return;
    auto m = r->material();
    if (!m) return;
    // Only alpha is zeroed; the color itself is kept for the later fade-in.
    clr = m->color;
    clr.a = 0;
    m->color = clr;
  };
  clear(hint->GetComponent<eng::Renderer>());
  for (eng::Transform* child : hint->children()) clear(child->GetComponent<eng::SpriteRenderer>());
}

void Help::ShowIngameHelp() {
  for (const HintTiming& t : kTimings) {
    eng::Transform* hint = (this->*t.hint).Get();
    if (!hint) continue;
    eng::GameObject* g = hint->gameObject();
    g->SetActive(true);
    eng::Tween::FadeTo(g, eng::Args{{"alpha", 1}, {"time", kFadeTime}, {"delay", t.fadeIn}});
    eng::Tween::FadeTo(g, eng::Args{{"alpha", 0}, {"time", kFadeTime}, {"delay", t.fadeOut}});
  }
}

void Help::HideHelp() { gameObject()->SetActive(false); }

void Help::OnMouseDown() { HideHelp(); }
