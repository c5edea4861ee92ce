// The hub's outward actions: sharing the game's link, following the publisher's social pages
// (paid 2 s later as a sharing reward), the store's developer page, the privacy and terms pages,
// toasts, and opening the social panel and the more-games list.
#include <cctype>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/io/url.h"
#include "engine/platform/open_url.h"
#include "engine/platform/platform_bridge.h"
#include "engine/platform/toast.h"
#include "game/hub/AdManager.h"
#include "game/hub/MoreGamesHandler.h"
#include "game/hub/RemoteText.h"
#include "game/hub/SocialBtnsController.h"
#include "game/hub/WebViewController.h"

using eng::Log;

// The platform side does the sharing, and the reward is scheduled without waiting for its outcome.
// With 0 coins, as the like page passes, the link is shared and no payment is started.
void AdManager::FacebookShare(int rewardCoins) {
  eng::PlatformBridge::Call("FBShare", {ShareUrl});
  if (rewardCoins > 0) StartCoroutine(AddCoinsWithDelay(2, rewardCoins, RewardDescType::Sharing));
}

void AdManager::ShareIT() {
  // The reward kind crosses the bridge as the decimal text of its enum number, so reordering
  // RewardDescType would change what the platform side receives. No coins are paid here.
  eng::PlatformBridge::Call("shareIt", {std::to_string(static_cast<int>(RewardDescType::Sharing))});
}

namespace {
// Common body of the four follow actions, which differ only in the link and the preference key. A
// reward of 0 or less starts no payment.
void Follow(AdManager& hub, const std::string& link, const char* key, int rewardCoins) {
  // The key is stored and the reward paid whether or not the page opens.
  hub.OpenLink(link);
  eng::Prefs::SetString(key, "true");
  if (rewardCoins > 0) hub.StartCoroutine(hub.AddCoinsWithDelay(2, rewardCoins, AdManager::RewardDescType::Sharing));
}
}  // namespace

// Each page has its own key, so the four actions are recorded separately. The key texts are stored
// on the device; renaming one would lose the record of earlier use.
void AdManager::FBLike(int rewardCoins) { Follow(*this, FacebookPageLink, "FacebookUsed", rewardCoins); }
void AdManager::YoutubeSubscribe(int rewardCoins) { Follow(*this, YoutubeChannelLink, "YoutubeUsed", rewardCoins); }
void AdManager::TwitterFollow(int rewardCoins) { Follow(*this, TwitterPageLink, "TwitterUsed", rewardCoins); }
void AdManager::InstagramFollow(int rewardCoins) { Follow(*this, InstagramPageLink, "InstagramUsed", rewardCoins); }

void AdManager::ShowSocialBtns() {
  // The panel is optional: in a scene without one the request is logged and dropped.
  if (SocialBtnsController* panel = SocialBtnsController::instance.Get())
    panel->Open();
  else
    Log::Info("ShowSocialBtns: no social panel; skipped");
}

void AdManager::HideSocialBtns() {
  if (SocialBtnsController* panel = SocialBtnsController::instance.Get()) panel->Close();
}

void AdManager::ShowLCMoreGames() {
  if (MoreGamesHandler* list = MoreGamesHandler::instance.Get())
    list->Open();
  else
    Log::Info("ShowLCMoreGames: no more-games list; skipped");
}

void AdManager::HideLCMoreGames() {
  if (MoreGamesHandler* list = MoreGamesHandler::instance.Get()) list->Close();
}

// Takes the scheme, host and port of the store's base address, replaces its path with the
// developer page and adds PublisherAccount as an encoded id. The result is empty if the base
// address does not parse, which ShowMoreGames checks before opening anything.
std::string AdManager::DeveloperPageUrl() const {
  auto store = eng::ParseHttpUrl(eng::Application::storeBaseUrl());
  if (!store) return "";
  std::string id;
  // The unsigned type matters: std::isalnum is undefined for negative values other than EOF, and
  // the shift further down must give an index from 0 to 15.
  for (unsigned char c : PublisherAccount) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      id += static_cast<char>(c);
    } else if (c == ' ') {
      id += '+';
    } else {
      static const char* hex = "0123456789ABCDEF";
      // Any other byte becomes a percent sign and two hex digits, high half first. For '&', 0x26,
      // c >> 4 is 2 and c & 15 is 6, giving "%26", so "A&B c" becomes "A%26B+c". A multi-byte
      // character is escaped byte by byte.
      id += '%';
      id += hex[c >> 4];
      id += hex[c & 15];
    }
  }
  // A port of 0 means that none is written, and the colon is left out with it.
  return store->scheme + "://" + store->host + (store->port ? ":" + std::to_string(store->port) : "") +
         "/store/apps/developer?id=" + id;
}

void AdManager::ShowMoreGames() {
  const std::string url = DeveloperPageUrl();
  if (url.empty()) {
    Log::Warning("ShowMoreGames: the store's page address is not an http(s) address; nothing opened");
    return;
  }
  OpenLink(url);
}

void AdManager::Privacypolicybuttonfunction() {
  // ForLog shapes the address for the log line only; OpenLink receives it unchanged.
  Log::Info("privacypolicy button click url=" + remote::ForLog(Privacypolicyurl));
  OpenLink(Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
  Log::Info("Termsofservice button click url=" + remote::ForLog(Termofserviceurl));
  OpenLink(Termofserviceurl);
}

// OpenURL refuses (and logs) an address that breaks its rules.
void AdManager::OpenLink(const std::string& url) { eng::OpenURL(url); }

void AdManager::ShowToast(const std::string& msg) {
  // The bridge is preferred when there is one; otherwise the engine's own toast shows the message,
  // so callers need not check for a bridge.
  if (WebViewController* bridge = WebViewController::instance.Get())
    bridge->ShowToastMsg(msg);
  else
    eng::Toast::Show(msg);
}
