/*
 * Offers one social network at a time, rotating through those not yet used. The position is kept
 * in Prefs under kIndexKey, so the rotation continues across openings and runs. Opening the panel
 * leads to Refresh, which updates the coin labels and calls GetBtnDisplay; each click passes its
 * reward to the hub and calls GetBtnDisplay again.
 */
#include "game/hub/SocialBtnsController.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "game/hub/AdManager.h"

using eng::Log;
using eng::Prefs;

ENG_CLASS(SocialBtnsController, eng::MonoBehaviour)
ENG_FIELD(FacebookBtn)
ENG_FIELD(YoutubeBtn)
ENG_FIELD(TwitterBtn)
ENG_FIELD(InstagramBtn)
ENG_FIELD(FBCoinsTxt)
ENG_FIELD(YoutubeCoinsTxt)
ENG_FIELD(TwitterCoinsTxt)
ENG_FIELD(InstagramCoinsTxt)
ENG_FIELD(FBRewardCoins)
ENG_FIELD(YoutubeRewardCoins)
ENG_FIELD(TwitterRewardCoins)
ENG_FIELD(InstagramRewardCoins)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_METHOD(FacebookBtnClick)
ENG_METHOD(YoutubeBtnClick)
ENG_METHOD(TwitterBtnClick)
ENG_METHOD(InstagramBtnClick)
ENG_END()

// The panel is active in the scene so that this runs at start-up; it hides itself until opened.
void SocialBtnsController::Awake() {
  instance = eng::Handle<SocialBtnsController>(this);
  gameObject()->SetActive(false);
}

void SocialBtnsController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

// Refresh moves the stored rotation on, so it is skipped while this object's own active flag is
// off.
void SocialBtnsController::OnEnable() {
  if (gameObject()->activeSelf()) Refresh();
}

void SocialBtnsController::Open() {
  // Showing the panel refreshes it (OnEnable); an open panel is refreshed here.
  if (gameObject()->activeSelf())
    Refresh();
  else
    gameObject()->SetActive(true);
}

void SocialBtnsController::Close() { gameObject()->SetActive(false); }

void SocialBtnsController::Refresh() {
  const eng::Handle<eng::Text>* labels[4] = {&FBCoinsTxt, &YoutubeCoinsTxt, &TwitterCoinsTxt, &InstagramCoinsTxt};
  const int rewards[4] = {FBRewardCoins, YoutubeRewardCoins, TwitterRewardCoins, InstagramRewardCoins};
  for (int i = 0; i < 4; ++i)
    if (eng::Text* t = labels[i]->Get()) t->text = std::to_string(rewards[i]);
  BtnType = Prefs::GetInt(kIndexKey, 0);
  hideAllBtns();
  GetBtnDisplay();
}

// Yields null for an index outside 0 to 3 as well as for an empty handle, so callers need a single
// test.
eng::GameObject* SocialBtnsController::Button(int index) const {
  const eng::Handle<eng::GameObject>* buttons[4] = {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn};
  return index >= 0 && index < 4 ? buttons[index]->Get() : nullptr;
}

void SocialBtnsController::hideAllBtns() {
  for (int i = 0; i < 4; ++i)
    if (eng::GameObject* b = Button(i)) b->SetActive(false);
}

// Any stored value other than "false" counts as used. The index isn't checked here, so callers
// must keep it within 0 to 3.
bool SocialBtnsController::IsUsed(int index) {
  const char* key = kUsedKeys[index];
  return Prefs::HasKey(key) && Prefs::GetString(key, "false") != "false";
}

// Shows the next unused network and stores the position after it. With 1 stored, network 1 used
// and 2 unused, the first step stores 2, the second shows button 2 and stores 3, and the next call
// starts from 3.
void SocialBtnsController::GetBtnDisplay() {
  hideAllBtns();
  IsFoundPossibility = false;
  // With every network used, all buttons stay hidden and IsFoundPossibility stays false.
  if (IsUsed(0) && IsUsed(1) && IsUsed(2) && IsUsed(3)) return;
  // One network is unused, so at most four steps find it.
  for (int step = 0; step < 4; ++step) {
    BtnType = Prefs::GetInt(kIndexKey, 0);
    if (BtnType < 0 || BtnType > 3) BtnType = 0;  // past the last network (or a stored value no run wrote)
    if (!IsUsed(BtnType)) {
      if (eng::GameObject* b = Button(BtnType)) b->SetActive(true);
      IsFoundPossibility = true;
      // Showing network 3 stores 4, which the range test above turns into 0 on the next call.
      Prefs::SetInt(kIndexKey, BtnType + 1);
      return;
    }
    Prefs::SetInt(kIndexKey, BtnType + 1 > 3 ? 0 : BtnType + 1);
  }
}

namespace {
AdManager* Hub(const char* click) {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) Log::Info(std::string(click) + ": no services hub; skipped");
  return hub;
}
}  // namespace

void SocialBtnsController::FacebookBtnClick() {
  // The reward amount goes to the hub; without a hub the click is only logged, yet the display
  // still moves on to the next unused network.
  if (AdManager* hub = Hub("FacebookBtnClick")) hub->FBLike(FBRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager* hub = Hub("YoutubeBtnClick")) hub->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::TwitterBtnClick() {
  if (AdManager* hub = Hub("TwitterBtnClick")) hub->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}
void SocialBtnsController::InstagramBtnClick() {
  if (AdManager* hub = Hub("InstagramBtnClick")) hub->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}
