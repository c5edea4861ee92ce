/*
 * Lays out icons and locks once, then scrolls them by moving their common parent, the slider.
 * Update turns pointer movement into outspeed while mousedown is set and lets it decay otherwise,
 * then moves the slider within its bounds. Press and release are handled after the movement, so
 * they take effect in the next frame.
 */
#include "game/classic/menus/Chapterselection.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/render/screen.h"

ENG_CLASS(Chapterselection, eng::MonoBehaviour)
ENG_FIELD(sliderpage)
ENG_METHOD(hideUnnecessary)
ENG_END()

void Chapterselection::ApplyOpenCount(int n) {
  // With n = 3, elements 0 to 2 open and chapter 4 is the first locked one. The default 0 read by
  // Start falls outside the range and keeps the static table as it was.
  if (n < 1 || n > 16) return;
  for (int i = 0; i < 16; ++i) locks[i] = i >= n;
}

void Chapterselection::Start() {
  ApplyOpenCount(eng::Prefs::GetInt("archerylocks", 0));
  const float W = static_cast<float>(eng::Screen::width());
  eng::Transform* slider = sliderpage.Get() ? sliderpage->transform() : nullptr;
  for (int c = 1; c <= 16; ++c) {
    eng::GameObject* icon = eng::GameObject::Find("icon" + std::to_string(c));
    eng::GuiTexture* iconTex = icon ? icon->GetComponent<eng::GuiTexture>() : nullptr;
    icons[c - 1] = eng::Handle<eng::GuiTexture>(iconTex);
    if (icon) {
      if (iconTex) iconTex->pixelInset = eng::Rect(0, 0, 0.2f * W, 0.2f * W);
      // Placed before it is parented, and the parenting keeps the world position, so kIconX holds
      // world coordinates, not offsets from the slider.
      icon->transform()->SetPosition({kIconX[c - 1], 0.29f, 0.1f});
      if (slider) icon->transform()->SetParent(slider, true);
    }
    if (c == 1) continue;
    eng::GameObject* lock = eng::GameObject::Find("lock" + std::to_string(c));
    if (!lock) continue;
    eng::GuiTexture* lockTex = lock->GetComponent<eng::GuiTexture>();
    lockTextures[c - 1] = eng::Handle<eng::GuiTexture>(lockTex);
    if (lockTex) lockTex->pixelInset = eng::Rect(0, 0, 0.08f * W, 0.12f * W);
    lock->transform()->SetPosition({0.1f, 0, 0.2f});
    if (icon) lock->transform()->SetParent(icon->transform(), true);
    // Switched off last, because the search by name finds active objects only.
    lock->SetActive(locks[c - 1]);
  }
}

void Chapterselection::Update() {
  const eng::Vector2 pointer = eng::Input::mousePosition();
  if (mousedown) {
    finx = pointer.x;
    diff = pointer.x - inix;
    inix = pointer.x;
    outspeed = diff * 0.001f;
    // Judged per frame: a jump of more than 5 pixels within one frame ends the tap, while a slower
    // drag keeps it.
    if (diff > 5 || diff < -5) directclick = false;
  } else {
    // Moving 20 pixels in the last held frame gives 0.02, which then fades to 0.018, 0.0162 and so
    // on.
    outspeed *= 0.9f;
  }
  if (eng::GameObject* slider = sliderpage.Get()) {
    eng::Vector3 p = slider->transform()->position();
    sliderpos = eng::Vector3(std::clamp(p.x + outspeed, kMinX, kMaxX), p.y, p.z);
    slider->transform()->SetPosition(sliderpos);
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    mousedown = false;
    // A tap on an icon (directclick still set) starts nothing.
    directclick = false;
    clickedon = "none";
  }
  if (eng::Input::GetMouseButtonDown(0)) {
    // A drag can start only in this middle band of the screen; the lower limit of 1 on the height
    // avoids a division by zero.
    const float band = pointer.y / static_cast<float>(std::max(1, eng::Screen::height()));
    if (band > 0.2f && band < 0.75f) {
      mousedown = true;
      inix = pointer.x;
    }
    // There is no early exit, so where icons overlap the highest number is kept.
    for (int c = 1; c <= 16; ++c) {
      eng::GuiTexture* t = icons[c - 1].Get();
      if (t && t->HitTest(pointer)) {
        directclick = true;
        clickedon = "icon" + std::to_string(c);
      }
    }
  }
}

// Works from the stored handles, so an icon hidden earlier can be shown again. At x = -0.1, icon 8
// stays visible but icon 9 is hidden.
void Chapterselection::hideUnnecessary() {
  for (int c = 1; c <= 12; ++c) {
    eng::GuiTexture* t = icons[c - 1].Get();
    if (!t) continue;
    const float x = t->transform()->position().x;
    const float lo = c <= 8 ? -0.2f : 0.0f;
    t->gameObject()->SetActive(x >= lo && x <= 1.0f);
  }
}
