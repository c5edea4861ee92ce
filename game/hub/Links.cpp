// The hub's links and messages: the publisher's store page, the privacy and terms pages, toasts.
#include "engine/core/log.h"
#include "game/hub/AdManager.h"
#include "game/hub/RemoteText.h"

void AdManager::ShowMoreGames() { OpenLink("https://play.example.invalid/store/apps/developer?id=Veltrano+Games"); }

void AdManager::Privacypolicybuttonfunction() {
  eng::Log::Info("privacypolicy button click url=" + remote::ForLog(Privacypolicyurl));
  OpenLink(Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
  eng::Log::Info("Termsofservice button click url=" + remote::ForLog(Termofserviceurl));
  OpenLink(Termofserviceurl);
}

void AdManager::OpenLink(const std::string& url) {
  if (!remote::IsOpenableUrl(url)) {
    eng::Log::Error("not opening \"" + remote::ForLog(url) + "\": no address to open");
    return;
  }
  eng::Log::Info("open " + remote::ForLog(url));
}

void AdManager::ShowToast(const std::string& msg) { eng::Log::Info("toast: " + remote::ForLog(msg)); }
