#pragma once
// The services hub: lives on the start scene's object for the whole run, holds the configuration
// that decides where ads and pop-ups appear (defaults here, replaced by the server's files), counts
// sessions, shows the splash, opens the menu scene once, answers the pages' reports, rotates the
// ad networks and pays rewards. See docs/hub.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/core/ServicesHub.h"
#include "game/hub/OwnedCallback.h"

class AdManager : public eng::MonoBehaviour, public ServicesHub {
  ENG_COMPONENT(AdManager)
 public:
  using PageType = ServicesHub::PageType;
  enum class GameCategory { Driving = 0, Simulation, Action, Racing, Casual, Tapping, Match3, Other };
  enum class RewardType { WelcomeGift = 0, Coins, DoubleCoins, Resume, WatchVideoAgain, fullNitro };
  enum class RewardDescType { WelcomeGift = 0, WatchVideo, Sharing, Rating, Notification, Other };
  enum class GameResolution { LandScape = 0, Portrait };
  using RewardVideoCallback = std::function<void(bool rewarded)>;
  using RatePopupCallback = std::function<void()>;
  using UpgradeUnlockCallback = std::function<void()>;

  // ---- scene and configuration values ----
  eng::Handle<eng::GameObject> Loading;
  GameCategory Game_Category = GameCategory::Racing;
  GameResolution Game_Resolution = GameResolution::LandScape;
  float menuAdDelay = 1;
  std::string AllCommonUrl;  // host + "/ads2018/allcomman.xml"; empty without a host
  std::vector<int> RatingPopInLevels, SharingPopInLevels, Watchvideoupgradelevelcomplete;
  std::string ShareUrl = "https://veltrano.example.invalid/share";
  std::string Privacypolicyurl = "https://veltrano.example.invalid/privacypolicynew.html";
  std::string Termofserviceurl = "https://veltrano.example.invalid/termsofservicenew.html";
  // The publisher's social pages and its store account (the developer page's "id").
  std::string FacebookPageLink, YoutubeChannelLink, TwitterPageLink, InstagramPageLink;
  std::string PublisherAccount = "Veltrano Games";
  bool IsMenuAdOpenedInMenu = false, IsMenuAdOpenedInLvlSelection = false, IsMenuAdOpenedInUpgrade = false,
       IsMenuAdOpenedInLC = false, IsMenuAdOpenedInLF = false;
  float PopUpDelayTime = 1;
  int SessionCount = 0;
  int AdIndexAtRAdsList = 0;
  int AdIndexAtVideoRAdsList = 0;
  int WelcomeGiftReward = 0;
  int RewardToWatchAnotherVideo = 0;
  std::string RateDesc, ShareDesc;
  std::vector<int> AdInPages{1, 0, 0, 4, 0, 6};   // always 6 entries
  std::vector<int> MenuAdInPages{1, 0, 0, 0, 0};  // always 5 entries
  int AdsStartFromSession = 1;
  int IsMoreGamesOn = 0;
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;
  int AdStartdelay = 60;
  float LcAdDelay = 0, LfAdDelay = 0, PreLfAdDelay = 0, LsAdDelay = 0;
  int RateCoins = 0, ShareCoins = 0;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  float LastAdShownTime = -90;
  std::vector<std::shared_ptr<eng::Texture2D>> MenuAdTextures;
  std::vector<std::string> MenuAdImgLink;
  std::vector<std::string> MenuAdLinkTo;
  int CurrentMenuAdIndex = -1;
  std::string MgLink = "https://veltrano.example.invalid/moregames";
  std::string ExitLink = "https://veltrano.example.invalid/exit";
  bool IsMenuLoaded = false;
  std::string MenuAdUrl;
  std::vector<std::shared_ptr<eng::Sprite>> MgImgList;
  std::vector<std::string> MgImgLinkList;
  std::vector<std::string> MgLinkToList;
  int DailyRewardStartFromSessionCount = 1;
  int PlayServicesStartFrom = 1;
  int IsMenuAdOnlyOnce = 1;
  static inline eng::Handle<AdManager> instance;
  bool isPopUpOpened = false;
  eng::Handle<eng::Transform> Canvasobj;
  std::vector<eng::Handle<eng::GameObject>> Allpopups;
  std::string CurrentPageName;
  int RotationAdCheckCount = 0, RotationVideoAdCheckCount = 0;

  // The static file host's path of each category's menu-ad file ("" outside the table).
  static std::string MenuAdPath(GameCategory category);
  static constexpr const char* kCommonPath = "/ads2018/allcomman.xml";

  // ---- start-up ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void LoadFirstScene();
  eng::Coroutine OpenMenuScene(float waitTime, bool IsFromXml);
  bool isWifi_OR_Data_Availble() const;
  void OnSceneLoaded(eng::SceneInfo scene, eng::LoadSceneMode mode);
  void SetDefaultValues();
  void GoToPush();

  // ---- page actions ----
  void RunActions(PageType CurrentPage, int LvlNo, int score) override;
  void ShowRatePopWithCallback(int LvlNo, Callback SuccessCallback) override;
  void ShowRatePopWithCallback(int LvlNo, eng::Handle<eng::Component> owner, RatePopupCallback SuccessCallback);
  bool CheckAndDisplayRatePopUp(int LvlNo);
  void RatePopupCheckDone();
  bool CheckAndDisplayPopUp(int LvlNo);
  void Opensessionbasedpopups();
  void CheckUpgradeUnlockPopup(int LvlNo, Callback SuccessCallback) override;
  void CheckUpgradeUnlockPopup(int LvlNo, eng::Handle<eng::Component> owner, UpgradeUnlockCallback SuccessCallback);
  void UpgradeUnlockPopupCheckDone() override;
  void ShowRatePopUp();
  void ShowSharePopUp();
  void SubmitScore(int score);
  void UnlockAchievements(int LvlNo);
  void ShowLeaderBoards();
  void ShowAchievements();
  static void CloseAllactivepopups();
  static bool Checkanyactivepopupmethod();
  eng::Coroutine PassEvent(std::string Buttonref);
  // Sharing, following and links. The follow and like actions store their "...Used" key at once;
  // each reward is paid 2 s later as a sharing reward.
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void FBLike(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  void ShowSocialBtns();
  void HideSocialBtns();
  // The more-games list under the hub's canvas.
  void ShowLCMoreGames();
  void HideLCMoreGames();
  // The store's developer page of PublisherAccount.
  void ShowMoreGames() override;
  // That page's address: the scheme and host of the store's page + "/store/apps/developer?id=".
  std::string DeveloperPageUrl() const;
  void Termsofserviceuttonfunction() override;
  void Privacypolicybuttonfunction() override;
  void ShowToast(const std::string& msg);
  // Opens an address in the browser or store (refused and logged when it breaks the address rules).
  void OpenLink(const std::string& url);
  // Advances CurrentMenuAdIndex to the next loaded menu-ad image (0 for the first one).
  void SetCurrentMenuAdIndex();

  // ---- ads ----
  void SetInitialAdIndex(bool IsGotXmlData);
  void setNextInterstitialAdIndex();
  void setNextVideoAdIndex();
  void RequestAd();
  void RequestAdWithDelay();
  void ShowAd();
  void RequestRewardVideo();
  void ShowRewardVideo(int coins, RewardType type);
  void ShowRewardVideoWithCallback(eng::Handle<eng::Component> owner, RewardVideoCallback SuccessCallback) override;
  void VideoWatchedSuccessfully(bool isRewarded);
  // Ends a video request that put nothing on screen: its callback and coins are dropped, so they
  // are never paid for another page's video.
  void DropVideoRequest();
  // True while a stored video callback waits for its video.
  bool HasRewardCallback() const { return RewardSuccessEvent.IsSet(); }

  // ---- rewards ----
  eng::Coroutine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);

  // The welcome test of the configuration rules: the welcome page is not shown and
  // "IsGotWelcomeGift" is "true". A hub without a welcome page passes an absent key (with one log
  // line per run), as for a player who accepted.
  bool WelcomeAccepted();

  // One-time mark: stores `key` = 1 the first time (the page actions and the ad marks).
  static void OneTimeMark(const std::string& name, const std::string& key);

 private:
  // The rotation step over one list; `index` at or past the count reads as no code.
  static void RotationStep(int& index, int& checkCount, const std::vector<int>& list);
  void ShowVideoOfRotation();
  static int CodeAt(const std::vector<int>& list, int index);
  void MenuAdPage(bool& openedFlag, bool onlyOnceRule);
  void NoWelcomePage();

  OwnedCallback<bool> RewardSuccessEvent;
  OwnedCallback<> RateSuccessEvent;
  OwnedCallback<> UpgradeSuccessEvent;
  int sceneLoadedHandler_ = 0;
  bool welcomeGateLogged_ = false;
  bool firstSceneDecided_ = false;
  // Delayed rewards not yet paid, paid at quit.
  struct PendingReward {
    int id;
    int coins;
    RewardDescType desc;
  };
  std::vector<PendingReward> pendingRewards_;
  int nextRewardId_ = 0;
};

namespace eng {
template <>
struct EnumTable<AdManager::GameCategory> {
  static constexpr std::pair<const char*, int> entries[] = {{"Driving", 0}, {"Simulation", 1}, {"Action", 2},
                                                            {"Racing", 3},  {"Casual", 4},     {"Tapping", 5},
                                                            {"Match3", 6},  {"Other", 7}};
};
template <>
struct EnumTable<AdManager::GameResolution> {
  static constexpr std::pair<const char*, int> entries[] = {{"LandScape", 0}, {"Portrait", 1}};
};
}  // namespace eng
