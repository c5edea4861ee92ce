/*
 * Drives the showroom catalogue from category to item to purchase. SelectCategory sets the
 * category and ends in chooseItem, which writes the number to the showroom bike, redraws it and
 * asks checkLokStatsAndShowPrices for the lock state; an unlocked item is then copied to the
 * level's choice, a locked one shows its price. The play button comes in through isItemLocked,
 * which may buy the item. currentSelection and currentCategoryIndex describe the same category and
 * must change together, and Awake has to fill the price table before a price is asked for.
 */
#include "game/menu/UpgradeController_QX.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreManager.h"
#include "game/menu/BikeUpgrade_Menu.h"
#include "game/menu/UpgradePage_Veltrano.h"
#include "game/ride/BikeUpgrade.h"

using eng::Log;

ENG_RECORD_DEF(UpgradeController_QX::PricesDetals)
ENG_FIELD(price)
ENG_END()

ENG_RECORD_DEF(UpgradeController_QX::TypeSkins)
ENG_FIELD(skins)
ENG_END()

ENG_CLASS(UpgradeController_QX, eng::MonoBehaviour)
ENG_FIELD(bikeUpgradeRef)
ENG_FIELD(upgradePageRef)
ENG_FIELD(selections)
ENG_FIELD(currentSelection)
ENG_FIELD(buttons)
ENG_FIELD(typeButtons)
ENG_FIELD(playButton)
ENG_FIELD(Btn_Play)
ENG_FIELD(plyButtonsSkins)
ENG_FIELD(itemPriceTxt)
ENG_FIELD(itemPriceTxt2)
ENG_FIELD(bikeDetails)
ENG_FIELD(coinImg)
ENG_FIELD(BuyAlert)
ENG_FIELD(specsArray)
ENG_FIELD(specsSkins)
ENG_FIELD(_NameTxt)
ENG_FIELD(scroll)
ENG_FIELD(currentCategoryIndex)
ENG_FIELD(currentItemSelectedIndex)
ENG_FIELD(buttonSkins)
ENG_FIELD(coinshare_pop)
ENG_FIELD(values)
ENG_FIELD(values2)
ENG_FIELD(values3)
ENG_FIELD(names1)
ENG_FIELD(names2)
ENG_FIELD(price1)
ENG_FIELD(price2)
ENG_FIELD(price3)
ENG_FIELD(price4)
ENG_FIELD(price5)
ENG_FIELD(priceDetailsList)
ENG_FIELD(nxtBtn)
ENG_FIELD(PrevBtn)
ENG_FIELD(currentItem)
ENG_FIELD(isReady)
ENG_METHOD(SelectCategory)
ENG_METHOD(chooseItem)
ENG_METHOD(NextItem)
ENG_METHOD(PrevItem)
ENG_METHOD(SetCurrentButton)
ENG_METHOD(BuyItemYes)
ENG_METHOD(BuyItemNo)
ENG_METHOD(showBuyAlert)
ENG_METHOD(buy2ndBike)
ENG_METHOD(openSharepop)
ENG_METHOD(CloseSharepop)
ENG_METHOD(SetScrolValToStart)
ENG_METHOD(UpdateOrgBikeVals)
ENG_END()

namespace {
constexpr int kCategories = 5;
// These numbers are also positions in selections, buttons, buttonSkins and priceDetailsList, and
// UpgradePage_Veltrano::moveCamTo picks its camera pose by them, so reordering one means
// reordering all.
constexpr int kBike = 0, kJersey = 1, kHelmet = 2, kPants = 3, kPack = 4;
// StepItem waits this long twice, so a full step takes two seconds.
constexpr float kStepWait = 1;

// A handle that yields null is skipped, so callers need not test their references first.
void Switch(const eng::Handle<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.Get()) o->SetActive(on);
}

void SetInteractable(const eng::Handle<eng::Button>& b, bool on) {
  if (eng::Button* button = b.Get()) button->interactable = on;
}

// The image a button shows: its target graphic when that is an image, else its own image.
eng::Image* ButtonImage(eng::Button* b) {
  if (!b) return nullptr;
  if (auto* img = dynamic_cast<eng::Image*>(b->targetGraphic.Get())) return img;
  return b->GetComponent<eng::Image>();
}

// Entry `index` of a list, or false (logged once per call) when the list has none there.
template <class T>
bool At(const std::vector<T>& list, int index, const char* what, const eng::Object* context, T& out) {
  // On failure out is left as it was, so the default a caller put there still stands.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    Log::Warning(std::string("showroom: no ") + what + " at index " + std::to_string(index) + " (the list holds " +
                     std::to_string(list.size()) + "); skipped",
                 context);
    return false;
  }
  out = list[index];
  return true;
}
}  // namespace

// ---- lock string -------------------------------------------------------------------------------

std::string UpgradeController_QX::sUnlockedBikes() { return PlayerPrefManager::getStrVal(kLockKey, kLockDefault); }

void UpgradeController_QX::SetUnlockedBikes(const std::string& value) { PlayerPrefManager::setStrVal(kLockKey, value); }

bool UpgradeController_QX::IsItemUnlocked(int n) {
  if (n < 1) return false;
  std::string locks = sUnlockedBikes();
  // The length test comes first because the string may be shorter than the catalogue: the default
  // has nine characters, so item 10 has none and reads as locked.
  return static_cast<size_t>(n) <= locks.size() && locks[n - 1] == '1';
}

std::string UpgradeController_QX::LockArrayKey(int categoryIndex) {
  switch (categoryIndex) {
    case kBike:
      return PlayerPrefManager::bikesUnlocked;
    case kJersey:
      return PlayerPrefManager::shirtsUnlocked;
    case kHelmet:
      return PlayerPrefManager::helmetsUnlocked;
    case kPants:
      return PlayerPrefManager::pantsUnlocked;
    case kPack:
      return PlayerPrefManager::totalPacksUnlocked;
    default:
      return "";
  }
}

// ---- life cycle --------------------------------------------------------------------------------

void UpgradeController_QX::Awake() {
  mee = this;
  const std::vector<int>* lists[kCategories] = {&price1, &price2, &price3, &price4, &price5};
  // Only grows the table, so entries beyond the five categories survive; the loop below replaces
  // the prices of the first five.
  if (priceDetailsList.size() < kCategories) priceDetailsList.resize(kCategories);
  for (int k = 0; k < kCategories; ++k) {
    // Each category ends up with exactly ten prices: a longer list is cut and a shorter one is
    // padded with 0. With seven prices given, items 8 to 10 cost 0, which PriceOf returns as a
    // real price and not as −1.
    std::vector<int> price(10, 0);
    std::copy_n(lists[k]->begin(), std::min<size_t>(10, lists[k]->size()), price.begin());
    priceDetailsList[k].price = std::move(price);
  }
  LoadLocksStatus();
}

// StepItem clears isReady and sets it again only on its last line. Should a step be cut short,
// this restores the flag on the next activation; otherwise next and previous would stay blocked.
void UpgradeController_QX::OnEnable() { isReady = true; }

void UpgradeController_QX::Start() {
  // A button that is not interactable marks the current choice here and in the later methods.
  eng::Handle<eng::Button> categoryButton;
  if (At(buttons, currentCategoryIndex, "category button", this, categoryButton))
    SetInteractable(categoryButton, false);
  // The button of the item on show; none before the first choice.
  if (currentItemSelectedIndex >= 1) {
    eng::Handle<eng::Button> itemButton;
    if (At(typeButtons, currentItemSelectedIndex - 1, "item button", this, itemButton))
      SetInteractable(itemButton, false);
  }
  ApplyItemButtonSkins();
  // Delayed by half a second, unlike the direct reset in SelectCategory.
  Invoke("SetScrolValToStart", 0.5f);
  CheckPNBtnsStatus();
}

void UpgradeController_QX::LoadLocksStatus() {
  Log::Info("currentCategoryIndex " + std::to_string(currentCategoryIndex), this);
  // Depends on currentCategoryIndex, so it must run after each change of category. The array is
  // static and holds one category at a time; whether an item counts as unlocked is read from the
  // lock string instead.
  itemsLocksStatus = PlayerPrefManager::getIntArrayVal(LockArrayKey(currentCategoryIndex), 1, 10);
}

// ---- categories and items ----------------------------------------------------------------------

void UpgradeController_QX::SelectCategory(std::string name) {
  // An unknown name is turned away before anything is written, so the name, the index and the
  // buttons still agree afterwards.
  if (std::find(selections.begin(), selections.end(), name) == selections.end()) {
    Log::Warning("showroom has no category \"" + name + "\"; the category stays " + currentSelection, this);
    return;
  }
  currentSelection = name;
  // One pass enables every category button and finds the index of the name. It runs to the longer
  // of the two lists, so each access checks its own size; if a name occurs twice, the last
  // position wins.
  for (size_t i = 0; i < std::max(selections.size(), buttons.size()); ++i) {
    if (i < buttons.size()) SetInteractable(buttons[i], true);
    if (i < selections.size() && selections[i] == name) currentCategoryIndex = static_cast<int>(i);
  }
  if (UpgradePage_Veltrano* page = upgradePageRef.Get()) page->moveCamTo(currentCategoryIndex);
  // Must follow the loop above, which has just enabled this button too.
  if (static_cast<size_t>(currentCategoryIndex) < buttons.size()) SetInteractable(buttons[currentCategoryIndex], false);
  Log::Info("currentSelection-----" + name, this);
  ApplyItemButtonSkins();
  // Stats belong to a bike, so the panel shows only for the two categories that choose one.
  Switch(bikeDetails, name == "Bike" || name == "Pack");
  if (eng::Scrollbar* s = scroll.Get()) s->SetValue(0);
  SetItemButtonsInteractable();
  // Has to come after the index is set and before the item is shown, because
  // checkLokStatsAndShowPrices logs an entry of this array.
  LoadLocksStatus();
  // The new category shows the item it has chosen itself, with that item's lock state and price.
  ShowCurrentCategoryItem();
}

int UpgradeController_QX::CurrentCategoryItem() const {
  // The menu bike is a static number, so bikes and packs have an answer even without a showroom
  // bike; the outfit numbers live on the showroom object and need it.
  if (currentCategoryIndex == kBike || currentCategoryIndex == kPack) return BikeUpgrade_Menu::current_bikeMenu;
  const BikeUpgrade_Menu* showroom = bikeUpgradeRef.Get();
  if (!showroom) {
    Log::Warning("showroom bike is missing; its outfit counts as item 1", this);
    return 1;
  }
  if (currentCategoryIndex == kJersey) return showroom->current_jacketMenu;
  if (currentCategoryIndex == kHelmet) return showroom->current_helmetMenu;
  return showroom->current_pantMenu;
}

void UpgradeController_QX::ShowCurrentCategoryItem() {
  // Read before chooseItem, which writes the same number back. Showing an item this way therefore
  // redraws it without changing what the category has chosen.
  int item = CurrentCategoryItem();
  chooseItem(item);
  currentItemSelectedIndex = item;
  // chooseItem leaves currentItem alone, so it is set here; without this, next and previous would
  // go on from the item of the category shown before.
  currentItem = item;
  CheckPNBtnsStatus();
}

// Stores numb as the current category's choice and refreshes all that depends on it. The number
// goes to the showroom bike even when the item is locked, so locked items can be looked at; the
// level's own choice changes only through checkLokStatsAndShowPrices.
void UpgradeController_QX::chooseItem(int numb) {
  Log::Error("----- SHOW BIKE ::::: " + std::to_string(numb), this);
  if (UpgradePage_Veltrano* page = upgradePageRef.Get()) page->SetBikesRotation();
  currentItemSelectedIndex = numb;

  BikeUpgrade_Menu* showroom = bikeUpgradeRef.Get();
  if (!showroom && currentSelection != "Bike")
    Log::Warning("showroom bike is missing; the outfit choice is not shown", this);
  // The branch goes by the category's name while the price lookup goes by its index, which is why
  // SelectCategory sets both before it gets here.
  if (currentSelection == "Bike") {
    BikeUpgrade_Menu::current_bikeMenu = numb;
    ShowBarsAndName(numb);
  } else if (currentSelection == "Jersey") {
    if (showroom) showroom->current_jacketMenu = numb;
  } else if (currentSelection == "Helmet") {
    if (showroom) showroom->current_helmetMenu = numb;
  } else if (currentSelection == "Pants") {
    if (showroom) showroom->current_pantMenu = numb;
  } else if (currentSelection == "Pack") {
    BikeUpgrade_Menu::current_bikeMenu = numb;
    // A pack is one number used four times: pack 3 means bike 3, helmet 3, jacket 3 and pants 3.
    if (showroom) showroom->current_helmetMenu = showroom->current_jacketMenu = showroom->current_pantMenu = numb;
    ShowBarsAndName(numb);
  }

  // All buttons are enabled first so that the one chosen before is released; then the new one is
  // disabled.
  SetItemButtonsInteractable();
  eng::Handle<eng::Button> itemButton;
  if (At(typeButtons, numb - 1, "item button", this, itemButton)) SetInteractable(itemButton, false);
  // Comes after the numbers are stored, since the redraw is meant to show the new choice.
  if (showroom) showroom->UpdateBike();
  Log::Info(" clicked on item" + std::to_string(numb), this);
  // Comes last because an unlocked item is copied to the level from the numbers stored above.
  checkLokStatsAndShowPrices(numb);
}

void UpgradeController_QX::ShowBarsAndName(int n) {
  // The stats lists are read at n, with entry 0 standing before item 1, while the names are read
  // at n − 1. With the default lists item 1 takes bar sprites 3, 1 and 2, and its name is entry 0.
  const std::vector<int>* lists[3] = {&values, &values2, &values3};
  for (size_t j = 0; j < 3 && j < specsArray.size(); ++j) {
    int skin = 0;
    std::shared_ptr<eng::Sprite> sprite;
    // A missing entry skips this bar alone; it keeps its former sprite and the other bars are
    // still set.
    if (!At(*lists[j], n, "stats entry", this, skin)) continue;
    if (!At(specsSkins, skin, "stats sprite", this, sprite)) continue;
    if (eng::Image* bar = specsArray[j].Get()) bar->sprite = sprite;
  }
  const std::vector<std::string>& names = currentSelection == "Pack" ? names2 : names1;
  std::string name;
  if (!At(names, n - 1, "item name", this, name)) return;
  if (eng::Text* t = _NameTxt.Get()) t->text = name;
}

void UpgradeController_QX::ApplyItemButtonSkins() {
  TypeSkins set;
  if (!At(buttonSkins, currentCategoryIndex, "item button sprite set", this, set)) return;
  // Stops at the shorter list, so a button without a sprite in this set keeps the image it had.
  for (size_t i = 0; i < typeButtons.size() && i < set.skins.size(); ++i)
    if (eng::Image* img = ButtonImage(typeButtons[i].Get())) img->sprite = set.skins[i];
}

void UpgradeController_QX::SetItemButtonsInteractable() {
  for (auto& b : typeButtons) SetInteractable(b, true);
}

// ---- lock state, prices, the level's choice ---------------------------------------------------

int UpgradeController_QX::PriceOf(int categoryIndex, int n) const {
  // Item numbers start at 1 and list positions at 0: with the default prices, category 1 and item
  // 3 read entry 2 of price2, which is 400. Callers test for a result below 0, since 0 is a valid
  // price.
  PricesDetals details;
  int price = -1;
  if (!At(priceDetailsList, categoryIndex, "price list", this, details)) return -1;
  if (!At(details.price, n - 1, "price", this, price)) return -1;
  return price;
}

void UpgradeController_QX::SetPlaySprite(size_t skin) {
  std::shared_ptr<eng::Sprite> sprite;
  if (!At(plyButtonsSkins, static_cast<int>(skin), "play button sprite", this, sprite)) return;
  if (eng::Image* img = ButtonImage(playButton.Get())) img->sprite = sprite;
}

void UpgradeController_QX::SetPriceTexts(const std::string& text) {
  if (eng::Text* t = itemPriceTxt.Get()) t->text = text;
  if (eng::Text* t = itemPriceTxt2.Get()) t->text = text;
}

void UpgradeController_QX::checkLokStatsAndShowPrices(int n) {
  Log::Info("---------------------------- is Locked? " + std::to_string(n), this);
  // Fetched for the log alone; the branch below goes by the lock string.
  int flag = 0;
  if (At(itemsLocksStatus, n - 1, "lock array entry", this, flag))
    Log::Info("---------------------------- is Locked? " + std::to_string(flag), this);
  _tempchar = sUnlockedBikes();
  if (IsItemUnlocked(n)) {
    Log::Error("----- Unlocked", this);
    SetPlaySprite(0);
    SetPriceTexts("");
    Switch(coinImg, false);
    // The only call that hands the choice to the level from here. While a locked item is on show
    // the level keeps the last unlocked choice.
    UpdateOrgBikeVals();
  } else {
    Log::Error("----- LOCKED", this);
    SetPlaySprite(1);
    int price = PriceOf(currentCategoryIndex, n);
    // An unknown price gives an empty text, so −1 never reaches the screen.
    SetPriceTexts(price >= 0 ? std::to_string(price) : "");
    Switch(coinImg, true);
  }
}

void UpgradeController_QX::UpdateOrgBikeVals() {
  Log::Info("  currentCategoryIndex in UpdateOrg BikeVals" + std::to_string(currentCategoryIndex), this);
  const BikeUpgrade_Menu* showroom = bikeUpgradeRef.Get();
  // Done before the showroom test because the menu bike is static: a missing showroom bike holds
  // back the outfit but not the bike.
  if (currentCategoryIndex == kBike || currentCategoryIndex == kPack)
    BikeUpgrade::current_bike = BikeUpgrade_Menu::current_bikeMenu;
  // The bike category ends here, having no outfit part to copy.
  if (currentCategoryIndex < kJersey || currentCategoryIndex > kPack) return;
  if (!showroom) {
    Log::Warning("showroom bike is missing; the outfit is not handed to the level", this);
    return;
  }
  // A pack passes all three tests and copies the whole outfit; a single category passes one and
  // leaves the other parts of the level's choice as they were.
  if (currentCategoryIndex == kJersey || currentCategoryIndex == kPack)
    BikeUpgrade::current_jacket = showroom->current_jacketMenu;
  if (currentCategoryIndex == kHelmet || currentCategoryIndex == kPack)
    BikeUpgrade::current_helmet = showroom->current_helmetMenu;
  if (currentCategoryIndex == kPants || currentCategoryIndex == kPack)
    BikeUpgrade::current_pant = showroom->current_pantMenu;
}

// ---- buying ------------------------------------------------------------------------------------

bool UpgradeController_QX::isItemLocked() {
  if (IsItemUnlocked(currentItemSelectedIndex)) {
    Log::Info("----- Retun False", this);
    return false;
  }
  Log::Info("----- Retun True", this);
  int price = PriceOf(currentCategoryIndex, currentItemSelectedIndex);
  // A successful purchase still returns true, so the press that buys does not also start the
  // level. With price 5000 and a balance of 6000 the first press buys and the next one finds the
  // item unlocked and returns false.
  if (price >= 0 && StoreManager::GetCoins() >= price) BuyItemYes();
  return true;
}

void UpgradeController_QX::BuyItemYes() {
  // The alert closes whatever the outcome. All the checks below come before the coins are touched,
  // so a refused purchase changes neither the balance nor the lock string.
  Switch(BuyAlert, false);
  int n = currentItemSelectedIndex;
  // 0 means that no item has been chosen yet; it would also make the index n − 1 negative further
  // down.
  if (n < 1) {
    Log::Info("showroom: no item on show; nothing bought", this);
    return;
  }
  if (IsItemUnlocked(n)) {
    Log::Info("showroom: item " + std::to_string(n) + " is unlocked already; nothing bought", this);
    return;
  }
  int price = PriceOf(currentCategoryIndex, n);
  // PriceOf has already logged the reason.
  if (price < 0) return;
  int coins = StoreManager::GetCoins();
  if (coins < price) {
    Log::Info("showroom: item " + std::to_string(n) + " costs " + std::to_string(price) + ", the balance is " +
                  std::to_string(coins) + "; nothing bought",
              this);
    return;
  }
  StoreManager::DeductCoins(price);
  std::string locks = sUnlockedBikes();
  // Grows the string so that position n − 1 exists, filling the gap as locked. Buying item 10 with
  // the default string first gives "1000000000", then "1000000001".
  if (locks.size() < static_cast<size_t>(n)) locks.resize(n, '0');
  locks[n - 1] = '1';
  SetUnlockedBikes(locks);
  // Reads the saved string again, so the play sprite, the price and the coin image switch to
  // unlocked and the item is handed to the level at once.
  checkLokStatsAndShowPrices(n);
}

void UpgradeController_QX::BuyItemNo() { Switch(BuyAlert, false); }

void UpgradeController_QX::showBuyAlert() { Switch(BuyAlert, true); }

void UpgradeController_QX::buy2ndBike() {
  Switch(BuyAlert, false);
  // Item 2 sits at index 1, so the array needs two entries before it can be written.
  if (itemsLocksStatus.size() < 2) {
    Log::Warning("showroom: the lock array holds " + std::to_string(itemsLocksStatus.size()) +
                     " entries, none for item 2; not changed",
                 this);
  } else {
    itemsLocksStatus[1] = 0;
    PlayerPrefManager::setIntArrayVal(LockArrayKey(currentCategoryIndex), itemsLocksStatus);
    Log::Info("  aft Val" + std::to_string(itemsLocksStatus[1]), this);
  }
  checkLokStatsAndShowPrices(2);
  // The share popup follows one second later, by method name, so openSharepop has to stay
  // registered with the class.
  Invoke("openSharepop", 1);
}

void UpgradeController_QX::openSharepop() { Switch(coinshare_pop, true); }

void UpgradeController_QX::CloseSharepop() { Switch(coinshare_pop, false); }

void UpgradeController_QX::SetScrolValToStart() {
  if (eng::Scrollbar* s = scroll.Get()) s->SetValue(0);
}

// ---- next and previous -------------------------------------------------------------------------

void UpgradeController_QX::CheckPNBtnsStatus() {
  Log::Info("---currentItem " + std::to_string(currentItem), this);
  int count = static_cast<int>(typeButtons.size());
  // std::clamp is undefined when its lower bound exceeds the upper one, as it would with an empty
  // button list, hence the test on count.
  if (count >= 1) currentItem = std::clamp(currentItem, 1, count);
  // Both are switched on first, so a button hidden at one end comes back once the item moves away
  // from it.
  Switch(nxtBtn, true);
  Switch(PrevBtn, true);
  if (currentItem >= count - 1) Switch(nxtBtn, false);
  if (currentItem <= 1) Switch(PrevBtn, false);
}

void UpgradeController_QX::SetCurrentButton(int id) {
  // Moves only the starting point of next and previous; showing the item is left to chooseItem.
  currentItem = id;
  BtnID = id;
}

void UpgradeController_QX::NextItem() { StartCoroutine(StepItem(+1)); }

void UpgradeController_QX::PrevItem() { StartCoroutine(StepItem(-1)); }

eng::Coroutine UpgradeController_QX::StepItem(int delta) {
  // A press during a running step is dropped, not queued, so currentItem moves once per step and
  // the bike animations do not overlap.
  if (!isReady) co_return;
  isReady = false;
  // The range is not checked here: CheckPNBtnsStatus hides the buttons near the ends and clamps
  // currentItem after the step.
  currentItem += delta;
  if (UpgradePage_Veltrano* page = upgradePageRef.Get()) page->AnimateBikeObject();
  if (SoundManager* sound = SoundManager::obj.Get()) sound->PlaySource1Clip(1, 0);
  co_await eng::WaitForSeconds(kStepWait);
  // Waits until the bike's one-second drop has run, so the item changes at the bottom of the move;
  // completeAnim raises the bike shortly afterwards.
  chooseItem(currentItem);
  CheckPNBtnsStatus();
  co_await eng::WaitForSeconds(kStepWait);
  isReady = true;
}
