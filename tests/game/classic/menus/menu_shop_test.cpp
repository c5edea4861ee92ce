// The classic menu's state and shop: the start on an empty and on a filled store, the open level
// tiles for each stored count, taps on tiles and on owned and locked items of every category, and
// purchases (exact cash, short cash, item 1, a second Buy, the stored unlock strings).
#include "classic_menu_test_support.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/classic/menus/Helmetchange.h"
#include "game/classic/menus/Menu.h"
#include "game/core/gameEnum.h"

namespace classicmenutest {
namespace {

// The order fixes the height of each category's row in MakeShop. These are the names of the scene
// objects; the shop's own category names differ for two of them, Jersey for "Jacket" and Trouser
// for "Paint".
const char* const kPrefixes[] = {"Bike", "Helmet", "Jacket", "Pack", "Paint"};

class ShopTest : public ClassicMenuTest {
 protected:
  // The shop's objects: tiles in the top row, one row of nine items per category, Buy at the
  // bottom, and the rider, bike and pages the shop moves.
  Menu* MakeShop() {
    // Tiles run from x 0.04 to 0.88 in steps of 0.07 at height 0.9. The item rows use the same
    // step, end at 0.60 and go down from 0.75 to 0.35, so Buy at x 0.8 stays to their right even
    // after it has risen to 0.4.
    for (int n = 1; n <= 13; ++n) Tex("Level" + std::to_string(n), 0.04f + 0.07f * (n - 1), 0.9f);
    for (int row = 0; row < 5; ++row)
      for (int k = 1; k <= 9; ++k) Tex(kPrefixes[row] + std::to_string(k), 0.04f + 0.07f * (k - 1), 0.75f - 0.1f * row);
    Tex("Buy", 0.8f, 0.1f, 0.1f, 0.06f);
    Tex("Bikedetails", 0.8f, 0.5f, 0.1f, 0.06f);
    Tex("upgradePlay", 0.9f, 0.1f, 0.05f, 0.05f);
    // The label starts with a text of its own, so that an empty Cost after the start shows that
    // the menu cleared it.
    Label("Cost", "old");
    Label("Earnedcash");
    GameObject::Create("SelectLevelPage");
    GameObject::Create("upgradePage")->transform()->SetPosition({0, -0.8f, 0});
    // 0.0636 is the height to which the bike must return after its dip. The effect's place on the
    // next line has three different coordinates, so a swapped axis would be noticed.
    GameObject::Create("BikeBody")->transform()->SetPosition({0, 0.0636f, 0});
    GameObject::Create("Bikeparticlepos")->transform()->SetPosition({1, 2, 3});
    GameObject* rider = GameObject::Create("Helmetobj");
    rider->SetActive(false);
    Dressable(rider);
    auto* outfit = rider->AddComponent<Helmetchange>();
    outfit->Jersey = Handle<GameObject>(Dressable(GameObject::Create("jersey")));
    outfit->Paint = Handle<GameObject>(Dressable(GameObject::Create("pants")));
    rider->SetActive(true);
    // The menu is made last: its start runs in the frame below and works on the tiles, labels and
    // rider, which must exist by then.
    Menu* menu = GameObject::Create("menu")->AddComponent<Menu>();
    Frames(1);
    return menu;
  }
  static GameObject* Dressable(GameObject* g) {
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("cloth"));
    return g;
  }
  static std::string Worn(const char* part) {
    auto t = Obj(part)->GetComponent<Renderer>()->material()->mainTexture;
    return t ? t->name : "";
  }
  static void Store(const std::string& key, const std::string& v) { Prefs::SetString(key, v); }
};

TEST_F(ShopTest, AFreshStoreGetsItsDefaultsAndTheLockedLookAfterOneSecond) {
  MakeShop();
  // The fallback of -1 differs from every default, so a stored 0 cannot be confused with a key
  // that was never written.
  EXPECT_EQ(Prefs::GetInt(gameEnum::LevelsUnlocked, -1), 1);
  EXPECT_EQ(Prefs::GetInt(gameEnum::Score, -1), 0);
  EXPECT_EQ(Prefs::GetInt(gameEnum::Earnedcash, -1), 0);
  EXPECT_TRUE(Prefs::HasKey(gameEnum::Earnedcash));
  // An unlock string has one character for each of the nine items, item 1 first, so "100000000"
  // means that only item 1 is owned.
  for (const std::string* key : {&gameEnum::Bikesunlocked, &gameEnum::Helmetsunlocked, &gameEnum::Jerseyunlocked,
                                 &gameEnum::Packsunlocked, &gameEnum::Trouserunlocked})
    EXPECT_EQ(Prefs::GetString(*key), "100000000") << *key;
  for (const std::string* key : {&gameEnum::Likeus, &gameEnum::Share, &gameEnum::Download, &gameEnum::Booster,
                                 &gameEnum::Pro, &gameEnum::Super, &gameEnum::Mega})
    EXPECT_EQ(Prefs::GetString(*key), "false") << *key;
  EXPECT_EQ(Text("Earnedcash"), "0");
  EXPECT_EQ(Text("Cost"), "");
  EXPECT_EQ(TexName("Buy"), "Available");
  EXPECT_EQ(Menu::Levelnumber, 0) << "the count is read before its default is stored";
  EXPECT_EQ(Obj("Cost")->GetComponent<GuiText>()->fontSize, W() / 30);
  RunUntil(0.45f);
  EXPECT_FLOAT_EQ(Alpha("Level2"), 1) << "the fades wait 0.5 s";
  // By this time the fades have ended. Locked tiles rest at 0.15 and locked items at 0.2, while
  // the first of each kind stays opaque.
  RunUntil(1.05f);
  EXPECT_FLOAT_EQ(Alpha("Level1"), 1);
  for (int n = 2; n <= 13; ++n) EXPECT_FLOAT_EQ(Alpha("Level" + std::to_string(n)), 0.15f) << n;
  for (const char* prefix : kPrefixes) {
    EXPECT_FLOAT_EQ(Alpha(std::string(prefix) + "1"), 1) << prefix;
    for (int k = 2; k <= 9; ++k) EXPECT_FLOAT_EQ(Alpha(prefix + std::to_string(k)), 0.2f) << prefix << k;
  }
}

TEST_F(ShopTest, StoredKeysAreKeptAndUnusualCharactersShowOpenButTapLocked) {
  Prefs::SetInt(gameEnum::Earnedcash, 700);
  Prefs::SetInt(gameEnum::LevelsUnlocked, 5);
  // Two different tests read this string. The fade treats only '0' or a lacking character as
  // locked, whereas a tap requires '1' for ownership, so helmet 3 with its 'x' looks open and is
  // still offered for 400. Starting the menu neither pads nor corrects the value.
  Store(gameEnum::Helmetsunlocked, "11x0");  // short and with a stray character
  Store(gameEnum::Likeus, "true");
  MakeShop();
  EXPECT_EQ(Prefs::GetInt(gameEnum::Earnedcash), 700);
  EXPECT_EQ(Prefs::GetInt(gameEnum::LevelsUnlocked), 5);
  EXPECT_EQ(Prefs::GetString(gameEnum::Helmetsunlocked), "11x0");
  EXPECT_EQ(Prefs::GetString(gameEnum::Likeus), "true");
  EXPECT_EQ(Text("Earnedcash"), "700");
  RunUntil(1.05f);
  EXPECT_FLOAT_EQ(Alpha("Helmet2"), 1);
  EXPECT_FLOAT_EQ(Alpha("Helmet3"), 1) << "any character but '0' shows open";
  EXPECT_FLOAT_EQ(Alpha("Helmet4"), 0.2f);
  EXPECT_FLOAT_EQ(Alpha("Helmet5"), 0.2f) << "a character the string lacks is locked";
  Tap("Helmet3");
  EXPECT_EQ(Text("Cost"), "400") << "only '1' is owned";
  EXPECT_EQ(TexName("Buy"), "BUY");
}

TEST_F(ShopTest, TheStoredLevelCountGivesTheSelectedLevelAndTheOpenTiles) {
  struct Row {
    int stored;
    int levelnumber;
    int open;
  };
  // The number of open tiles is the stored count held between 1 and 13. The selected level follows
  // another rule: it takes the count as it is, even 0, -3 or 14, but 15 falls back to 1.
  const Row rows[] = {{0, 0, 1}, {1, 1, 1}, {5, 5, 5}, {14, 14, 13}, {15, 1, 13}, {-3, -3, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    NewRuntime();
    ASSERT_TRUE(Prefs::OpenInMemory());
    Prefs::SetInt(gameEnum::LevelsUnlocked, row.stored);
    MakeShop();
    EXPECT_EQ(Menu::Levelnumber, row.levelnumber);
    EXPECT_EQ(Prefs::GetInt(gameEnum::LevelsUnlocked), row.stored) << "never rewritten";
    RunUntil(1.05f);
    for (int n = 1; n <= 13; ++n)
      EXPECT_FLOAT_EQ(Alpha("Level" + std::to_string(n)), n <= row.open ? 1.0f : 0.15f) << n;
    // The last open tile selects its level; the next one (when there is one) does nothing.
    Tap("Level" + std::to_string(row.open));
    EXPECT_EQ(Menu::Levelnumber, row.open);
    // With all 13 tiles open there is no next tile to tap.
    if (row.open < 13) {
      Tap("Level" + std::to_string(row.open + 1));
      EXPECT_EQ(Menu::Levelnumber, row.open);
    }
  }
}

TEST_F(ShopTest, AnOpenTileSlidesTheUpgradePageInAndRaisesTheShopButtons) {
  Prefs::SetInt(gameEnum::LevelsUnlocked, 5);
  MakeShop();
  Tap("Level3");
  EXPECT_EQ(Menu::Levelnumber, 3);
  EXPECT_EQ(Menu_Orlek::morecoinposs, W());
  // The level number changes on the tap itself, while the buttons and pages need time to travel.
  // The two pages trade places: the level page ends at -0.8 and the upgrade page at 0.3.
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(Y("Buy"), 0.4f);
  EXPECT_FLOAT_EQ(Y("Cost"), 0.46f);
  EXPECT_FLOAT_EQ(Y("Bikedetails"), 0.65f);
  EXPECT_FLOAT_EQ(Y("upgradePlay"), 0.3746055f);
  EXPECT_FLOAT_EQ(Y("SelectLevelPage"), -0.8f);
  EXPECT_FLOAT_EQ(Y("upgradePage"), 0.3f);
}

TEST_F(ShopTest, ItemTapsPreviewEquipOwnedItemsAndPriceLockedOnes) {
  struct Row {
    const char* prefix;
    const char* category;
    int* viewed;
    int* equipped;
    int price4;
    const char* part;  // the rider part that shows the viewed item, or null
    const char* texture4;
  };
  // The pointers lead to the counters of the row's own category, so one loop body can check that
  // viewing and equipping stay apart. For the pack, the trousers stand for the whole set it puts
  // on.
  const Row rows[] = {
      {"Bike", "Bike", &Menu::bikenumber, &Menu::countbike, 40000, nullptr, nullptr},
      {"Helmet", "Helmet", &Menu::helmetcount, &Menu::counthelmet, 600, "Helmetobj", "Helmet4"},
      {"Jacket", "Jersey", &Menu::jerseycount, &Menu::countjersey, 800, "jersey", "jersy4"},
      {"Pack", "Pack", &Menu::packcount, &Menu::countpack, 41600, "pants", "pant4"},
      {"Paint", "Trouser", &Menu::paintcount, &Menu::countpaint, 800, "pants", "pant4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.prefix);
    NewRuntime();
    ASSERT_TRUE(Prefs::OpenInMemory());
    ResetClassicStatics();
    Menu* menu = MakeShop();
    // On a fresh store item 4 is locked and item 1 owned, so the two taps cover both paths: a
    // price with "BUY" for the first, an empty price with "Available" for the second.
    Tap(std::string(row.prefix) + "4");
    EXPECT_EQ(menu->Upgradename, row.category);
    EXPECT_EQ(*row.viewed, 4);
    EXPECT_EQ(*row.equipped, 1) << "a locked item is only viewed";
    EXPECT_EQ(menu->checkstatusnumber, 4);
    EXPECT_EQ(Text("Cost"), std::to_string(row.price4));
    EXPECT_EQ(TexName("Buy"), "BUY");
    if (row.part) {
      EXPECT_EQ(Worn(row.part), row.texture4);
    }
    Tap(std::string(row.prefix) + "1");
    EXPECT_EQ(*row.viewed, 1);
    EXPECT_EQ(*row.equipped, 1);
    EXPECT_EQ(Text("Cost"), "");
    EXPECT_EQ(TexName("Buy"), "Available");
    EXPECT_EQ(menu->checkstatusnumber, 4) << "an owned item leaves the last locked number";
  }
}

TEST_F(ShopTest, ABikePickShowsTheCardTheEffectForTwoSecondsAndDipsTheBike) {
  MakeShop();
  Tap("Bike2");
  // RunUntil takes a time on the game clock, so the moment of the tap is kept and every later
  // check is counted from it.
  const float tapped = Time::time();
  EXPECT_TRUE(biketexturechange::isbikeclicked);
  EXPECT_EQ(Menu::bikenumber, 2);
  EXPECT_EQ(TexName("Bikedetails"), "Bike2details");
  GameObject* effect = Obj("HelixHealing(Clone)");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->position(), Vector3(1, 2, 3));
  // The bike is at its lowest point, -1.16, about half a second after the tap and back at 0.0636
  // by 1.3 s. The effect is still there at that time and must be gone by 2.1 s.
  RunUntil(tapped + 0.55f);
  EXPECT_NEAR(Y("BikeBody"), -1.16f, 1e-4f);
  RunUntil(tapped + 1.3f);
  EXPECT_NEAR(Y("BikeBody"), 0.0636f, 1e-4f);
  EXPECT_NE(Obj("HelixHealing(Clone)"), nullptr);
  RunUntil(tapped + 2.1f);
  EXPECT_EQ(Obj("HelixHealing(Clone)"), nullptr);
}

TEST_F(ShopTest, AnOwnedPackEquipsItselfAndItsBike) {
  // Only packs 1 and 4 are marked as owned, while the bikes keep their default with bike 1 alone.
  // Tapping the pack equips bike 4 all the same, so the bike's own lock is not asked.
  Store(gameEnum::Packsunlocked, "100100000");
  MakeShop();
  Tap("Pack4");
  EXPECT_EQ(Menu::countpack, 4);
  EXPECT_EQ(Menu::countbike, 4);
  EXPECT_EQ(Menu::bikenumber, 4);
  EXPECT_EQ(Worn("Helmetobj"), "Helmet4");
  EXPECT_EQ(Worn("jersey"), "jersy4");
  EXPECT_EQ(Text("Cost"), "");
}

TEST_F(ShopTest, BuyChargesOnceNeverBelowZeroAndStoresTheUnlock) {
  struct Row {
    const char* name;
    int cash;
    const char* key;     // the unlock string's key
    const char* stored;  // its value before, or null for the default
    const char* item;    // tapped before Buy
    int buys;            // Buy taps
    int cashAfter;
    const char* unlocks;  // stored after
    const char* cost;     // price label after
  };
  // Helmet 2 costs 200, helmet 5 costs 1000 and jersey 3 costs 500. Two Buy taps on helmet 2 leave
  // 800 of 1000, not 600. Helmet 1 is stored as locked and shows its price of 500, yet Buy refuses
  // it. The string "1" grows to nine characters, with '0' in the gaps and '1' in fifth place.
  const Row rows[] = {
      {"exact cash leaves 0", 200, "helmet", nullptr, "Helmet2", 1, 0, "110000000", ""},
      {"short twice", 100, "helmet", nullptr, "Helmet2", 2, 100, "100000000", "NO CASH"},
      {"item 1 never", 1000, "helmet", "000000000", "Helmet1", 1, 1000, "000000000", "500"},
      {"a second Buy", 1000, "helmet", nullptr, "Helmet2", 2, 800, "110000000", ""},
      {"jersey 3", 1000, "jersey", nullptr, "Jacket3", 1, 500, "101000000", ""},
      {"a short string is padded", 1000, "helmet", "1", "Helmet5", 1, 0, "100010000", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewRuntime();
    ASSERT_TRUE(Prefs::OpenInMemory());
    ResetClassicStatics();
    const std::string& key = std::string(row.key) == "jersey" ? gameEnum::Jerseyunlocked : gameEnum::Helmetsunlocked;
    Prefs::SetInt(gameEnum::Earnedcash, row.cash);
    if (row.stored) Store(key, row.stored);
    Menu* menu = MakeShop();
    Tap(row.item);
    for (int i = 0; i < row.buys; ++i) Tap("Buy");
    EXPECT_EQ(Prefs::GetInt(gameEnum::Earnedcash), row.cashAfter);
    EXPECT_EQ(Prefs::GetString(key), row.unlocks);
    EXPECT_EQ(Text("Cost"), row.cost);
    EXPECT_EQ(Text("Earnedcash"), std::to_string(row.cashAfter == row.cash ? row.cash : row.cashAfter));
    // The cash changes only when a purchase went through, so the refused rows skip these checks.
    // After a purchase checkstatusnumber is 0, which leaves a second Buy with nothing to charge
    // for.
    if (row.cashAfter != row.cash) {
      EXPECT_EQ(Menu_Orlek::coinsformenu, std::to_string(row.cashAfter));
      EXPECT_EQ(TexName("Buy"), "Available");
      EXPECT_EQ(menu->checkstatusnumber, 0);
      EXPECT_TRUE(menu->ispurchased);
    }
  }
}

TEST_F(ShopTest, BoughtItemsAreEquippedAndABoughtPackLeavesTheBike) {
  Prefs::SetInt(gameEnum::Earnedcash, 100000);
  MakeShop();
  Tap("Helmet5");
  Tap("Buy");
  EXPECT_EQ(Menu::counthelmet, 5);
  EXPECT_EQ(Worn("Helmetobj"), "Helmet5");
  Tap("Pack2");
  Tap("Buy");
  EXPECT_EQ(Menu::countpack, 2);
  // Tapping a pack that is already owned equips its bike as well, but buying one does not, so the
  // bike stays at 1 here.
  EXPECT_EQ(Menu::countbike, 1) << "a bought pack equips the pack only";
  EXPECT_EQ(Worn("jersey"), "jersy2");
  EXPECT_EQ(Prefs::GetInt(gameEnum::Earnedcash), 100000 - 1000 - 15600);
  Tap("Bike2");
  // The tap on Bike2 has already set this flag. Clearing it makes sure that the true seen below
  // was set by the purchase.
  biketexturechange::isbikeclicked = false;
  Tap("Buy");
  EXPECT_EQ(Menu::countbike, 2);
  EXPECT_TRUE(biketexturechange::isbikeclicked);
  // The fades run again with their wait of 0.5 s, so 1.1 s is enough for the new bike to go from
  // 0.2 to fully opaque.
  RunFor(1.1f);
  EXPECT_FLOAT_EQ(Alpha("Bike2"), 1) << "the locks fade again after a purchase";
}

}  // namespace
}  // namespace classicmenutest
