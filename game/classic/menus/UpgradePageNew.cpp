/*
 * Drives a five-tab page from one table. Tabs() builds rows of pointers to the component's own
 * handles and position counters, and Start, ChooseTab and BtnClicks loop over them, so a tab's
 * parts are named in one place. Update passes a tap to BtnClicks, which can leave the page, step a
 * strip or choose a tab. Start brings the positions into 1-3 before a tap can use them as an index
 * into kStripX.
 */
#include "game/classic/menus/UpgradePageNew.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "game/classic/menus/ClassicTap.h"
#include "game/classic/menus/Menu.h"
#include "game/classic/menus/Menu_Orlek.h"
#include "game/core/loading.h"
#include "game/ride/LevelsManager.h"

ENG_CLASS(UpgradePageNew, eng::MonoBehaviour)
ENG_FIELD(allBikesIn)
ENG_FIELD(allHelmatsIn)
ENG_FIELD(allJacketsIn)
ENG_FIELD(allpantsIn)
ENG_FIELD(allPacksIn)
ENG_FIELD(BikesAndBtns)
ENG_FIELD(HelmatsAndBtns)
ENG_FIELD(JacketsAndBtns)
ENG_FIELD(PantsAndBtns)
ENG_FIELD(PacksAndBtns)
ENG_FIELD(movingBikes)
ENG_FIELD(movingHelmat)
ENG_FIELD(movingJacket)
ENG_FIELD(movingPant)
ENG_FIELD(movingTotalPack)
ENG_FIELD(chooseBike)
ENG_FIELD(ChooseHelmat)
ENG_FIELD(chooseJacket)
ENG_FIELD(choosePants)
ENG_FIELD(choosePacks)
ENG_METHOD(Resetbutton)
ENG_END()

using classicmenus::MoveAxis;

namespace {

// A null object is skipped, so an unset handle only leaves out its own tween. The value is local
// to the object's parent.
void LocalMove(eng::GameObject* g, const char* axis, float value, float time, float delay, const char* ease) {
  if (g)
    eng::Tween::MoveTo(
        g, eng::Args{{axis, value}, {"time", time}, {"delay", delay}, {"easetype", ease}, {"islocal", true}});
}

void FadeButton(eng::GuiTexture* t, float alpha) {
  if (t)
    eng::Tween::FadeTo(t->gameObject(),
                       eng::Args{{"alpha", alpha}, {"time", 0.5f}, {"delay", 0.0f}, {"easetype", "easeInExpo"}});
}

}  // namespace

std::array<UpgradePageNew::TabParts, 5> UpgradePageNew::Tabs() {
  // The order must match the Tab enum, because ChooseTab compares the index with it. The word
  // completes the names of the strip's buttons, as in "nextUpgradeHelmat", so its spelling has to
  // match the scene's objects.
  return {TabParts{&chooseBike, &BikesAndBtns, &allBikesIn, &movingBikes, "Bike"},
          TabParts{&ChooseHelmat, &HelmatsAndBtns, &allHelmatsIn, &movingHelmat, "Helmat"},
          TabParts{&chooseJacket, &JacketsAndBtns, &allJacketsIn, &movingJacket, "Jacket"},
          TabParts{&choosePants, &PantsAndBtns, &allpantsIn, &movingPant, "Pant"},
          TabParts{&choosePacks, &PacksAndBtns, &allPacksIn, &movingTotalPack, "Packs"}};
}

void UpgradePageNew::Start() {
  for (const TabParts& t : Tabs()) {
    // The pointer leads to the component's own field, so the correction outlasts this temporary
    // table: 7 becomes 3 and 0 becomes 1.
    if (*t.position < 1 || *t.position > 3) {
      eng::Log::Warning(std::string("the ") + t.word + " strip's position " + std::to_string(*t.position) +
                            " lies outside 1-3; it starts at the nearest",
                        this);
      *t.position = *t.position < 1 ? 1 : 3;
    }
  }
  ChooseTab(BikeTab);
}

void UpgradePageNew::Update() {
  if (auto tap = classicmenus::TapThisFrame()) BtnClicks(*tap);
}

void UpgradePageNew::ChooseTab(int tab) {
  const auto tabs = Tabs();
  // All five tabs get their tweens, not just the old and the new one, so the previous choice
  // needn't be remembered.
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    const bool chosen = i == tab;
    FadeButton(tabs[i].button->Get(), chosen ? 1.0f : 0.35f);
    LocalMove(tabs[i].row->Get(), "y", chosen ? -0.17f : -0.6f, 0.5f, 0.05f, "easeOutExpo");
    LocalMove(tabs[i].strip->Get(), "y", chosen ? -0.404f : -0.7f, 0.5f, 0.05f, "easeOutExpo");
  }
  // The other four tabs send the bike details away and, half a second later, reset the Buy and
  // Cost elements.
  if (tab != BikeTab) {
    MoveAxis("Bikedetails", "y", 1.5f, 0.5f, 0.75f, "easeOutExpo");
    Invoke("Resetbutton", 0.5f);
  }
}

// Both elements are looked up by name when this runs; if one is absent, the other is still reset.
void UpgradePageNew::Resetbutton() {
  if (eng::GuiTexture* buy = classicmenus::NamedTexture("Buy"))
    buy->texture = eng::Resources::Load<eng::Texture2D>("Available");
  if (eng::GameObject* g = eng::GameObject::Find("Cost"))
    if (auto* cost = g->GetComponent<eng::GuiText>()) cost->text.clear();
}

void UpgradePageNew::BtnClicks(const eng::Vector2& position) {
  if (textures_.Hits("backUpgradePage", position)) {
    Menu_Orlek::levelSelectionUp();
    Menu_Orlek::upgradePageDown();
    // The tab table doesn't hold these elements, so leaving the page has to move them one by one.
    MoveAxis("Bikedetails", "y", 1.5f, 0.8f, 0.15f, "easeOutExpo");
    MoveAxis("upgradePlay", "y", 1.5f, 0.8f, 0.15f, "easeOutExpo");
    MoveAxis("Buy", "y", 1.5f, 0.15f, 0.15f, "easeInExpo");
    MoveAxis("Cost", "y", 1.5f, 0.15f, 0.15f, "easeInExpo");
  }
  if (textures_.Hits("upgradePlay", position)) {
    // Both values are set before the scene change, for the ride that follows. Levelnumber counts
    // from 1 and levelToLoad from 0, so level 4 is stored as 3.
    loading::levelname = "LEVEL1";
    LevelsManager::levelToLoad = Menu::Levelnumber - 1;
    eng::SceneManager::LoadScene("Loading");
  }
  for (const TabParts& t : Tabs()) {
    const std::string word = t.word;
    // The limit keeps the index in range: from 2 a press gives position 3 and x -0.613, and at 3
    // it does nothing.
    if (textures_.Hits("nextUpgrade" + word, position) && *t.position <= 2) {
      *t.position += 1;
      LocalMove(t.strip->Get(), "x", kStripX[*t.position - 1], 0.8f, 0.05f, "easeOutExpo");
    }
    if (textures_.Hits("prevUpgrade" + word, position) && *t.position > 1) {
      *t.position -= 1;
      LocalMove(t.strip->Get(), "x", kStripX[*t.position - 1], 0.8f, 0.05f, "easeOutExpo");
    }
  }
  const auto tabs = Tabs();
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
    if (eng::GuiTexture* b = tabs[i].button->Get(); b && b->HitTest(position)) ChooseTab(i);
}
