#pragma once
// The classic menu's state and shop: resets the classic level statics, stores the classic keys'
// defaults, shows the cash, dims locked level tiles and shop items, and answers each tap on a
// level tile, a shop item or the Buy button. Its statics are the classic selection that the
// riding scenes and the outfit and bike textures read.
#include <array>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/gui_element.h"
#include "game/classic/menus/ClassicTap.h"
#include "game/core/ClassicMenuSession.h"

class Menu : public eng::MonoBehaviour {
  ENG_COMPONENT(Menu)
 public:
  // Viewed items.
  static inline int& bikenumber = ClassicMenuSession::bikenumber;
  static inline int helmetcount = 1;
  static inline int jerseycount = 1;
  static inline int packcount = 1;
  static inline int paintcount = 1;
  // Selected level, 1-based.
  static inline int& Levelnumber = ClassicMenuSession::Levelnumber;
  // Equipped items.
  static inline int& countbike = ClassicMenuSession::countbike;
  static inline int counthelmet = 1;
  static inline int countjersey = 1;
  static inline int countpack = 1;
  static inline int countpaint = 1;
  static inline bool& Isdialymode = ClassicMenuSession::Isdialymode;

  eng::Handle<eng::GuiText> Cost;
  eng::Handle<eng::GuiText> Earnedcash;
  eng::Handle<eng::GuiTexture> Buy;
  static constexpr std::array<int, 9> helmetcost{500, 200, 400, 600, 1000, 1200, 1500, 2200, 2800};
  static constexpr std::array<int, 9> trousercost{500, 300, 500, 800, 1200, 1500, 1800, 3000, 4000};
  static constexpr std::array<int, 9> jacketcost{500, 300, 500, 800, 1200, 1500, 1800, 3000, 4000};
  static constexpr std::array<int, 9> bikecost{500, 15000, 25000, 40000, 50000, 100000, 120000, 180000, 200000};
  static constexpr std::array<int, 9> packcost{1000, 15600, 26000, 41600, 53000, 104000, 124000, 186000, 208000};
  std::string Upgradename;
  bool ispurchased = false;
  int checkstatusnumber = 0;
  int costupgrade = 0;

  void Start() override;
  void Update() override;

  void Checkgameenums();
  void Checklocks();
  void clickcontrol(const eng::Vector2& pos);
  void Checkstatus(int Upgradenumber, int upgradecost, const std::string& nameofupgrade);

  // Whether item k (1-based) of a stored unlock string is owned ('1'), and whether it shows open
  // (anything but '0'); a character the string lacks is locked.
  static bool Owned(const std::string& unlocks, int k);
  static bool ShownOpen(const std::string& unlocks, int k);
  // The string with character k−1 set to '1', padded with '0' to nine characters first.
  static std::string Unlocked(std::string unlocks, int k);
  // How many level tiles are open for a stored "LevelsUnlocked" (at least tile 1).
  static int OpenTiles(int levelsUnlocked);

 private:
  void SetBuyTexture(const char* path);
  void SetCost(const std::string& text);
  void BikePick();
  classicmenus::NamedTextures textures_;
};
