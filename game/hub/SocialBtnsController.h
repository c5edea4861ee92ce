#pragma once
// The social panel: one follow or like button at a time, rotating through the four networks the
// player has not used yet ("ScocialBtnType" keeps the next index to try).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

class SocialBtnsController : public eng::MonoBehaviour {
  ENG_COMPONENT(SocialBtnsController)
 public:
  eng::Handle<eng::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  eng::Handle<eng::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
  static inline eng::Handle<SocialBtnsController> instance;
  int BtnType = 0;
  int currentBtn = 0;
  bool IsFoundPossibility = false;

  // The "used" key of each network, by button index.
  static constexpr const char* kUsedKeys[4] = {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};
  static constexpr const char* kIndexKey = "ScocialBtnType";

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();
  void hideAllBtns();
  // Shows the first network not used yet at or after the stored index, cyclically.
  void GetBtnDisplay();

  static bool IsUsed(int index);

 private:
  void Refresh();
  eng::GameObject* Button(int index) const;
};
