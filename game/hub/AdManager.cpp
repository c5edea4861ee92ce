/*
 * Brings the game from the start scene to the menu. Awake resets the run's state and builds the
 * configuration addresses; Start counts the session and calls LoadFirstScene, which either hands
 * over to the welcome page or starts the OpenMenuScene coroutine. IsMenuLoaded, set there, keeps
 * later calls from loading the menu again, and OnSceneLoaded hides the loading object once the
 * menu is in.
 */
#include "game/hub/AdManager.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/http.h"
#include "engine/io/prefs.h"
#include "engine/platform/video.h"
#include "engine/ui/graphic.h"
#include "game/hub/ConfigHost.h"
#include "game/hub/MenuAdPageHandler.h"
#include "game/hub/WelcomePageHandler.h"
#include "game/hub/XMLLoadHandler.h"

using eng::Log;

ENG_CLASS(AdManager, eng::MonoBehaviour)
ENG_ORDER(-50)
ENG_FIELD(Loading)
ENG_FIELD(Game_Category)
ENG_FIELD(Game_Resolution)
ENG_FIELD(menuAdDelay)
ENG_FIELD(ShareUrl)
ENG_FIELD(Privacypolicyurl)
ENG_FIELD(Termofserviceurl)
ENG_FIELD(FacebookPageLink)
ENG_FIELD(YoutubeChannelLink)
ENG_FIELD(TwitterPageLink)
ENG_FIELD(InstagramPageLink)
ENG_FIELD(PublisherAccount)
ENG_FIELD(PopUpDelayTime)
ENG_FIELD(WelcomeGiftReward)
ENG_FIELD(RewardToWatchAnotherVideo)
ENG_FIELD(RateDesc)
ENG_FIELD(ShareDesc)
ENG_FIELD(AdInPages)
ENG_FIELD(MenuAdInPages)
ENG_FIELD(AdsStartFromSession)
ENG_FIELD(RotationAdsList)
ENG_FIELD(RotationVideoAdsList)
ENG_FIELD(AdDelay)
ENG_FIELD(AdStartdelay)
ENG_FIELD(LcAdDelay)
ENG_FIELD(LfAdDelay)
ENG_FIELD(PreLfAdDelay)
ENG_FIELD(LsAdDelay)
ENG_FIELD(RateCoins)
ENG_FIELD(ShareCoins)
ENG_FIELD(MgLink)
ENG_FIELD(ExitLink)
ENG_FIELD(DailyRewardStartFromSessionCount)
ENG_FIELD(PlayServicesStartFrom)
ENG_FIELD(IsMenuAdOnlyOnce)
ENG_FIELD(Canvasobj)
ENG_METHOD(LoadFirstScene)
ENG_METHOD(Opensessionbasedpopups)
ENG_METHOD(ShowRatePopUp)
ENG_METHOD(ShowSharePopUp)
ENG_METHOD(RequestAdWithDelay)
ENG_METHOD(ShowAd)
ENG_METHOD(RequestAd)
ENG_METHOD(RequestRewardVideo)
ENG_METHOD(ShowLeaderBoards)
ENG_METHOD(ShowAchievements)
ENG_METHOD(ShowMoreGames)
ENG_METHOD(FacebookShare)
ENG_METHOD(ShareIT)
ENG_METHOD(FBLike)
ENG_METHOD(YoutubeSubscribe)
ENG_METHOD(TwitterFollow)
ENG_METHOD(InstagramFollow)
ENG_METHOD(ShowSocialBtns)
ENG_METHOD(HideSocialBtns)
ENG_METHOD(ShowLCMoreGames)
ENG_METHOD(HideLCMoreGames)
ENG_METHOD(Termsofserviceuttonfunction)
ENG_METHOD(Privacypolicybuttonfunction)
ENG_METHOD(SetDefaultValues)
ENG_METHOD(GoToPush)
ENG_END()

std::string AdManager::MenuAdPath(GameCategory category) {
  switch (category) {
    case GameCategory::Driving:
      return "/ads2018/Driving.xml";
    case GameCategory::Simulation:
      return "/ads2018/Simulation.xml";
    case GameCategory::Action:
      return "/ads2018/Action.xml";
    case GameCategory::Racing:
      return "/ads2018/Racing.xml";
    case GameCategory::Casual:
      return "/ads2018/Casual.xml";
    case GameCategory::Tapping:
      return "/ads2018/Tapping.xml";
    case GameCategory::Match3:
      return "/ads2018/Match3.xml";
    case GameCategory::Other:
      return "/ads2018/Innovative.xml";
  }
  // Reached only by a number outside the enum; Awake then leaves MenuAdUrl empty instead of using
  // the bare host.
  return "";
}

namespace {
void SetShown(const eng::Handle<eng::GameObject>& object, bool on) {
  if (eng::GameObject* g = object.Get()) g->SetActive(on);
}
}  // namespace

void AdManager::Awake() {
  instance = eng::Handle<AdManager>(this);
  ServicesHub::instance = eng::Handle<eng::Component>(this);
  CurrentMenuAdIndex = -1;
  IsMoreGamesOn = 0;
  Sessionpopupopened = false;
  // With an AdDelay of 90 this is -90, so at time 0 a full delay already lies behind it.
  LastAdShownTime = static_cast<float>(-AdDelay);
  // The lists can be set from outside, so their length is forced here: missing entries become 0
  // and extra ones are cut. Reads by fixed index, such as MenuAdInPages[0], rely on it.
  AdInPages.resize(6, 0);
  MenuAdInPages.resize(5, 0);
  std::string host = ConfigHost();
  std::string path = MenuAdPath(Game_Category);
  AllCommonUrl = host.empty() ? "" : host + kCommonPath;
  MenuAdUrl = host.empty() || path.empty() ? "" : host + path;
  // The splash card holds the game while it shows, so the first frame and the start-up waits
  // come after it.
  eng::Video::PlayFullScreen("SplashVideo.mp4", eng::Color::black());
  eng::Application::keepScreenOn = true;
}

void AdManager::OnEnable() {
  // The id doubles as the "subscribed" mark: it prevents a second subscription, and OnDisable sets
  // it back to 0 so that enabling again subscribes anew.
  if (!sceneLoadedHandler_)
    sceneLoadedHandler_ = eng::SceneManager::sceneLoaded().Add(eng::Handle<AdManager>(this), &AdManager::OnSceneLoaded);
}

void AdManager::OnDisable() {
  if (sceneLoadedHandler_) eng::SceneManager::sceneLoaded().Remove(sceneLoadedHandler_);
  sceneLoadedHandler_ = 0;
}

void AdManager::OnDestroy() {
  // Cleared only while it still names this hub, so destroying an older one does not wipe the
  // handle that a newer one set in its Awake.
  if (instance.Get() == this) instance = nullptr;
  if (ServicesHub::instance.Get() == this) ServicesHub::instance = nullptr;
}

void AdManager::Start() {
  SetShown(Loading, true);
  LoadFirstScene();
  int sessions = eng::Prefs::GetInt("SessionCount", 0);
  // INT_MAX would overflow in the + 1 below. After the reset this run counts as session 1.
  if (sessions < 0 || sessions == INT_MAX) sessions = 0;  // a stored value no run could have written
  eng::Prefs::SetInt("SessionCount", sessions + 1);
  SessionCount = eng::Prefs::GetInt("SessionCount", sessions + 1);
  gameObject()->name = "AdManager";
  SetInitialAdIndex(false);
  if (eng::Transform* canvas = Canvasobj.Get()) {
    int count = canvas->childCount();
    // Leaves out the canvas's last three children: of 8, those at 0 to 4 are taken; of three or
    // fewer, none.
    for (int i = 0; i + 3 < count; ++i) Allpopups.emplace_back(canvas->GetChild(i)->gameObject());
  }
}

bool AdManager::WelcomeAccepted() {
  WelcomePageHandler* page = WelcomePageHandler::instance.Get();
  if (page && page->gameObject()->activeSelf()) return false;
  if (!page && !eng::Prefs::HasKey("IsGotWelcomeGift")) {
    NoWelcomePage();
    return true;
  }
  // Without a page, a stored value other than "true" still fails here; only an absent key passes
  // above.
  return eng::Prefs::GetString("IsGotWelcomeGift", "false") == "true";
}

void AdManager::NoWelcomePage() {
  if (!welcomeGateLogged_)
    Log::Warning("no welcome page under the hub: going on as for a player who accepted the terms");
  welcomeGateLogged_ = true;
}

void AdManager::LoadFirstScene() {
  Log::Info("------- LoadFirstScene");
  // Hidden first, because the welcome branch returns with no load under way. It is shown again
  // below once the menu is to follow.
  SetShown(Loading, false);
  if (!eng::Prefs::HasKey("IsGotWelcomeGift")) {
    if (WelcomePageHandler* page = WelcomePageHandler::instance.Get()) {
      page->Open();
      return;
    }
    NoWelcomePage();
  }
  if (IsMenuLoaded) return;
  SetShown(Loading, true);
  XMLLoadHandler* loader = XMLLoadHandler::Instance.Get();
  bool loaded = loader && loader->IsXmlDataLoaded;
  float wait = 0;
  // The wait is for the menu-ad image: 8 s while it has no texture or there is no page to hold it,
  // otherwise 0. With the configuration loaded and MenuAdInPages[0] at 0, the image is not waited
  // for at all.
  if (!loaded || MenuAdInPages[0] != 0) {
    MenuAdPageHandler* page = MenuAdPageHandler::instance.Get();
    eng::RawImage* image = page ? page->MenuAdImgNew.Get() : nullptr;
    wait = image && image->texture ? 0 : 8;
  }
  // The menu follows (after the configuration file or the wait): its images, sounds and fonts
  // are read in the background meanwhile.
  eng::SceneManager::Prefetch(1);
  StartCoroutine(OpenMenuScene(wait, false));
}

eng::Coroutine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  co_await eng::WaitForSeconds(waitTime);
  // Tested after the wait, because another call may have loaded the menu meanwhile. When several
  // of these coroutines overlap, the first to finish waiting loads it and the others end here.
  if (IsMenuLoaded) {
    Log::Info(std::string("OpenMenuScene: the menu is already loaded (") + (IsFromXml ? "from xml" : "start-up") + ")");
    co_return;
  }
  CancelInvoke("OpenMenuScene");
  Log::Info(std::string("OpenMenuScene after ") + std::to_string(waitTime) + " s" + (IsFromXml ? " (xml)" : ""));
  eng::SceneManager::LoadScene(1);
  IsMenuLoaded = true;
}

bool AdManager::isWifi_OR_Data_Availble() const { return eng::Net::IsReachable(); }

void AdManager::OnSceneLoaded(eng::SceneInfo scene, eng::LoadSceneMode mode) {
  Log::Info(std::string("scene loaded, mode ") + (mode == eng::LoadSceneMode::Single ? "Single" : "Additive"));
  if (scene.buildIndex != 1) return;
  SetShown(Loading, false);
  Log::Info("Adinpages00=" + std::to_string(AdInPages[0]) + ":::IsMenuAdOpened=" + (IsMenuadloaded ? "True" : "False"));
}

// Repeats four of Awake's resets, the last one with the AdDelay in force now. IsMenuLoaded keeps
// its value, so this does not make the menu load again.
void AdManager::SetDefaultValues() {
  IsMoreGamesOn = 0;
  CurrentMenuAdIndex = -1;
  Sessionpopupopened = false;
  LastAdShownTime = static_cast<float>(-AdDelay);
}

void AdManager::GoToPush() { eng::SceneManager::LoadScene("PushController"); }

void AdManager::SetCurrentMenuAdIndex() {
  const int count = static_cast<int>(MenuAdTextures.size());
  bool any = false;
  for (const auto& t : MenuAdTextures) any = any || t;
  // With no texture loaded the index stays as it was. Past this point at least one slot is filled,
  // so the loop finds it.
  if (!any) return;
  // Enough steps to reach each slot from any start. With slots 0 and 2 filled, 1 empty and the
  // index at 0, the first step meets the empty slot, the second stops at 2, and the next call
  // wraps to 0.
  for (int tries = 0; tries <= count; ++tries) {
    ++CurrentMenuAdIndex;
    if (CurrentMenuAdIndex >= count || CurrentMenuAdIndex < 0) CurrentMenuAdIndex = 0;
    if (MenuAdTextures[CurrentMenuAdIndex]) break;
    Log::Error("MenuAdTexture null");
  }
  Log::Warning("CurrentMenuAdIndex=" + std::to_string(CurrentMenuAdIndex));
}
