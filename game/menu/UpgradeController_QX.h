#pragma once
// The showroom catalogue: five categories of ten items (bikes, jerseys, helmets, pants and packs
// of a bike with its outfit), their prices, stats bars and names, and the lock string
// that decides whether the play button starts the level or the shown item must be bought first.
// The choice is held by the showroom bike while browsing and copied into the level's choice
// (BikeUpgrade) once the chosen item is unlocked.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class BikeUpgrade_Menu;
class UpgradePage_Veltrano;

class UpgradeController_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(UpgradeController_QX)
 public:
  struct PricesDetals {
    ENG_RECORD(PricesDetals)
    std::vector<int> price;
  };
  struct TypeSkins {
    ENG_RECORD(TypeSkins)
    std::vector<std::shared_ptr<eng::Sprite>> skins;  // one per item button
  };

  eng::Handle<BikeUpgrade_Menu> bikeUpgradeRef;
  eng::Handle<UpgradePage_Veltrano> upgradePageRef;
  std::vector<std::string> selections{"Bike", "Jersey", "Helmet", "Pants", "Pack"};
  std::string currentSelection = "Pack";
  std::vector<eng::Handle<eng::Button>> buttons;      // category buttons, by category index
  std::vector<eng::Handle<eng::Button>> typeButtons;  // button i shows item i + 1
  eng::Handle<eng::Button> playButton;
  eng::Handle<eng::Button> Btn_Play;                          // held, not read
  std::vector<std::shared_ptr<eng::Sprite>> plyButtonsSkins;  // 0 unlocked, 1 locked
  eng::Handle<eng::Text> itemPriceTxt, itemPriceTxt2;
  eng::Handle<eng::GameObject> bikeDetails;  // stats panel (Bike and Pack)
  eng::Handle<eng::GameObject> coinImg;
  eng::Handle<eng::GameObject> BuyAlert;
  std::vector<eng::Handle<eng::Image>> specsArray;       // the three bars
  std::vector<std::shared_ptr<eng::Sprite>> specsSkins;  // by the stats lists' entries
  eng::Handle<eng::Text> _NameTxt;
  static inline eng::Handle<UpgradeController_QX> mee;
  eng::Handle<eng::Scrollbar> scroll;
  int currentCategoryIndex = 4;
  int currentItemSelectedIndex = 0;    // item shown and bought, 1-based
  std::vector<TypeSkins> buttonSkins;  // by category
  std::string _tempchar;               // last copy of the lock string read for display
  eng::Handle<eng::GameObject> coinshare_pop;
  // The current category's lock array (1 locked, 0 unlocked); shown only in the log.
  static inline std::vector<int> itemsLocksStatus;
  std::vector<int> values{0, 3, 1, 2, 3, 3, 2, 3, 4, 4, 4};
  std::vector<int> values2{3, 1, 2, 4, 3, 3, 3, 3, 3, 4, 4};
  std::vector<int> values3{1, 2, 4, 3, 2, 3, 4, 4, 4, 4, 4};
  std::vector<std::string> names1{"Stingray VZR", "Hopper 500 XT", "LT Bumbleray", "Trailblazer II",   "Thunderstorm",
                                  "Hazelslash",   "Blazebird",     "Tornado",      "Lightning Bolter", "Blizz Ride"};
  std::vector<std::string> names2{"SpeedRay Pack", "Crimson Pack",   "Fire Pack",   "Dynamo Pack", "Alpha Pack",
                                  "Riders Pack",   "Millennia Pack", "Esteem Pack", "Trophy Pack", "Ultimate Pack"};
  std::vector<int> price1{0, 5000, 10000, 20000, 30000, 50000, 75000, 100000, 125000, 1500000};
  std::vector<int> price2{0, 200, 400, 600, 700, 800, 900, 900, 1000, 1000};
  std::vector<int> price3{0, 100, 200, 250, 300, 300, 350, 400, 600, 650};
  std::vector<int> price4{0, 100, 200, 300, 400, 500, 550, 650, 700, 800};
  std::vector<int> price5{0, 5000, 10000, 20000, 30000, 50000, 75000, 100000, 125000, 1500000};
  std::vector<PricesDetals> priceDetailsList;  // per category, filled from the price lists
  eng::Handle<eng::GameObject> nxtBtn, PrevBtn;
  int currentItem = 1;          // where next and previous move from
  static inline int BtnID = 0;  // not read
  bool isReady = true;          // false while a next/previous step runs

  // The lock string: character n − 1 is '1' when item n is unlocked, in every category.
  static inline const std::string kLockKey = "UnlockedBikes";
  static inline const std::string kLockDefault = "100000000";
  static std::string sUnlockedBikes();
  static void SetUnlockedBikes(const std::string& value);
  // Whether item n (1-based) is unlocked; a character past the string's end reads as locked.
  static bool IsItemUnlocked(int n);
  // The lock-array key of a category; "" for an index outside the five.
  static std::string LockArrayKey(int categoryIndex);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void SelectCategory(std::string name);
  void chooseItem(int numb);
  void NextItem();
  void PrevItem();
  void SetCurrentButton(int id);
  // True when the shown item was locked; it is bought when the balance covers its price.
  bool isItemLocked();
  void BuyItemYes();
  void BuyItemNo();
  void showBuyAlert();
  void buy2ndBike();
  void openSharepop();
  void CloseSharepop();
  void SetScrolValToStart();
  void UpdateOrgBikeVals();
  void checkLokStatsAndShowPrices(int n);
  void CheckPNBtnsStatus();

  // The item the current category has chosen: the menu bike for bikes and packs, else the
  // showroom's number of that outfit part.
  int CurrentCategoryItem() const;
  // Chooses that item and makes it the one next and previous move from.
  void ShowCurrentCategoryItem();
  // The price of item n in a category, or −1 (logged) when the lists have none.
  int PriceOf(int categoryIndex, int n) const;

 private:
  eng::Coroutine StepItem(int delta);
  void LoadLocksStatus();
  void ShowBarsAndName(int n);
  void ApplyItemButtonSkins();
  void SetPlaySprite(size_t skin);
  void SetPriceTexts(const std::string& text);
  void SetItemButtonsInteractable();
};
