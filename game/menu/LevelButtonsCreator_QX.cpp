/*
 * Builds the row of level tiles for the selected world each time the object is enabled and removes
 * it when disabled. OnEnable prepares the pictures, then CreateTiles reads the unlocked count,
 * reuses the template as the first tile and copies it for the rest. It also moves the drag row to
 * the newest unlocked level and sets how far it can go. Between builds lvlButtons is empty, so
 * TileOfLevel returns null.
 */
#include "game/menu/LevelButtonsCreator_QX.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/core/MenuSession.h"
#include "game/core/PlayerPrefManager.h"
#include "game/menu/LevelSObject.h"
#include "game/menu/SliderControllerNew.h"

using eng::Log;

ENG_CLASS(LevelButtonsCreator_QX, eng::MonoBehaviour)
ENG_FIELD(sliderScriptRef)
ENG_FIELD(spaceBetween)
ENG_FIELD(total_W1)
ENG_FIELD(total_W2)
ENG_FIELD(tile)
ENG_FIELD(themsSkins)
ENG_FIELD(themsSkins_W2)
ENG_FIELD(spritesOrder_W1)
ENG_FIELD(spritesOrder_W2)
ENG_FIELD(currentLevelDistance)
ENG_FIELD(totalLvls)
ENG_END()

namespace {
// The sprite set's entry for each level, following the order table; an entry the table or the set
// lacks stays empty (logged once per build).
std::vector<std::shared_ptr<eng::Sprite>> SpritesInOrder(const std::vector<std::shared_ptr<eng::Sprite>>& set,
                                                         const std::array<int, 16>& order, int count,
                                                         const char* world) {
  // A negative count is raised to 0 before the cast, which would otherwise ask for an enormous
  // vector.
  std::vector<std::shared_ptr<eng::Sprite>> out(static_cast<size_t>(std::max(count, 0)));
  bool missing = false;
  for (size_t i = 0; i < out.size(); ++i) {
    // The order table has 16 entries, so a level beyond the sixteenth gets -1 and counts as
    // missing.
    int k = i < order.size() ? order[i] : -1;
    if (k >= 0 && k < static_cast<int>(set.size()))
      out[i] = set[k];
    else
      missing = true;
  }
  if (missing) Log::Warning(std::string("level tiles of ") + world + ": some levels have no tile picture");
  return out;
}

// Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void LevelButtonsCreator_QX::OnEnable() {
  mee = this;
  int count = 0;
  // selectedWorld must be set before this object is enabled, since it decides the count and the
  // pictures here and the unlock key in CreateTiles.
  switch (MenuSession::selectedWorld) {
    case 1:
      count = total_W1;
      _sprits = SpritesInOrder(themsSkins, spritesOrder_W1, count, "world 1");
      Log::Info("total_W1" + std::to_string(count));
      break;
    case 2:
      count = total_W2;
      _sprits = SpritesInOrder(themsSkins_W2, spritesOrder_W2, count, "world 2");
      break;
    default:
      return;  // no tiles and no bounds for a world without levels
  }
  CreateTiles(count);
}

void LevelButtonsCreator_QX::OnDisable() { DestroyLevels(); }

void LevelButtonsCreator_QX::CreateTiles(int total) {
  totalLvls = 1;
  const std::string& key = MenuSession::selectedWorld == 1   ? PlayerPrefManager::levels_Wa_Unlocked
                           : MenuSession::selectedWorld == 2 ? PlayerPrefManager::levels_Wb_Unlocked
                                                             : PlayerPrefManager::levelsUnlocked;
  // totalLvls was just set to 1 and serves as the default, so a player without a stored count has
  // level 1 open.
  int stored = PlayerPrefManager::getIntVal(key, totalLvls);
  // A stored count the row cannot show is kept in the store and clamped here only.
  int unlocked = std::clamp(stored, 1, std::max(total, 1));
  if (unlocked != stored)
    Log::Warning("level tiles: stored unlocked count " + std::to_string(stored) + " under \"" + key +
                 "\" is outside 1.." + std::to_string(std::max(total, 1)) + "; the row shows " +
                 std::to_string(unlocked));

  eng::GameObject* first = tile.Get();
  LevelSObject* firstTile = first ? first->GetComponent<LevelSObject>() : nullptr;
  if (!firstTile) {
    Log::Warning("level tiles: the tile template is missing or has no LevelSObject; no tiles", this);
    return;
  }
  lvlButtons.clear();
  firstTile->isLock = 0;  // level 1 is always open
  // The template itself is the tile of level 1 and takes index 0, so the loop below starts at 1
  // and makes total - 1 copies.
  lvlButtons.emplace_back(firstTile);

  eng::Transform* row = transform();
  for (int i = 1; i < total; ++i) {
    eng::GameObject* copy = eng::Instantiate(first);
    if (!copy) continue;
    copy->transform()->SetParent(row, true);
    eng::Vector3 w = copy->transform()->position();
    // Tiles are spaced evenly from the template's x: with a spacing of 5, the copy for i = 3 is
    // placed 15 further along.
    copy->transform()->SetLocalPosition(eng::Vector3(w.x + spaceBetween * static_cast<float>(i), w.y, w.z));
    copy->name = "Level_" + std::to_string(i + 1);
    LevelSObject* t = copy->GetComponent<LevelSObject>();
    if (!t) continue;
    if (eng::TextMesh* number = t->lvlNumber.Get()) number->text = std::to_string(i + 1);
    // The index is one less than the level number. With 3 unlocked, i = 2 is level 3 and open,
    // while i = 3 is level 4 and locked.
    t->isLock = i >= unlocked ? 1 : 0;
    lvlButtons.emplace_back(t);
  }
  // Every tile of this build takes focus and taps only after it has settled, the reused first
  // tile included.
  for (auto& h : lvlButtons)
    if (LevelSObject* t = h.Get()) t->Rearm();

  if (SliderControllerNew* slider = sliderScriptRef.Get()) {
    slider->isReady = true;
    // Shifts the row left by one spacing for each level before the newest unlocked one: with 4
    // unlocked and a spacing of 5, x becomes -15.
    currentLevelDistance = -(spaceBetween * static_cast<float>(unlocked - 1));
    if (eng::GameObject* s = slider->Slider.Get()) {
      eng::Vector3 p = s->transform()->position();
      s->transform()->SetPosition(eng::Vector3(currentLevelDistance, p.y, p.z));
    }
    // The left limit is where the last tile has come to the front: 15 levels with a spacing of 5
    // give -70.
    slider->maxLeft = static_cast<float>(-RoundHalfEven(spaceBetween * static_cast<float>(total - 1)));
  } else {
    Log::Warning("level tiles: no drag row; the row stays where it is", this);
  }
  firstTile->UpdateSprite();
}

void LevelButtonsCreator_QX::DestroyLevels() {
  // The template outlives the row, so a tween still running on it is stopped instead of ending
  // with the object.
  if (eng::GameObject* first = tile.Get()) eng::Tween::Stop(first);
  // Starts at 1 because index 0 is the template, which the next build needs again.
  for (size_t i = 1; i < lvlButtons.size(); ++i)
    if (LevelSObject* t = lvlButtons[i].Get()) Destroy(t->gameObject());
  lvlButtons.clear();
  _sprits.clear();
}

LevelSObject* LevelButtonsCreator_QX::TileOfLevel(int level) const {
  // Level numbers start at 1, so level 1 is index 0. Level 0, or one past the end of the row,
  // gives null, and callers must test for it.
  if (level < 1 || level > static_cast<int>(lvlButtons.size())) return nullptr;
  return lvlButtons[static_cast<size_t>(level - 1)].Get();
}
