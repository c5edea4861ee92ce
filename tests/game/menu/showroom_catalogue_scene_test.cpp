// The showroom catalogue on the shipped showroom: locks and prices on a fresh install, the lock
// string shared by every category, buying with the play button and the buy pop-up, the item a
// category shows when it is chosen or the page opens again, and the next and previous steps.
#include "game/menu/RBike_Upgrade.h"
#include "showroom_test_support.h"

namespace showroomtest {
namespace {

const char* const kCategories[] = {"Bike", "Jersey", "Helmet", "Pants", "Pack"};
const int kPrices[5][10] = {
    {0, 5000, 10000, 20000, 30000, 50000, 75000, 100000, 125000, 1500000},
    {0, 200, 400, 600, 700, 800, 900, 900, 1000, 1000},
    {0, 100, 200, 250, 300, 300, 350, 400, 600, 650},
    {0, 100, 200, 300, 400, 500, 550, 650, 700, 800},
    {0, 5000, 10000, 20000, 30000, 50000, 75000, 100000, 125000, 1500000},
};

class CatalogueTest : public ShowroomTest {
 protected:
  void SetUp() override {
    ShowroomTest::SetUp();
    LoadShowroom();
  }
  void Open() {
    Page().Open();
    Frames();
  }
  // Whether the page shows item n of a category as unlocked (play sprite, no price, no coin).
  void ExpectShown(const char* category, int n, bool locked) {
    SCOPED_TRACE(std::string(category) + " " + std::to_string(n));
    EXPECT_EQ(Catalogue().currentSelection, category);
    EXPECT_EQ(Catalogue().currentItemSelectedIndex, n);
    EXPECT_EQ(PlayShowsLocked(), locked);
    int c = Catalogue().currentCategoryIndex;
    EXPECT_EQ(PriceShown(), locked ? std::to_string(kPrices[c][n - 1]) : "");
    EXPECT_EQ(Catalogue().itemPriceTxt2->text, PriceShown());
    EXPECT_EQ(Catalogue().coinImg->activeSelf(), locked);
  }
  bool LevelRequested() const { return loading::asyncObject != nullptr; }
  // Chooses item n by its button; the button of the item on show is disabled, so that one is
  // only checked.
  void Choose(int n) {
    if (ItemButtonInteractable(n))
      PressItem(n);
    else
      EXPECT_EQ(Catalogue().currentItemSelectedIndex, n);
  }
};

TEST_F(CatalogueTest, AFreshInstallShowsItemOneUnlockedAndTheOthersWithTheirPrices) {
  Open();
  ExpectShown("Pack", 1, false);
  for (int c = 0; c < 5; ++c) {
    PressCategory(kCategories[c]);
    for (int n = 1; n <= 10; ++n) {
      Choose(n);
      ExpectShown(kCategories[c], n, n != 1);
    }
  }
  // Only a purchase writes the lock string.
  EXPECT_EQ(Locks(), "<absent>");
  // Bikes and packs show the stats panel; packs show their own names.
  PressItem(3);  // still on the pack tab
  EXPECT_TRUE(Catalogue().bikeDetails->activeSelf());
  EXPECT_EQ(Catalogue()._NameTxt->text, "Fire Pack");
  PressCategory("Bike");
  PressItem(8);
  EXPECT_EQ(Catalogue()._NameTxt->text, "Tornado");
  // Bars of item 8: entries 8 of the three lists (4, 3, 4).
  for (int j = 0; j < 3; ++j) {
    int expected[] = {4, 3, 4};
    EXPECT_EQ(Catalogue().specsArray[j]->sprite, Catalogue().specsSkins[expected[j]]) << "bar " << j + 1;
  }
  PressCategory("Jersey");
  EXPECT_FALSE(Catalogue().bikeDetails->activeSelf());
}

TEST_F(CatalogueTest, OneUnlockShowsThatItemUnlockedInEveryCategory) {
  SetCoins(200);
  Open();
  PressCategory("Helmet");
  PressItem(3);
  ExpectShown("Helmet", 3, true);
  PressPlay();  // buys it: the balance covers the price
  EXPECT_EQ(StoredCoins(), 0);
  EXPECT_EQ(Locks(), "101000000");
  ExpectShown("Helmet", 3, false);
  EXPECT_EQ(BikeUpgrade::current_helmet, 3);
  EXPECT_FALSE(LevelRequested());  // the purchase stays on the page
  for (const char* category : kCategories) {
    PressCategory(category);
    Choose(3);
    ExpectShown(category, 3, false);
    PressItem(4);
    ExpectShown(category, 4, true);
  }
}

TEST_F(CatalogueTest, BuyingAPackForItsExactPriceLeavesNothingAndDressesTheLevel) {
  SetCoins(5000);
  Open();
  PressItem(2);
  ExpectShown("Pack", 2, true);
  PressPlay();
  EXPECT_EQ(StoredCoins(), 0);
  EXPECT_EQ(StoreManager::totalCoins, 0);
  ExpectShown("Pack", 2, false);
  EXPECT_EQ(BikeUpgrade::current_bike, 2);
  EXPECT_EQ(BikeUpgrade::current_helmet, 2);
  EXPECT_EQ(BikeUpgrade::current_jacket, 2);
  EXPECT_EQ(BikeUpgrade::current_pant, 2);
  // The showroom shows bike 2 dressed in outfit 2.
  EXPECT_EQ(BikeUpgrade_Menu::current_bikeMenu, 2);
  ASSERT_TRUE(ShowroomBike().Bike);
  EXPECT_EQ(ShowroomBike().Bike->name, "Bike2");
}

TEST_F(CatalogueTest, TooFewCoinsBuyNothingWhicheverButtonIsPressed) {
  SetCoins(4999);
  Open();
  PressItem(2);
  PressPlay();
  Press("PricePanel/BuyButton");
  EXPECT_TRUE(Catalogue().BuyAlert->activeSelf());
  Press("BuyAlert/Box/No");
  EXPECT_FALSE(Catalogue().BuyAlert->activeSelf());
  Press("PricePanel/BuyButton");
  Press("BuyAlert/Box/Yes");
  EXPECT_FALSE(Catalogue().BuyAlert->activeSelf());  // Yes only closes the pop-up
  EXPECT_EQ(StoredCoins(), 4999);
  EXPECT_EQ(Locks(), "<absent>");
  ExpectShown("Pack", 2, true);
  // The locked pack never reaches the level.
  EXPECT_EQ(BikeUpgrade::current_bike, 1);
  EXPECT_EQ(BikeUpgrade::current_helmet, 1);
  EXPECT_FALSE(LevelRequested());
}

TEST_F(CatalogueTest, YesReadsTheStoredBalanceAndChargesOnce) {
  struct Row {
    const char* what;
    int stored, cached;  // the stored balance and a stale in-memory copy
    bool bought;
    int left;
  };
  const Row rows[] = {
      {"stale copy higher than the stored balance", 0, 100000, false, 0},
      {"stale copy of 0 with enough stored", 10000, 0, true, 0},
      {"more than enough", 25000, 25000, true, 15000},
  };
  Open();
  PressCategory("Bike");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PlayerPrefManager::setStrVal("UnlockedBikes", "100000000");
    SetCoins(r.stored);
    StoreManager::totalCoins = r.cached;
    PressItem(2);
    PressItem(3);
    Press("PricePanel/BuyButton");
    Press("BuyAlert/Box/Yes");
    EXPECT_EQ(StoredCoins(), r.left);
    EXPECT_EQ(Locks(), r.bought ? "101000000" : "100000000");
    ExpectShown("Bike", 3, !r.bought);
    // A second Yes on the same item never charges again.
    Catalogue().showBuyAlert();
    Press("BuyAlert/Box/Yes");
    EXPECT_EQ(StoredCoins(), r.left);
  }
}

TEST_F(CatalogueTest, PlayAsksTheStoredBalanceNotAStaleCopy) {
  Open();
  PressCategory("Bike");
  PressItem(3);
  SetCoins(10000);
  StoreManager::totalCoins = 0;  // nothing has read the balance since it was stored
  PressPlay();
  EXPECT_EQ(StoredCoins(), 0);
  ExpectShown("Bike", 3, false);
  EXPECT_EQ(BikeUpgrade::current_bike, 3);
}

TEST_F(CatalogueTest, ItemTenAndAShortLockStringReadAsLockedAndBuyingPadsTheString) {
  struct Row {
    const char* stored;  // nullptr: the default string
    int item;
    const char* after;
  };
  const Row rows[] = {
      {nullptr, 10, "1000000001"},
      {"11", 5, "11001"},
      {"", 1, "1"},
      {"1111111111", 10, nullptr},  // already unlocked: nothing to buy
  };
  Open();
  PressCategory("Bike");
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.item) + " with " + (r.stored ? r.stored : "the default"));
    if (r.stored) PlayerPrefManager::setStrVal("UnlockedBikes", r.stored);
    SetCoins(1500000);
    PressItem(r.item);
    bool locked = r.after != nullptr;
    ExpectShown("Bike", r.item, locked);
    PressPlay();
    if (locked) {
      EXPECT_EQ(Locks(), r.after);
      EXPECT_EQ(StoredCoins(), 1500000 - kPrices[0][r.item - 1]);
      ExpectShown("Bike", r.item, false);
      EXPECT_FALSE(LevelRequested());
    } else {
      EXPECT_TRUE(LevelRequested());
      EXPECT_EQ(StoredCoins(), 1500000);
    }
    loading::asyncObject.reset();
    PlayerPrefManager::setStrVal("UnlockedBikes", "100000000");
  }
}

TEST_F(CatalogueTest, ACategoryShowsItsOwnItemWithItsOwnPrice) {
  SetCoins(10000);
  Open();
  PressCategory("Helmet");
  PressItem(3);
  ExpectShown("Helmet", 3, true);
  // The bike tab shows the bike on show (bike 1, unlocked), not helmet 3's price.
  PressCategory("Bike");
  ExpectShown("Bike", 1, false);
  EXPECT_FALSE(ItemButtonInteractable(1));
  EXPECT_TRUE(ItemButtonInteractable(3));
  // The helmet tab comes back to helmet 3.
  PressCategory("Helmet");
  ExpectShown("Helmet", 3, true);
  PressCategory("Pack");
  ExpectShown("Pack", 1, false);
  // Play on the bike tab starts the level with bike 1 and charges nothing.
  PressCategory("Bike");
  MenuSession::SelectedLevel = 2;
  PressPlay();
  EXPECT_EQ(StoredCoins(), 10000);
  EXPECT_EQ(Locks(), "<absent>");
  EXPECT_EQ(BikeUpgrade::current_bike, 1);
  EXPECT_TRUE(LevelRequested());
  EXPECT_EQ(LevelsManager::levelToLoad, 1);
}

TEST_F(CatalogueTest, OpeningAgainOnTheHelmetTabKeepsTheHelmet) {
  Open();
  PressCategory("Bike");
  PressItem(6);
  PressCategory("Helmet");
  PressItem(4);
  Press("BackButton");
  EXPECT_FALSE(Page().gameObject()->activeSelf());
  Open();
  ExpectShown("Helmet", 4, true);
  EXPECT_EQ(ShowroomBike().current_helmetMenu, 4);
  EXPECT_EQ(BikeUpgrade_Menu::current_bikeMenu, 6);
  EXPECT_EQ(Catalogue().currentItem, 4);
  EXPECT_FALSE(ItemButtonInteractable(4));
}

TEST_F(CatalogueTest, TheFirstFrameDisablesTheButtonOfTheItemOnShow) {
  for (int bike : {3, 5, 1}) {
    SCOPED_TRACE(bike);
    TearDown();
    SetUp();
    BikeUpgrade_Menu::current_bikeMenu = bike;
    Page().Open();
    Frames();  // the catalogue's first frame
    ExpectShown("Pack", bike, bike != 1);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(ItemButtonInteractable(n), n != bike) << "item " << n;
    EXPECT_FALSE(Catalogue().buttons[4]->interactable);
  }
}

TEST_F(CatalogueTest, JerseyAndPantsChooseTheirItemNumber) {
  Open();
  PressCategory("Jersey");
  PressItem(7);
  PressCategory("Pants");
  PressItem(9);
  EXPECT_EQ(ShowroomBike().current_jacketMenu, 7);
  EXPECT_EQ(ShowroomBike().current_pantMenu, 9);
  // The rider on show wears them.
  auto* rider = ShowroomBike().Bike->GetComponent<RBike_Upgrade>();
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(rider->anim_jacket[0]->materials()[0]->mainTexture->name, "Jacket7");
  EXPECT_EQ(rider->anim_pant[0]->materials()[0]->mainTexture->name, "Pant9");
}

TEST_F(CatalogueTest, NextStepsOnceEveryTwoSecondsAndStopsShowingAtNine) {
  Open();
  PressCategory("Bike");
  PressItem(7);
  Press("ItemStrip/NxtBtn");
  Press("ItemStrip/NxtBtn");  // ignored: the step runs
  RunFor(1.05f);
  EXPECT_EQ(Catalogue().currentItemSelectedIndex, 8);
  EXPECT_EQ(BikeUpgrade_Menu::current_bikeMenu, 8);
  Catalogue().NextItem();  // still running
  RunFor(1.0f);
  EXPECT_TRUE(Catalogue().isReady);
  EXPECT_EQ(Catalogue().currentItem, 8);
  Press("ItemStrip/NxtBtn");
  RunFor(2.05f);
  EXPECT_EQ(Catalogue().currentItemSelectedIndex, 9);
  EXPECT_FALSE(Catalogue().nxtBtn->activeSelf());  // item 10 only by its own button
  EXPECT_TRUE(Catalogue().PrevBtn->activeSelf());
  Press("ItemStrip/PrevBtn");
  RunFor(2.05f);
  EXPECT_EQ(Catalogue().currentItemSelectedIndex, 8);
  EXPECT_TRUE(Catalogue().nxtBtn->activeSelf());
}

TEST_F(CatalogueTest, AnEmptyLockArrayAndMissingPicturesAreSkippedWithOneLine) {
  Open();
  PlayerPrefManager::setIntArrayVal(PlayerPrefManager::bikesUnlocked, {});
  PressCategory("Bike");
  ASSERT_TRUE(UpgradeController_QX::itemsLocksStatus.empty());
  LogCapture log;
  PressItem(4);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no lock array entry at index 3"), 1);
  ExpectShown("Bike", 4, true);
  Catalogue().buy2ndBike();
  EXPECT_EQ(log.Count(LogLevel::Warning, "none for item 2"), 1);
  // A bike number without a model, and outfit numbers without textures.
  Catalogue().specsSkins.resize(2);
  ShowroomBike().helmets.resize(3);
  PressCategory("Pack");
  log.Clear();
  PressItem(7);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no stats sprite"), 3);  // bars with 3, 3 and 4
  EXPECT_EQ(log.Count(LogLevel::Warning, "no helmet texture 7"), 1);
  ShowroomBike().bikes.resize(6);
  log.Clear();
  PressItem(8);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no model for bike 8"), 1);
  EXPECT_EQ(ShowroomBike().Bike->name, "Bike7");  // the bike on show stays
  for (const LogEntry& e : log.Entries())
    if (e.level == LogLevel::Error) {
      EXPECT_NE(e.message.find(": ----- "), std::string::npos) << e.message;
    }
}

}  // namespace
}  // namespace showroomtest
