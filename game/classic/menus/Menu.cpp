/*
 * Turns taps in the classic menu into a chosen level, a viewed or equipped item, or a purchase.
 * Start fills in missing stored keys before the first dimming pass, and Update hands the tap to
 * clickcontrol. A tapped item leaves its category, number and price in fields and on the price
 * label; Buy reads the price back from that label and passes all three to Checkstatus, which takes
 * the cash, stores the unlock and equips the item. Cash and unlocks live in the stored keys, the
 * picks in statics that Start puts back to item 1.
 */
#include "game/classic/menus/Menu.h"

#include <charconv>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/core/transform.h"
#include "engine/io/prefs.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "game/classic/menus/ClassicTap.h"
#include "game/classic/menus/Helmetchange.h"
#include "game/classic/menus/Menu_Orlek.h"
#include "game/classic/menus/UpgradePageNew.h"
#include "game/classic/ride/biketexturechange.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/gameEnum.h"

ENG_CLASS(Menu, eng::MonoBehaviour)
ENG_METHOD(Checkgameenums)
ENG_METHOD(Checklocks)
ENG_END()

using classicmenus::MoveAxis;

namespace {

// One character per item, item k at index k-1, so only item 1 is owned at first.
constexpr const char* kDefaultUnlocks = "100000000";

enum class Category { Bike, Helmet, Jersey, Pack, Trouser };

// Ties a category to its tiles, purchase name, stored key and prices. `object` and `name` can
// differ: jersey tiles are "Jacket1" to "Jacket9", yet the purchase goes by "Jersey". Taps match
// on the first, Checkstatus on the second.
struct CategoryRow {
  Category category;
  const char* object;  // item objects: this prefix and 1..9
  const char* name;    // `Upgradename`
  const std::string* key;
  const std::array<int, 9>* prices;
};

const CategoryRow kCategories[] = {
    {Category::Bike, "Bike", "Bike", &gameEnum::Bikesunlocked, &Menu::bikecost},
    {Category::Helmet, "Helmet", "Helmet", &gameEnum::Helmetsunlocked, &Menu::helmetcost},
    {Category::Jersey, "Jacket", "Jersey", &gameEnum::Jerseyunlocked, &Menu::jacketcost},
    {Category::Pack, "Pack", "Pack", &gameEnum::Packsunlocked, &Menu::packcost},
    {Category::Trouser, "Paint", "Trouser", &gameEnum::Trouserunlocked, &Menu::trousercost},
};

// Looked up afresh on each call, and null when the object or its component is absent, so callers
// test it before use.
Helmetchange* Rider() {
  eng::GameObject* g = eng::GameObject::Find("Helmetobj");
  return g ? g->GetComponent<Helmetchange>() : nullptr;
}

void FadeAlpha(const std::string& name, float alpha) {
  if (eng::GameObject* g = eng::GameObject::Find(name))
    eng::Tween::FadeTo(g, eng::Args{{"alpha", alpha}, {"time", 0.5f}, {"delay", 0.5f}, {"easetype", "easeOutExpo"}});
}

// The price label as a whole number, or nullopt when it is not one.
std::optional<int> WholeNumber(const std::string& text) {
  // from_chars must consume the whole label: "400" gives 400, while "400 " or "NO CASH" gives
  // nullopt.
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace

bool Menu::Owned(const std::string& unlocks, int k) {
  // The range tests come first and short-circuit, so the index is valid: with "100", item 4 is
  // simply not owned.
  return k >= 1 && static_cast<size_t>(k) <= unlocks.size() && unlocks[k - 1] == '1';
}

bool Menu::ShownOpen(const std::string& unlocks, int k) {
  return k >= 1 && static_cast<size_t>(k) <= unlocks.size() && unlocks[k - 1] != '0';
}

// Works on a copy, which the caller must store. "1" with k = 3 becomes "101000000"; a k out of
// range changes no item, and a string longer than nine keeps its length.
std::string Menu::Unlocked(std::string unlocks, int k) {
  if (unlocks.size() < 9) unlocks.resize(9, '0');
  if (k >= 1 && static_cast<size_t>(k) <= unlocks.size()) unlocks[k - 1] = '1';
  return unlocks;
}

int Menu::OpenTiles(int levelsUnlocked) { return levelsUnlocked < 1 ? 1 : levelsUnlocked; }

void Menu::Start() {
  ClassicLevelSession::EditorlevelComplete = false;
  ClassicLevelSession::Islevelcompleted = false;
  ClassicLevelSession::isreset = true;
  ClassicLevelSession::savepos = eng::Vector3{};
  Isdialymode = false;
  if (auto* music = GetComponent<eng::AudioSource>()) music->Play();
  Levelnumber = 1;
  bikenumber = helmetcount = jerseycount = packcount = paintcount = 1;
  countbike = counthelmet = countjersey = countpack = countpaint = 1;

  // Integer division ties the text size to the screen: a width of 960 gives 32.
  const int fontSize = eng::Screen::width() / 30;
  if (eng::GameObject* g = eng::GameObject::Find("Cost"))
    Cost = eng::Handle<eng::GuiText>(g->GetComponent<eng::GuiText>());
  if (eng::GameObject* g = eng::GameObject::Find("Earnedcash"))
    Earnedcash = eng::Handle<eng::GuiText>(g->GetComponent<eng::GuiText>());
  if (eng::GuiText* t = Cost.Get()) {
    t->fontSize = fontSize;
    t->text.clear();
  }
  if (eng::GuiText* t = Earnedcash.Get()) {
    t->fontSize = fontSize;
    t->text = std::to_string(eng::Prefs::GetInt(gameEnum::Earnedcash, 0));
  }
  // Buy must be found before SetBuyTexture, which goes through this handle and does nothing while
  // it is empty.
  Buy = eng::Handle<eng::GuiTexture>(classicmenus::NamedTexture("Buy"));
  SetBuyTexture("Available");

  const int unlocked = eng::Prefs::GetInt(gameEnum::LevelsUnlocked, 0);
  if (unlocked <= 14) Levelnumber = unlocked;
  // Defaults go in before the dimming: Checklocks reads a missing unlock key as an empty string,
  // which would dim item 1 too.
  Checkgameenums();
  Checklocks();
}

void Menu::Update() {
  if (auto tap = classicmenus::TapThisFrame()) clickcontrol(*tap);
}

// Writes a key only when it is absent, so saved cash and unlocks survive later visits.
void Menu::Checkgameenums() {
  auto intDefault = [](const std::string& key, int v) {
    if (!eng::Prefs::HasKey(key)) eng::Prefs::SetInt(key, v);
  };
  auto stringDefault = [](const std::string& key, const std::string& v) {
    if (!eng::Prefs::HasKey(key)) eng::Prefs::SetString(key, v);
  };
  intDefault(gameEnum::Score, 0);
  intDefault(gameEnum::LevelsUnlocked, 1);
  for (const CategoryRow& row : kCategories) stringDefault(*row.key, kDefaultUnlocks);
  intDefault(gameEnum::Earnedcash, 0);
  for (const std::string* key : {&gameEnum::Likeus, &gameEnum::Share, &gameEnum::Download, &gameEnum::Booster,
                                 &gameEnum::Pro, &gameEnum::Super, &gameEnum::Mega})
    stringDefault(*key, "false");
}

// Redraws the locks purely from stored values, so it can be repeated after any change to them.
// With 4 levels unlocked, tiles 1 to 4 fade to full alpha and 5 to 13 to 0.15.
void Menu::Checklocks() {
  const int open = OpenTiles(eng::Prefs::GetInt(gameEnum::LevelsUnlocked, 0));
  for (int n = 1; n <= 13; ++n) FadeAlpha("Level" + std::to_string(n), n <= open ? 1.0f : 0.15f);
  for (const CategoryRow& row : kCategories) {
    const std::string unlocks = eng::Prefs::GetString(*row.key, "");
    for (int k = 1; k <= 9; ++k) FadeAlpha(row.object + std::to_string(k), ShownOpen(unlocks, k) ? 1.0f : 0.2f);
  }
}

void Menu::SetBuyTexture(const char* path) {
  if (eng::GuiTexture* b = Buy.Get()) b->texture = eng::Resources::Load<eng::Texture2D>(path);
}

void Menu::SetCost(const std::string& text) {
  if (eng::GuiText* t = Cost.Get()) t->text = text;
}

// Shared by bike and pack picks: raises the bike flag, plays a short effect and dips the bike
// body.
void Menu::BikePick() {
  biketexturechange::isbikeclicked = true;
  if (eng::GameObject* at = eng::GameObject::Find("Bikeparticlepos")) {
    if (auto effect = eng::Resources::Load<eng::Prefab>("HelixHealing")) {
      if (eng::GameObject* made = eng::Instantiate(effect, at->transform()->position(), at->transform()->rotation()))
        Destroy(made, 2.0f);
    }
  }
  if (eng::GameObject* body = eng::GameObject::Find("BikeBody")) {
    // The drop is over at 0.5 and the rise waits until 0.75, so the two tweens on the same axis do
    // not overlap.
    eng::Tween::MoveTo(body, eng::Args{{"y", -1.16f}, {"time", 0.5f}, {"delay", 0.0f}, {"easetype", "easeInExpo"}});
    eng::Tween::MoveTo(body,
                       eng::Args{{"y", 0.0636f}, {"time", 0.5f}, {"delay", 0.75f}, {"easetype", "easeOutElastic"}});
  }
}

// Checks level tiles, then items, then Buy, all for the same tap. The loops do not stop at a hit,
// so if tiles overlap, the last match decides the fields and the label.
void Menu::clickcontrol(const eng::Vector2& pos) {
  const int open = OpenTiles(eng::Prefs::GetInt(gameEnum::LevelsUnlocked, 0));
  for (int n = 1; n <= 13; ++n) {
    // A hit on a tile above the open count is ignored, so Levelnumber keeps its value.
    if (!textures_.Hits("Level" + std::to_string(n), pos) || n > open) continue;
    Menu_Orlek::levelSelectionDown();
    Menu_Orlek::upgradePageUp();
    Levelnumber = n;
    MoveAxis("Buy", "y", 0.4f, 0.5f, 0, "easeOutExpo");
    MoveAxis("Cost", "y", 0.46f, 0.5f, 0, "easeOutExpo");
    MoveAxis("Bikedetails", "y", 0.65f, 0.5f, 0.05f, "easeOutExpo");
    MoveAxis("upgradePlay", "y", 0.3746055f, 0.8f, 0.05f, "easeOutExpo");
  }

  for (int k = 1; k <= 9; ++k) {
    for (const CategoryRow& row : kCategories) {
      if (!textures_.Hits(row.object + std::to_string(k), pos)) continue;
      // A pending reset of the upgrade page would take this item's price away.
      for (UpgradePageNew* page : eng::FindObjectsOfType<UpgradePageNew>()) page->CancelInvoke("Resetbutton");
      Upgradename = row.name;
      // Picking an item lifts the block that the previous purchase left on the Buy button.
      ispurchased = false;
      Helmetchange* rider = Rider();
      const bool owned = Owned(eng::Prefs::GetString(*row.key, ""), k);
      // The viewed number is set before the rider is called, since the View methods take no
      // argument. The equipped number follows only for an owned item, so a locked one can be
      // previewed without being worn.
      switch (row.category) {
        case Category::Bike:
          bikenumber = k;
          BikePick();
          if (eng::GuiTexture* details = classicmenus::NamedTexture("Bikedetails"))
            details->texture = eng::Resources::Load<eng::Texture2D>("Bikes/Bike" + std::to_string(k) + "details");
          if (owned) countbike = k;
          break;
        case Category::Helmet:
          helmetcount = k;
          if (rider) rider->Viewhelmettexture();
          if (owned) counthelmet = k;
          break;
        case Category::Jersey:
          jerseycount = k;
          if (rider) rider->Viewjersytexture();
          if (owned) countjersey = k;
          break;
        // A pack brings the bike of the same number: it is shown with the pack and, when the pack
        // is owned, equipped with it.
        case Category::Pack:
          packcount = k;
          bikenumber = k;
          BikePick();
          if (rider) rider->Viewpacktexture();
          if (owned) {
            countpack = k;
            countbike = countpack;
          }
          break;
        case Category::Trouser:
          paintcount = k;
          if (rider) rider->Viewpainttexture();
          if (owned) countpaint = k;
          break;
      }
      if (owned) {
        SetCost("");
        SetBuyTexture("Available");
      } else {
        // Remembers what Buy would purchase. A locked helmet 3 takes prices[2], so the label reads
        // "400" and this number is 3.
        checkstatusnumber = k;
        SetCost(std::to_string((*row.prices)[k - 1]));
        SetBuyTexture("Buy");
      }
    }
  }

  // Buy acts only while its picture is the one named "BUY" and a number from 2 up is pending. Item
  // 1 is therefore not for sale here, and the 0 left by a purchase stops a repeat.
  eng::GuiTexture* buy = Buy.Get();
  if (buy && buy->HitTest(pos) && checkstatusnumber >= 2 && !ispurchased && buy->texture &&
      buy->texture->name == "BUY") {
    const std::string label = Cost.Get() ? Cost->text : "";
    // "NO CASH" has replaced the price, so the amount from the previous attempt is kept and
    // another tap tries it again. Any other text that is not a whole number gives 0, and no
    // purchase follows.
    if (label != "NO CASH") costupgrade = WholeNumber(label).value_or(0);
    if (costupgrade > 0) Checkstatus(checkstatusnumber, costupgrade, Upgradename);
  }
}

// Both refusals, too little cash and an unknown category, return before anything is stored, so a
// failed purchase costs nothing.
void Menu::Checkstatus(int Upgradenumber, int upgradecost, const std::string& nameofupgrade) {
  const int cash = eng::Prefs::GetInt(gameEnum::Earnedcash, 0);
  if (cash < upgradecost) {
    SetCost("NO CASH");
    return;
  }
  const CategoryRow* row = nullptr;
  for (const CategoryRow& r : kCategories)
    if (nameofupgrade == r.name) row = &r;
  if (!row) {
    eng::Log::Warning("the shop knows no category \"" + nameofupgrade + "\"", this);
    return;
  }
  ispurchased = true;
  // Cannot go below zero after the test above: 1000 cash less 600 for helmet 4 leaves 400, and an
  // exact match leaves 0.
  const int left = cash - upgradecost;
  eng::Prefs::SetInt(gameEnum::Earnedcash, left);
  if (eng::GuiText* t = Earnedcash.Get()) t->text = std::to_string(left);
  // Menu_Orlek draws the cash from this string, not from the stored key, so it has to be refreshed
  // as well.
  Menu_Orlek::coinsformenu = std::to_string(left);
  eng::Prefs::SetString(*row->key, Unlocked(eng::Prefs::GetString(*row->key, ""), Upgradenumber));
  Helmetchange* rider = Rider();
  // The equipped number changes before the rider's Change method runs, as that call carries no
  // item number.
  switch (row->category) {
    case Category::Bike:
      countbike = Upgradenumber;
      biketexturechange::isbikeclicked = true;
      break;
    case Category::Helmet:
      counthelmet = Upgradenumber;
      if (rider) rider->Changehelmettexture();
      break;
    case Category::Jersey:
      countjersey = Upgradenumber;
      if (rider) rider->Changejersytexture();
      break;
    case Category::Pack:
      countpack = Upgradenumber;
      if (rider) rider->Changepacktexture();
      break;
    case Category::Trouser:
      countpaint = Upgradenumber;
      if (rider) rider->Changepainttexture();
      break;
  }
  SetCost("");
  SetBuyTexture("Available");
  // Must follow the SetString above, because the new item's alpha is worked out from the stored
  // string.
  Checklocks();
  checkstatusnumber = 0;
}
