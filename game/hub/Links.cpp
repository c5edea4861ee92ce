// The hub's links and messages: the publisher's store page, the privacy and terms pages, toasts.
#include "engine/core/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/toast.h"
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

// OpenURL refuses (and logs) an address that breaks its rules.
void AdManager::OpenLink(const std::string& url) { eng::OpenURL(url); }

void AdManager::ShowToast(const std::string& msg) { eng::Toast::Show(msg); }
