/*
 * Announces a coin reward and offers one more rewarded video. Awake registers the component in the
 * static instance handle and hides the object; IAPCallbacksHandler::AddCoins later finds it
 * through that handle and calls Open, which activates the object, fills the texts and starts the
 * tweens. WatchVideoClick gives the hub a callback that pays through AddCoins with
 * WatchVideoAgain, a kind for which AddCoins does not open this pop-up again.
 */
#include "game/hub/CoinsClaimPopHandler.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/hub/IAPCallbacksHandler.h"

ENG_CLASS(CoinsClaimPopHandler, eng::MonoBehaviour)
ENG_FIELD(PopUp)
ENG_FIELD(CloseBtn)
ENG_FIELD(Desc)
ENG_FIELD(RewardDesc)
ENG_METHOD(Close)
ENG_METHOD(WatchVideoClick)
ENG_END()

// The pop-up's object is active in the scene so that this runs at start-up; it hides itself.
void CoinsClaimPopHandler::Awake() {
  instance = eng::Handle<CoinsClaimPopHandler>(this);
  gameObject()->SetActive(false);
}

void CoinsClaimPopHandler::OnDestroy() {
  // Only the registered component clears the handle, so destroying another copy leaves the current
  // registration in place.
  if (instance.Get() == this) instance = nullptr;
}

const char* CoinsClaimPopHandler::DescText(AdManager::RewardDescType type) {
  switch (type) {
    case AdManager::RewardDescType::WelcomeGift:
      return nullptr;
    case AdManager::RewardDescType::WatchVideo:
      return "Thank you for Watching!";
    case AdManager::RewardDescType::Sharing:
      return "Thank you for Sharing!";
    case AdManager::RewardDescType::Rating:
      return "Thank you for Rating!";
    case AdManager::RewardDescType::Notification:
    case AdManager::RewardDescType::Other:
      return "";
  }
  return "";
}

void CoinsClaimPopHandler::Open(int Coins, AdManager::RewardDescType rewardType) {
  gameObject()->SetActive(true);
  if (const char* text = DescText(rewardType); text && Desc) Desc->text = text;
  if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
  if (eng::GameObject* panel = PopUp.Get()) {
    // The panel returns to its resting place first: MoveFrom starts at y 1000 and ends where the
    // panel stands, so a position left by an interrupted tween would become the new end point.
    panel->transform()->SetLocalPosition(eng::Vector3());
    eng::Tween::MoveFrom(panel, eng::Args{{"y", 1000}, {"time", 0.4}, {"islocal", true}, {"easetype", "spring"}});
  }
  if (eng::GameObject* close = CloseBtn.Get()) {
    // The old scale tween is stopped and full size restored for the same reason. With a delay of
    // 2.5 s and 0.5 s of growth, the button is fully grown about 3 s after opening.
    eng::Tween::Stop(close);
    close->transform()->SetLocalScale(eng::Vector3(1, 1, 1));
    eng::Tween::ScaleFrom(close, eng::Args{{"x", 0}, {"y", 0}, {"time", 0.5}, {"delay", 2.5}, {"easetype", "spring"}});
  }
}

void CoinsClaimPopHandler::Close() { gameObject()->SetActive(false); }

void CoinsClaimPopHandler::WatchVideoClick() {
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  // The pop-up may be destroyed while the video plays, so the callback keeps a handle and resolves
  // it at the end. The coins are paid even if the pop-up is gone by then.
  eng::Handle<CoinsClaimPopHandler> self(this);
  hub->ShowRewardVideoWithCallback(self, [self](bool rewarded) {
    AdManager* h = AdManager::instance.Get();
    if (!rewarded || !h) return;
    const int coins = h->RewardToWatchAnotherVideo;
    IAPCallbacksHandler::AddCoins(coins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::WatchVideoAgain);
    h->ShowToast(std::to_string(coins) + " coins added successfully");
    if (CoinsClaimPopHandler* popup = self.Get()) popup->Close();
    h->ShowToast(std::to_string(coins) + " Coins added successfully");
  });
}
