/*
 * Turns mouse presses into page changes and button looks on two menu pages. In the pager a press
 * moves movingLevels by one, then that page's dot grows and the row slides to that page's x, so
 * number, dot and row change together. Start has to bring the number into 1-5 first, because Slide
 * uses it as an index without a check. On the theme page a press on one distance gives it its lit
 * texture and the other two their plain ones.
 */
#include "game/classic/menus/SelectLevelNew.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/classic/menus/ClassicTap.h"
#include "game/classic/menus/Menu_Orlek.h"

ENG_CLASS(SelectLevelNew, eng::MonoBehaviour)
ENG_FIELD(allLevelsIn)
ENG_FIELD(movingLevels)
ENG_FIELD(dots1)
ENG_FIELD(dots2)
ENG_FIELD(dots3)
ENG_FIELD(dots4)
ENG_FIELD(dots5)
ENG_END()

ENG_CLASS(SelectLevelTheme, eng::MonoBehaviour)
ENG_FIELD(selectedTex)
ENG_FIELD(resetTex)
ENG_END()

eng::GuiTexture* SelectLevelNew::Dot(int page) {
  const std::array<eng::Handle<eng::GuiTexture>*, 5> dots{&dots1, &dots2, &dots3, &dots4, &dots5};
  // Pages count from 1 and the array from 0. A page outside 1-5 or an empty handle gives null,
  // which Shrink and Grow skip.
  return page >= 1 && page <= 5 ? dots[page - 1]->Get() : nullptr;
}

// With a time of 0 the dot vanishes at once, while Grow takes 0.3 s.
void SelectLevelNew::Shrink(int page) {
  if (eng::GuiTexture* d = Dot(page))
    eng::Tween::ScaleTo(
        d->gameObject(),
        eng::Args{{"x", 0.0f}, {"y", 0.0f}, {"time", 0.0f}, {"delay", 0.0f}, {"easetype", "easeOutExpo"}});
}

void SelectLevelNew::Grow(int page) {
  if (eng::GuiTexture* d = Dot(page))
    eng::Tween::ScaleTo(
        d->gameObject(),
        eng::Args{{"x", 0.01f}, {"y", 0.014f}, {"time", 0.3f}, {"delay", 0.0f}, {"easetype", "easeOutExpo"}});
}

void SelectLevelNew::Slide() {
  // Page 3 reads kPageX[2], so the row goes to local x -0.613.
  if (eng::GameObject* row = allLevelsIn.Get())
    eng::Tween::MoveTo(row, eng::Args{{"x", kPageX[movingLevels - 1]},
                                      {"time", 0.8f},
                                      {"delay", 0.05f},
                                      {"islocal", true},
                                      {"easetype", "easeOutExpo"}});
}

void SelectLevelNew::Start() {
  if (movingLevels < 1 || movingLevels > 5) {
    // A page of 0 or less becomes 1, and 6 or more becomes 5.
    const int clamped = movingLevels < 1 ? 1 : 5;
    eng::Log::Warning("the level pager's page " + std::to_string(movingLevels) + " lies outside 1-5; it shows page " +
                          std::to_string(clamped),
                      this);
    movingLevels = clamped;
  }
  Grow(1);
}

void SelectLevelNew::Update() {
  if (eng::Input::GetMouseButtonDown(0)) BtnClicks(eng::Input::mousePosition());
}

void SelectLevelNew::BtnClicks(const eng::Vector2& position) {
  // movingLevels is left alone here, so the pager keeps its page while the main menu is shown.
  if (textures_.Hits("backSelLevel", position)) {
    Menu_Orlek::MenuUp();
    Menu_Orlek::levelSelectionDown();
    eng::Log::Info("this is back btn", this);
  }
  if (textures_.Hits("nextSelLevel", position)) {
    // Shrinking comes before growing because the new page's dot is among these: going from page 2
    // to 3, dot 3 shrinks and then grows. On page 5 the loop spares dot 5 and the page stays.
    for (int p = 1; p <= 4; ++p) Shrink(p);
    if (movingLevels <= 4) {
      ++movingLevels;
      Grow(movingLevels);
      Slide();
      eng::Log::Info("this is nextSelLevel btn 1 : " + std::to_string(movingLevels), this);
    }
  }
  if (textures_.Hits("prevSelLevel", position)) {
    // The mirror of the case above: dot 1 is spared, so a press on page 1 leaves its dot showing.
    for (int p = 2; p <= 5; ++p) Shrink(p);
    if (movingLevels >= 2) {
      --movingLevels;
      Grow(movingLevels);
      Slide();
      eng::Log::Info("this is prevSelLevel btn : " + std::to_string(movingLevels), this);
    }
  }
}

void SelectLevelTheme::Start() {
  if (selectedTex.size() < 3 || resetTex.size() < 3)
    eng::Log::Warning("the distance buttons have " + std::to_string(selectedTex.size()) + " lit and " +
                          std::to_string(resetTex.size()) + " plain looks of 3; a button without one keeps its texture",
                      this);
}

void SelectLevelTheme::Update() {
  if (eng::Input::GetMouseButtonDown(0)) BtnClicks(eng::Input::mousePosition());
}

void SelectLevelTheme::Look(const char* name, const std::vector<std::shared_ptr<eng::Texture2D>>& look, size_t i) {
  if (i >= look.size()) return;
  if (eng::GuiTexture* t = classicmenus::NamedTexture(name)) t->texture = look[i];
}

void SelectLevelTheme::BtnClicks(const eng::Vector2& position) {
  if (textures_.Hits("backSelTheme", position)) eng::Log::Info("this is select theme back btn", this);
  // Both lists hold their looks in the order 250, 500, 1000, so a button uses the same index
  // whichever list it reads. Filling a list in another order would put the wrong texture on a
  // button.
  if (textures_.Hits("250Mts", position)) {
    Look("250Mts", selectedTex, 0);
    Look("500Mts", resetTex, 1);
    Look("1000Mts", resetTex, 2);
    eng::Log::Info("this is 250 MTS btn", this);
  }
  if (textures_.Hits("500Mts", position)) {
    Look("500Mts", selectedTex, 1);
    Look("250Mts", resetTex, 0);
    Look("1000Mts", resetTex, 2);
    eng::Log::Info("this is 500 MTS btn", this);
  }
  if (textures_.Hits("1000Mts", position)) {
    Look("1000Mts", selectedTex, 2);
    Look("250Mts", resetTex, 0);
    Look("500Mts", resetTex, 1);
    eng::Log::Info("this is 1000 MTS btn", this);
  }
  // Pairs of element name and log text; another button that only logs needs just a new row.
  static constexpr const char* kLogged[][2] = {
      {"enterNameSrart", "this is enterNameSrart btn"}, {"iceTheme", "this is iceTheme btn"},
      {"nightTheme", "this is nightTheme btn"},         {"skyTheme", "this is skyTheme btn"},
      {"fantasyTheme", "this is fantasyTheme btn"},     {"desertTheme", "this is desertTheme btn"}};
  for (const auto& row : kLogged)
    if (textures_.Hits(row[0], position)) eng::Log::Info(row[1], this);
}
