#pragma once
// A banner button for one app of the served more-games list: it shows that app's image and opens
// its store link when clicked. It sets itself up every time it is enabled and hides itself while
// more games are off or the lists are empty. While its image has not arrived yet it stays on its
// page undrawn and unclickable, and shows itself on the first frame the image is there.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

class Internaladvertisement : public eng::MonoBehaviour {
  ENG_COMPONENT(Internaladvertisement)
 public:
  enum class Games { Game1 = 0, Game2, Game3, Game4, Game5 };
  static constexpr int kLinkCount = 5;

  eng::Handle<eng::Image> Gameimage;
  Games Advertisementgames = Games::Game1;
  std::vector<std::string> Gamenavigationlinks = DefaultLinks();  // always kLinkCount entries
  int Gameindexvalue = 0;

  void OnEnable() override;
  void Update() override;
  void Advertisementgamesbuttonclicked();

  // The store pages of five promoted apps, opened until the served list replaces them.
  static std::vector<std::string> DefaultLinks();

 private:
  void Hide();
  bool ImageArrived(const class AdManager& hub) const;
  void SetShown(bool shown);  // draws and answers clicks, or neither
  void Show(const class AdManager& hub);
  bool clickAdded_ = false;  // one click action for the banner's lifetime, however often enabled
  bool waiting_ = false;     // set up but for its image
};

namespace eng {
ENG_ENUM_NAMES(::Internaladvertisement::Games, Game1, Game2, Game3, Game4, Game5)
}  // namespace eng
