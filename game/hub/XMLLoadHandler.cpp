/*
 * Runs two independent downloads at start-up, one for the common settings and one for the menu-ad
 * file, and copies what was read into AdManager and AllAdsHandler. Each loader awaits
 * FetchDocument, keeps the root node, has the remote reader turn it into a plain record, and
 * passes that record to an Apply method. The menu-ad record then starts the image downloads, whose
 * results land in lists on the hub. The main menu can be opened from either path, depending on the
 * first entry of MenuAdInPages.
 */
#include "game/hub/XMLLoadHandler.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/hub/AdManager.h"
#include "game/hub/AllAdsHandler.h"
#include "game/hub/MenuAdPageHandler.h"
#include "game/hub/MoreGamesHandler.h"
#include "game/hub/RemoteImage.h"
#include "game/hub/RemoteText.h"
#include "game/hub/WebViewController.h"

using eng::Log;

ENG_CLASS(XMLLoadHandler, eng::MonoBehaviour)
ENG_FIELD(timeout)
ENG_END()

void XMLLoadHandler::Awake() { Instance = eng::Handle<XMLLoadHandler>(this); }

void XMLLoadHandler::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void XMLLoadHandler::Start() {
  IsXmlDataLoaded = false;
  // Neither loader waits for the other, so the two files can be applied in either order and no
  // step may count on the other file being there.
  StartCoroutine(LoadAllCommonXML());
  StartCoroutine(LoadMenuAdXML());
}

// The results go out through references into the awaiting loader's frame, so a caller must await
// this to the end and keep both variables alive. The url is taken by value because it has to
// outlive the suspension. Setting ok to false first lets each early exit report failure.
eng::Coroutine XMLLoadHandler::FetchDocument(std::string url, eng::XmlDocument& out, bool& ok) {
  ok = false;
  AdManager* hub = AdManager::instance.Get();
  if (!hub || !hub->isWifi_OR_Data_Availble()) {
    Log::Info("No Internet Connection to get XML data");
    co_return;
  }
  if (url.empty()) {
    Log::Error("---------- error DoSomething: no configuration host (--config-host or configHost in app.json)");
    co_return;
  }
  auto request = remote::FetchText(url, timeout);
  co_await request;
  if (!request->error().empty()) {
    Log::Error("---------- error DoSomething " + remote::ForLog(request->error()));
    co_return;
  }
  out = eng::XmlDocument::Parse(request->text());
  // Here ok means that text arrived, not that it held anything: an empty document is logged and
  // still handed on to the readers.
  if (out.IsEmpty()) Log::Error("----------------Error loading :\n" + remote::ForLog(url));
  ok = true;
}

eng::Coroutine XMLLoadHandler::LoadAllCommonXML() {
  AdManager* hub = AdManager::instance.Get();
  eng::XmlDocument doc;
  bool ok = false;
  // Named first: a temporary inside the co_await expression is destroyed twice by GCC 12.
  std::string url = hub ? hub->AllCommonUrl : "";
  co_await FetchDocument(url, doc, ok);
  if (!ok) co_return;
  MainNode = doc.Root();
  ReadAllCommonXmlData();
}

eng::Coroutine XMLLoadHandler::LoadMenuAdXML() {
  AdManager* hub = AdManager::instance.Get();
  eng::XmlDocument doc;
  bool ok = false;
  // Named first: a temporary inside the co_await expression is destroyed twice by GCC 12.
  std::string url = hub ? hub->MenuAdUrl : "";
  co_await FetchDocument(url, doc, ok);
  if (!ok) co_return;
  MainMenuAdNode = doc.Root();
  ReadMenuAdXmlData();
}

namespace {
void LogNotes(const char* file, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) Log::Warning(std::string(file) + ": " + note);
}
}  // namespace

void XMLLoadHandler::ReadAllCommonXmlData() {
  remote::CommonFile file = remote::ReadCommonFile(MainNode);
  LogNotes("allcomman.xml", file.notes);
  ApplyCommon(file);
}

void XMLLoadHandler::ReadMenuAdXmlData() {
  AdManager* hub = AdManager::instance.Get();
  // The reader needs the hub's screen orientation to read the file, so without a hub the file is
  // dropped.
  if (!hub) return;
  remote::MenuAdFile file = remote::ReadMenuAdFile(MainMenuAdNode, eng::Application::identifier(),
                                                   hub->Game_Resolution == AdManager::GameResolution::Portrait);
  LogNotes("menu-ad file", file.notes);
  ApplyMenuAd(file);
}

void XMLLoadHandler::ApplyCommon(const remote::CommonFile& f) {
  AdManager* hub = AdManager::instance.Get();
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  if (!hub) return;
  // Copies a value only when the file supplied one. If RateCoins is absent, for example, the hub
  // keeps the RateCoins it already had.
  auto set = [](auto& field, const auto& value) {
    if (value) field = *value;
  };
  set(hub->RatingPopInLevels, f.RatingPopInLevels);
  set(hub->SharingPopInLevels, f.SharingPopInLevels);
  set(hub->Watchvideoupgradelevelcomplete, f.Watchvideoupgradelevelcomplete);
  set(hub->RateCoins, f.RateCoins);
  set(hub->ShareCoins, f.ShareCoins);
  if (ads) {
    set(ads->IsFBAdsOn, f.IsFBAdsOn);
    set(ads->FBInterstitialID, f.FBInterstitialID);
    set(ads->FBRewardedID, f.FBRewardedID);
    if (f.FBInterstitialID)
      Log::Info("network 4 placements " + remote::LastFour(*f.FBInterstitialID) + ", " +
                remote::LastFour(f.FBRewardedID.value_or("")));
  }
  set(hub->RotationAdsList, f.RotationAdsList);
  set(hub->RotationVideoAdsList, f.RotationVideoAdsList);
  set(hub->RateDesc, f.RateDesc);
  set(hub->ShareDesc, f.ShareDesc);
  set(hub->LcAdDelay, f.LcAdDelay);
  set(hub->LfAdDelay, f.LfAdDelay);
  set(hub->PreLfAdDelay, f.PreLfAdDelay);
  set(hub->LsAdDelay, f.LsAdDelay);
  set(hub->AdDelay, f.AdDelay);
  if (f.AdStartdelay) {
    hub->AdStartdelay = *f.AdStartdelay;
    // Must follow the AdDelay copy above. With an AdDelay of 30 the last-shown time becomes -30,
    // so at time 0 a full delay already counts as elapsed and AdStartdelay is left to govern the
    // first ad.
    hub->LastAdShownTime = static_cast<float>(-hub->AdDelay);
  }
  set(hub->ShareUrl, f.ShareUrl);
  // The shorter list sets the limit: surplus file entries are ignored, and hub entries beyond the
  // file's end keep their values. The same holds for MenuAdInPages below.
  if (f.AdInPages)
    for (size_t i = 0; i < f.AdInPages->size() && i < hub->AdInPages.size(); ++i) hub->AdInPages[i] = (*f.AdInPages)[i];
  if (f.MenuAdInPages) {
    for (size_t i = 0; i < f.MenuAdInPages->size() && i < hub->MenuAdInPages.size(); ++i)
      hub->MenuAdInPages[i] = (*f.MenuAdInPages)[i];
    // Rule A: the main menu shows no menu-ad page, so there is nothing to wait for.
    if (hub->WelcomeAccepted() && hub->MenuAdInPages[0] == 0) {
      Log::Info("xml load handler call menuscene medu ad disabled case");
      hub->StartCoroutine(hub->OpenMenuScene(0, true));
    }
  }
  set(hub->AdsStartFromSession, f.AdsStartFromSession);
  set(hub->IsMoreGamesOn, f.IsMoreGamesOn);
  set(hub->IsMenuAdOnlyOnce, f.IsMenuAdOnlyOnce);
  if (f.adInRead) hub->SetInitialAdIndex(true);
  set(hub->DailyRewardStartFromSessionCount, f.DailyRewardStartFromSessionCount);
  set(hub->PlayServicesStartFrom, f.PlayServicesStartFrom);
  // A reading that stopped midway still leaves the values it reached in the hub, but the flag
  // stays false.
  if (f.complete) IsXmlDataLoaded = true;
}

void XMLLoadHandler::ApplyMenuAd(const remote::MenuAdFile& f) {
  AdManager* hub = AdManager::instance.Get();
  // A reading that did not start changes nothing. Past this point the menu-ad lists are replaced
  // outright and the old textures dropped, even when the file stopped early.
  if (!hub || !f.started) return;
  hub->MenuAdImgLink = f.MenuAdImgLink;
  hub->MenuAdLinkTo = f.MenuAdLinkTo;
  hub->MenuAdTextures.clear();
  if (f.MgLink) hub->MgLink = *f.MgLink;
  if (f.ExitLink) hub->ExitLink = *f.ExitLink;
  if (f.MgImgLinkList) {
    MoreGamesNode = MainMenuAdNode.Child("moregames");
    hub->MgImgLinkList = *f.MgImgLinkList;
    hub->MgLinkToList = *f.MgLinkToList;
    // One null slot per link keeps the link and image lists aligned by index, and DownloadImg
    // checks its index against this size, so the slots must exist before the chain starts at 0.
    hub->MgImgList.assign(hub->MgImgLinkList.size(), nullptr);
    StartCoroutine(DownloadImg(hub->MgImgLinkList[0], 0));
  }
  // An incomplete reading may already have started the more-games images above, but it loads no
  // dummy views and no menu-ad images.
  if (!f.complete) return;
  if (WebViewController* bridge = WebViewController::instance.Get()) bridge->LoadDummyUrls();
  // Sized before the download starts, because LoadMenuAd gives up when its index lies outside this
  // list.
  hub->MenuAdTextures.assign(hub->MenuAdImgLink.size(), nullptr);
  if (hub->MenuAdImgLink.empty()) return;
  if (!hub->MenuAdImgLink[0].empty()) StartCoroutine(LoadMenuAd(0));
}

bool XMLLoadHandler::IsFoundInList(const std::string& Url) const {
  AdManager* hub = AdManager::instance.Get();
  return remote::IsFoundInList(Url, eng::Application::identifier(),
                               hub ? hub->MenuAdLinkTo : std::vector<std::string>{});
}

// Image 0 goes first and the others wait for it. With three links, 0 is fetched alone, then 1 and
// 2 are started together; if 0 fails, neither of them is requested.
eng::Coroutine XMLLoadHandler::LoadMenuAd(int Index) {
  Log::Info("LoadMenuAd " + std::to_string(Index));
  AdManager* hub = AdManager::instance.Get();
  if (!hub || Index < 0 || Index >= static_cast<int>(hub->MenuAdImgLink.size())) co_return;
  auto request = remote::FetchImage(hub->MenuAdImgLink[Index], timeout);
  co_await request;
  // The hub may have gone or its lists may have been resized during the wait, so the handle is
  // fetched and the index checked again before anything is stored.
  hub = AdManager::instance.Get();
  if (!hub || Index >= static_cast<int>(hub->MenuAdTextures.size())) co_return;
  std::string error;
  std::shared_ptr<eng::Texture2D> texture = remote::TextureOf(*request, error);
  if (!texture) {
    Log::Error("menuAd not loaded=" + remote::ForLog(error));
    co_return;
  }
  hub->MenuAdTextures[Index] = texture;
  // The page image, the current index and the remaining downloads hang on image 0 alone; later
  // images just fill their slot.
  if (Index != 0) co_return;
  if (MenuAdPageHandler* page = MenuAdPageHandler::instance.Get())
    if (eng::RawImage* raw = page->MenuAdImgNew.Get()) raw->texture = texture;
  hub->SetCurrentMenuAdIndex();
  // Rule C: the first image is there, so the main menu's menu-ad page has something to show.
  if (hub->WelcomeAccepted() && hub->MenuAdInPages[0] == 1) hub->StartCoroutine(hub->OpenMenuScene(0, true));
  for (int i = 1; i < static_cast<int>(hub->MenuAdImgLink.size()); ++i) StartCoroutine(LoadMenuAd(i));
}

// Finds another slot that has the same link and a loaded image, or returns -1. For links a, b, a,
// index 2 yields 0 once slot 0 is filled, while index 0 yields -1 as slot 2 is still null.
int XMLLoadHandler::IsFoundMGLink(int Index) const {
  AdManager* hub = AdManager::instance.Get();
  if (!hub || Index < 0 || Index >= static_cast<int>(hub->MgImgLinkList.size())) return -1;
  for (int i = 0; i < static_cast<int>(hub->MgImgLinkList.size()) && i < static_cast<int>(hub->MgImgList.size()); ++i)
    if (i != Index && hub->MgImgList[i] && hub->MgImgLinkList[i] == hub->MgImgLinkList[Index]) return i;
  return -1;
}

// Fills one slot and then starts the next, so the more-games images load one after another. A
// repeated link shares the sprite already made instead of being fetched again.
eng::Coroutine XMLLoadHandler::DownloadImg(std::string url, int Index) {
  NextMGIndex = Index + 1;
  AdManager* hub = AdManager::instance.Get();
  if (!hub || Index >= static_cast<int>(hub->MgImgList.size())) co_return;
  bool goOn = true;
  if (int same = IsFoundMGLink(Index); same >= 0) {
    hub->MgImgList[Index] = hub->MgImgList[same];
  } else {
    auto request = remote::FetchImage(url, timeout);
    co_await request;
    hub = AdManager::instance.Get();
    if (!hub || Index >= static_cast<int>(hub->MgImgList.size())) co_return;
    std::string error;
    if (std::shared_ptr<eng::Texture2D> texture = remote::TextureOf(*request, error)) {
      hub->MgImgList[Index] = eng::Sprite::Create(
          texture, eng::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
          eng::Vector2(0, 0));
    } else {
      Log::Error("XMLLoadHandler DownloadImg error 1111=" + remote::ForLog(error));
      // A failure ends the chain. With three slots, a failure at index 1 leaves NextMGIndex at 2
      // and no list is built; at index 2 it is 3, so the list is built with that slot still null.
      goOn = false;
    }
  }
  if (goOn && NextMGIndex < static_cast<int>(hub->MgLinkToList.size()))
    StartCoroutine(DownloadImg(hub->MgImgLinkList[NextMGIndex], NextMGIndex));
  // NextMGIndex is shared by the whole chain, so more than one call may find it at the end; the
  // flag keeps the list from being built twice.
  if (!mgListCreated_ && NextMGIndex >= static_cast<int>(hub->MgImgList.size())) {
    mgListCreated_ = true;
    Log::Info("more-games images ready: " + std::to_string(hub->MgImgList.size()));
    if (MoreGamesHandler* list = MoreGamesHandler::instance.Get())
      list->CreateMGList(static_cast<int>(hub->MgImgList.size()));
  }
}
