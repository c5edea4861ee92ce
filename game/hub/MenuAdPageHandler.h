#pragma once
// The menu-ad page under the hub's canvas: one downloaded promotional image full-page, shown
// after the hub's menuAdDelay; a tap opens its link, the close button (grown in late) closes it,
// and each closing moves the hub on to the next downloaded image.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

class MenuAdPageHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(MenuAdPageHandler)
 public:
  eng::Handle<eng::Image> MenuAdImg;
  eng::Handle<eng::RawImage> MenuAdImgNew;
  eng::Handle<eng::GameObject> CloseBtn;
  static inline eng::Handle<MenuAdPageHandler> instance;
  int OpenedMenuAdIndex = 0;

  static constexpr float kFadeSeconds = 1;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Open();
  void showMenuAd();
  void Close();
  void MenuAdClick();

 private:
  float fadeLeft_ = 0;  // unscaled seconds of the image's fade-in still to run
};
