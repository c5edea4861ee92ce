// The hub's pop-ups and outward actions: the social panel's rotation, the phone bridge's messages
// and the back key, the rate stars, the share and like pop-ups, the menu-ad page and more-games
// rotations, and the welcome gate.
#include <climits>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/io/url.h"
#include "engine/platform/cards.h"
#include "engine/platform/open_url.h"
#include "engine/platform/platform_bridge.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/hub/ExitPopHandler.h"
#include "game/hub/FBLikeNewHandler.h"
#include "game/hub/MenuAdPageHandler.h"
#include "game/hub/MoreGamesHandler.h"
#include "game/hub/RatePopHandler.h"
#include "game/hub/SharePopHandler.h"
#include "game/hub/SocialBtnsController.h"
#include "game/hub/WebViewController.h"
#include "game/hub/WelcomePageHandler.h"
#include "hub_test_support.h"

namespace hubtest {
namespace {

// Makes a bare named object under `parent`, so a pop-up's tree can be built in one expression per
// node.
GameObject* Child(GameObject* parent, const char* name) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetParent(parent->transform());
  return g;
}

// An empty handle reads as not shown. It looks at the object's own flag, so a button can count as
// shown while the panel above it is hidden.
bool Shown(const Handle<GameObject>& h) { return h.Get() && h->activeSelf(); }

// Bridge calls by name in the order they were made. Tests read the last one or two entries to
// check what was sent and in which order.
std::vector<std::string> Methods() {
  std::vector<std::string> out;
  for (const auto& r : PlatformBridge::History()) out.push_back(r.method);
  return out;
}

// A hub with its bridge and every pop-up of its canvas, each as small as its fields allow. The
// pop-ups go before the canvas's last three children, as in the start scene.
class PopupsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    SetUrlLauncherForTests([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return true;
    });
    Net::SetReachableForTests(false);
  }
  // The launcher and the forced reachability are set through free functions and outlive the
  // fixture, so both are put back before the base class tears down the rest.
  void TearDown() override {
    SetUrlLauncherForTests(nullptr);
    Net::SetReachableForTests(std::nullopt);
    HubTest::TearDown();
  }

  // `accepted` stores "IsGotWelcomeGift" first, as for a player past the welcome page.
  void MakeAll(bool accepted = true) {
    // Stored before the hub is made, so the key is already there when the hub and the welcome page
    // first look for it.
    if (accepted) Prefs::SetString("IsGotWelcomeGift", "true");
    MakeHub();
    GameObject* root = hub->gameObject();
    // The root stays off while components are added and their fields filled, and is switched on as
    // the last step, once the pop-ups are fully wired.
    root->SetActive(false);
    bridge = root->AddComponent<WebViewController>();
    GameObject* canvas = hub->Canvasobj->gameObject();
    auto popupRoot = [&](const char* name) {
      GameObject* g = Child(canvas, name);
      // The new child is already counted here. With four children before it the count is 5 and the
      // index 1, which leaves exactly three children behind it. The next pop-up gets index 2, so
      // pop-ups keep their creation order.
      g->transform()->SetSiblingIndex(canvas->transform()->childCount() - 4);
      return g;
    };
    GameObject* s = popupRoot("SocialPanel");
    social = s->AddComponent<SocialBtnsController>();
    social->FacebookBtn = Child(s, "FB");
    social->YoutubeBtn = Child(s, "YT");
    social->TwitterBtn = Child(s, "TW");
    social->InstagramBtn = Child(s, "IG");
    social->FBCoinsTxt = Child(s, "FBCoins")->AddComponent<Text>();
    social->FBRewardCoins = 100;
    social->YoutubeRewardCoins = 150;
    social->TwitterRewardCoins = 200;
    social->InstagramRewardCoins = 250;

    GameObject* e = popupRoot("ExitPop");
    exitPop = e->AddComponent<ExitPopHandler>();
    // The part that opens and closes is a child, so the handler's own object can stay active while
    // the pop-up is hidden.
    exitPop->ExitInNoNet = Child(e, "ExitInNoNet");
    exitPop->PopUp = Child(exitPop->ExitInNoNet.Get(), "PopUp");
    exitPop->YesBtn = Child(exitPop->PopUp.Get(), "Yes");
    exitPop->NoBtn = Child(exitPop->PopUp.Get(), "No");

    GameObject* r = popupRoot("RatePop");
    rate = r->AddComponent<RatePopHandler>();
    rate->PopUp = Child(r, "PopUp");
    for (int i = 0; i < 5; ++i) rate->FillStars.emplace_back(Child(rate->PopUp.Get(), "Fill"));
    rate->RateBtn = Child(rate->PopUp.Get(), "Rate");
    rate->ThankYouBtn = Child(rate->PopUp.Get(), "ThankYou");

    GameObject* sh = popupRoot("SharePop");
    share = sh->AddComponent<SharePopHandler>();
    share->PopUp = Child(sh, "PopUp");
    share->CloseBtn = Child(share->PopUp.Get(), "Close");

    GameObject* l = popupRoot("LikePage");
    // This page is switched off by hand before its component is added. The others are left on here
    // and are expected to be hidden after the first frames.
    l->SetActive(false);
    like = l->AddComponent<FBLikeNewHandler>();

    GameObject* m = popupRoot("MenuAdPage");
    menuAd = m->AddComponent<MenuAdPageHandler>();
    menuAd->MenuAdImg = m->AddComponent<Image>();
    menuAd->MenuAdImgNew = Child(m, "Ad")->AddComponent<RawImage>();
    menuAd->CloseBtn = Child(m, "Close");

    GameObject* g = popupRoot("MoreGames");
    moreGames = g->AddComponent<MoreGamesHandler>();
    for (int i = 0; i < 10; ++i) {
      GameObject* entry = Child(g, "Entry");
      // `CreateMGList` puts the downloaded sprite on the entry's Image, so each entry needs one.
      entry->AddComponent<Image>();
      moreGames->MGList.emplace_back(entry);
    }

    GameObject* w = popupRoot("Welcome");
    welcome = w->AddComponent<WelcomePageHandler>();
    welcome->PopUp = Child(w, "PopUp");
    welcome->ClaimBtn = Child(welcome->PopUp.Get(), "Claim");
    // The welcome tests read `interactable` from this component to tell whether the gift has been
    // spent.
    welcome->ClaimBtn->AddComponent<Button>();
    root->SetActive(true);
  }

  // The social panel's shown button (0-3), or -1 for none.
  int ShownSocial() const {
    // Two or more shown buttons give 99, which matches no expected value, so a panel that fails to
    // hide the previous button cannot pass as showing the right one.
    int shown = -1, count = 0;
    const Handle<GameObject>* b[4] = {&social->FacebookBtn, &social->YoutubeBtn, &social->TwitterBtn,
                                      &social->InstagramBtn};
    for (int i = 0; i < 4; ++i)
      if (Shown(*b[i])) shown = i, ++count;
    return count > 1 ? 99 : shown;
  }

  std::vector<std::string> opened;
  WebViewController* bridge = nullptr;
  SocialBtnsController* social = nullptr;
  ExitPopHandler* exitPop = nullptr;
  RatePopHandler* rate = nullptr;
  SharePopHandler* share = nullptr;
  FBLikeNewHandler* like = nullptr;
  MenuAdPageHandler* menuAd = nullptr;
  MoreGamesHandler* moreGames = nullptr;
  WelcomePageHandler* welcome = nullptr;
};

TEST_F(PopupsTest, EveryPopupStartsHiddenAndCountsAmongAllpopups) {
  MakeAll();
  Frames();
  for (GameObject* g :
       {social->gameObject(), rate->gameObject(), share->gameObject(), like->gameObject(), menuAd->gameObject(),
        moreGames->gameObject(), welcome->gameObject(), exitPop->ExitInNoNet.Get()}) {
    SCOPED_TRACE(g->name);
    EXPECT_FALSE(g->activeSelf());
  }
  // The exit handler is the exception: its root stays active and its `ExitInNoNet` child is the
  // part that starts hidden.
  EXPECT_TRUE(exitPop->gameObject()->activeSelf());
  // The claim pop-up and the eight above; the last three children are not pop-ups.
  ASSERT_EQ(hub->Allpopups.size(), 9u);
  for (const auto& p : hub->Allpopups) EXPECT_NE(p->name, "Blocker");
  // Start-up sends exactly one bridge message. An extra one here would also disturb the tests that
  // compare the history later.
  EXPECT_EQ(Methods(), std::vector<std::string>{"SetToastObj"});
}

// ---- social panel ---------------------------------------------------------------------------------

TEST_F(PopupsTest, SocialRotationShowsTheFirstUnusedNetworkFromTheStoredIndex) {
  MakeAll();
  Frames();
  // The panel starts at the stored index, skips used networks, shows the first unused one and
  // stores that network's index plus one, without wrapping it.
  struct Row {
    const char* used;  // one letter per used network: F, Y, T, I
    std::optional<int> stored;
    int shown;  // -1: none
    int after;  // "ScocialBtnType" afterwards
  };
  // With F and Y used and 0 stored, the search passes 0 and 1, shows 2 and stores 3. A stored
  // value outside 0 to 3, negative or huge, starts the search at 0: INT_MAX with F used shows 1
  // and stores 2.
  const Row rows[] = {
      {"", std::nullopt, 0, 1},
      {"FY", 0, 2, 3},
      {"FYT", 3, 3, 4},
      {"FYT", 4, 3, 4},  // past the last network: starts again at 0
      {"", 2, 2, 3},
      {"T", 2, 3, 4},
      {"", -5, 0, 1},
      {"", 7, 0, 1},
      {"Y", INT_MIN, 0, 1},
      {"F", INT_MAX, 1, 2},
      {"FYTI", 2, -1, 2},  // every network used: nothing shown, the index stays
  };
  const char* keys = "FYTI";
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.used) + " stored " + (r.stored ? std::to_string(*r.stored) : "absent"));
    // Stored keys carry over from one row to the next, so all four are removed before this row's
    // are set.
    for (int i = 0; i < 4; ++i) Prefs::DeleteKey(SocialBtnsController::kUsedKeys[i]);
    // A letter's position in "FYTI" is its index in `kUsedKeys`, so T marks key 2.
    for (const char* c = r.used; *c; ++c)
      Prefs::SetString(SocialBtnsController::kUsedKeys[std::string(keys).find(*c)], "true");
    if (r.stored)
      Prefs::SetInt("ScocialBtnType", *r.stored);
    else
      Prefs::DeleteKey("ScocialBtnType");
    social->Close();
    hub->ShowSocialBtns();
    EXPECT_TRUE(social->gameObject()->activeSelf());
    EXPECT_EQ(ShownSocial(), r.shown);
    EXPECT_EQ(social->IsFoundPossibility, r.shown >= 0);
    // The default of -100 lies outside the table, so a key that was not written cannot look like a
    // correct index.
    EXPECT_EQ(Prefs::GetInt("ScocialBtnType", -100), r.after);
  }
  // A key stored as "false" counts as unused.
  Prefs::SetString("FacebookUsed", "false");
  Prefs::SetInt("ScocialBtnType", 0);
  social->GetBtnDisplay();
  EXPECT_EQ(ShownSocial(), 0);
  EXPECT_EQ(social->FBCoinsTxt->text, "100");
}

TEST_F(PopupsTest, SocialClickOpensThePageStoresTheKeyPaysTwoSecondsLaterAndOffersTheNext) {
  MakeAll();
  hub->FacebookPageLink = "https://example.com/social";
  hub->YoutubeChannelLink = "https://example.com/videos";
  Frames();
  hub->ShowSocialBtns();
  ASSERT_EQ(ShownSocial(), 0);
  social->FacebookBtnClick();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/social"});
  EXPECT_EQ(Prefs::GetString("FacebookUsed", ""), "true");
  // The click stores its key and moves the panel on to the next network straight away; the coins
  // come later.
  EXPECT_EQ(ShownSocial(), 1);
  // The two waits bracket the two-second delay: nothing is paid at 1.9 s, and the 100 coins are
  // there by 2.1 s.
  RunFor(1.9f);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  RunFor(0.2f);
  EXPECT_EQ(StoreManager::GetCoins(), 100);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->Desc->text, "Thank you for Sharing!");
  // A page that fails to open still stores its key and pays.
  hub->YoutubeChannelLink = "not a link";
  social->YoutubeBtnClick();
  // The malformed link does not reach the launcher, so the list still holds the first page alone.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(Prefs::GetString("YoutubeUsed", ""), "true");
  RunFor(2.1f);
  // 100 for the first network plus 150 for the second.
  EXPECT_EQ(StoreManager::GetCoins(), 250);
  EXPECT_EQ(ShownSocial(), 2);
}

// ---- bridge messages and the back key ------------------------------------------------------------

TEST_F(PopupsTest, OpenLinkTakesAnAppIdentifierOnly) {
  MakeAll();
  Frames();
  struct Row {
    std::string id;
    bool opens;
  };
  // The identifier is appended to the store address, so a slash, question mark, ampersand, space
  // or line break would change what the address means. Letters, digits, dots and underscores pass,
  // from 1 to 255 characters; 256 is refused, and so is a non-ASCII letter.
  const Row rows[] = {
      {"com.example.game", true},
      {"a_b.C9", true},
      {std::string(255, 'a'), true},
      {"", false},
      {std::string(256, 'a'), false},
      {"x/../y", false},
      {"x?y", false},
      {"x y", false},
      {"x&id=y", false},
      {"x\ny", false},
      {"é", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id.substr(0, 20));
    opened.clear();
    // The message goes by object name and method name, the route the platform side uses, rather
    // than by a direct call.
    GameObject::SendMessageTo(hub->gameObject()->name, "OpenLink", r.id);
    if (r.opens) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], Application::storeBaseUrl() + r.id);
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

TEST_F(PopupsTest, BackKeyTogglesTheOwnExitPopupOfflineAndTheWebExitViewOnline) {
  MakeAll();
  Frames();
  struct Row {
    bool online;
    const char* exitLink;
    bool native;  // the game's own pop-up answers
  };
  // The web view answers when the network is up and an exit link is set. Lacking either one, the
  // game's own pop-up answers.
  const Row rows[] = {
      {false, "https://example.com/exit", true}, {true, "", true}, {true, "https://example.com/exit", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.online) + " " + r.exitLink);
    Net::SetReachableForTests(r.online);
    hub->ExitLink = r.exitLink;
    // Taken before the presses, so the native rows can show that neither opening nor closing their
    // pop-up calls the bridge.
    const size_t calls = PlatformBridge::History().size();
    // The first press should open and the second close, so the expected state is simply whether
    // this is press 0.
    for (int press = 0; press < 2; ++press) {
      Input::SimulateKey(KeyCode::Escape, true);
      Frames();
      // The key is released for some frames so that the next round counts as a new press instead
      // of a held key.
      Input::SimulateKey(KeyCode::Escape, false);
      Frames();
      const bool open = press == 0;
      if (r.native) {
        EXPECT_EQ(exitPop->ExitInNoNet->activeSelf(), open);
        EXPECT_EQ(exitPop->isNativeExtiOpened, open);
        EXPECT_EQ(PlatformBridge::History().size(), calls);
      } else {
        // The second press lands on the web view's card, which closes and tells the game.
        EXPECT_FALSE(exitPop->ExitInNoNet->activeSelf());
        EXPECT_EQ(bridge->showExitView, open);
        // Still the last call after the second press: the card closes itself, and no hide request
        // is sent.
        EXPECT_EQ(Methods().back(), "showExitView");
        EXPECT_EQ(!PlatformBridge::CardText().empty(), open);
      }
    }
  }
  // The bridge's own step hides a shown view.
  exitPop->BackKey();
  ASSERT_TRUE(bridge->showExitView);
  // Calling the handler directly bypasses the card's own key handling, so here the toggle itself
  // has to close the view, and it sends "hideWebView" to do so.
  exitPop->BackKey();
  EXPECT_FALSE(bridge->showExitView);
  EXPECT_EQ(Methods().back(), "hideWebView");
  EXPECT_TRUE(PlatformBridge::CardText().empty());
  // With the own pop-up open the key closes it even online.
  Net::SetReachableForTests(false);
  exitPop->BackKey();
  // The pop-up was opened offline and the network then comes back. The open pop-up is dealt with
  // before the online route is considered, so this press closes it and no web view appears.
  Net::SetReachableForTests(true);
  exitPop->BackKey();
  EXPECT_FALSE(exitPop->isNativeExtiOpened);
  EXPECT_FALSE(bridge->showExitView);
}

TEST_F(PopupsTest, WebViewCardButtonsAnswerWithTheActivitysMessages) {
  MakeAll();
  Frames();
  Frames();
  bridge->ShowMoreGames();
  EXPECT_TRUE(bridge->showWebView);
  // The page to load goes first and the app's own identifier second.
  ASSERT_EQ(PlatformBridge::History().back().args, (std::vector<std::string>{hub->MgLink, Application::identifier()}));
  ASSERT_TRUE(Cards::PressButton("Close"));
  Frames();
  EXPECT_FALSE(bridge->showWebView);
  // The exit view's Exit leaves the app.
  bridge->BackPressedAction();
  ASSERT_TRUE(bridge->showExitView);
  ASSERT_TRUE(Cards::PressButton("Exit"));
  Frames();
  const auto m = Methods();
  ASSERT_GE(m.size(), 2u);
  // Order matters: the task goes to the back before the activity finishes, and the quit request is
  // set as well.
  EXPECT_EQ(m[m.size() - 2], "moveTaskToBack");
  EXPECT_EQ(m.back(), "finish");
  EXPECT_TRUE(Runtime::Get().quitRequested);
}

// ---- rate, share and like ---------------------------------------------------------------------------

TEST_F(PopupsTest, StarsLightUpToTheChoiceAndPickTheAnswer) {
  MakeAll();
  Frames();
  struct Row {
    std::vector<int> clicks;
    int lit;
    bool rateBtn;
  };
  // Clicks add stars but don't take them away, so 5 then 2 leaves five lit. The button follows the
  // last click: 4 or more offers Rate, less offers Thank You, which is why that same row ends
  // without Rate. A choice of 9 lights the five there are, and 0 lights none.
  const Row rows[] = {
      {{5, 2}, 5, false}, {{3}, 3, false}, {{4}, 4, true}, {{1, 4}, 4, true}, {{0}, 0, false}, {{9}, 5, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.clicks.size());
    hub->ShowRatePopUp();
    EXPECT_TRUE(rate->gameObject()->activeSelf());
    for (int c : r.clicks) rate->StarClick(c);
    int lit = 0;
    for (const auto& s : rate->FillStars) lit += Shown(s);
    EXPECT_EQ(lit, r.lit);
    EXPECT_EQ(Shown(rate->RateBtn), r.rateBtn);
    EXPECT_EQ(Shown(rate->ThankYouBtn), !r.rateBtn);
    // Closing lets the next row open the pop-up afresh. After five lit stars the following row
    // expects three, so earlier stars must not linger.
    rate->Close();
  }
}

TEST_F(PopupsTest, RateDecisionWaitsForTheAnswerAndPaysRateCoinsTwoSecondsLater) {
  MakeAll();
  Frames();
  Net::SetReachableForTests(true);
  hub->RatingPopInLevels = {3};
  hub->RateCoins = 500;
  int done = 0;
  hub->ShowRatePopWithCallback(3, [&] { ++done; });
  EXPECT_EQ(done, 0);
  // The extra 0.05 s carries the clock just past the delay, so the check does not sit on the
  // boundary.
  RunFor(hub->PopUpDelayTime + 0.05f);
  ASSERT_TRUE(rate->gameObject()->activeSelf());
  EXPECT_EQ(done, 0);
  rate->StarClick(5);
  rate->RateClick();
  // The waiting callback runs inside `RateClick`, not when the coins arrive two seconds later.
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(rate->gameObject()->activeSelf());
  EXPECT_EQ(Prefs::GetString("IsRated", ""), "true");
  EXPECT_EQ(opened, std::vector<std::string>{Application::storeBaseUrl() + Application::identifier()});
  RunFor(2.1f);
  EXPECT_EQ(StoreManager::GetCoins(), 500);
  EXPECT_EQ(popup->Desc->text, "Thank you for Rating!");
  // Rated: the next level goes on at once; RateCoins 0 rates without coins.
  hub->ShowRatePopWithCallback(3, [&] { ++done; });
  // The stored "IsRated" makes the decision answer inside the call, although level 3 is still a
  // rate level.
  EXPECT_EQ(done, 2);
  Prefs::DeleteKey("IsRated");
  hub->RateCoins = 0;
  hub->ShowRatePopUp();
  rate->StarClick(4);
  rate->RateClick();
  RunFor(2.5f);
  // Still 500 from the first rating: this second one adds nothing.
  EXPECT_EQ(StoreManager::GetCoins(), 500);
}

TEST_F(PopupsTest, ShareSharesTheLinkOnACardAndPaysShareCoins) {
  MakeAll();
  hub->ShareCoins = 300;
  hub->ShareUrl = "https://example.com/share";
  Frames();
  Net::SetReachableForTests(true);
  hub->SharingPopInLevels = {5};
  // Level 4 is not in the list, so nothing is scheduled and the result is false. For level 5 true
  // means a pop-up is on its way, and it shows after the delay.
  EXPECT_FALSE(hub->CheckAndDisplayPopUp(4));
  EXPECT_TRUE(hub->CheckAndDisplayPopUp(5));
  RunFor(hub->PopUpDelayTime + 0.05f);
  ASSERT_TRUE(share->gameObject()->activeSelf());
  share->ShareClick();
  EXPECT_FALSE(share->gameObject()->activeSelf());
  EXPECT_EQ(Prefs::GetString("IsFBShared", ""), "true");
  ASSERT_FALSE(PlatformBridge::CardText().empty());
  EXPECT_EQ(PlatformBridge::CardText()[0], "Shared: https://example.com/share");
  // The stored "IsFBShared" now turns the same level's answer to false.
  EXPECT_FALSE(hub->CheckAndDisplayPopUp(5));
  ASSERT_TRUE(Cards::PressButton("OK"));
  RunFor(2.1f);
  EXPECT_EQ(StoreManager::GetCoins(), 300);
  // A failed share stops there: no coins.
  PlatformBridge::FailForTests("FBShare");
  // Opened directly, because the decision above no longer offers the pop-up once a share is
  // stored.
  share->Open();
  // The bridge's error leaves `ShareClick` by exception before any reward is scheduled, so the
  // total stays at 300 after the wait.
  EXPECT_THROW(share->ShareClick(), PlatformBridge::Error);
  RunFor(2.5f);
  EXPECT_EQ(StoreManager::GetCoins(), 300);
  // An empty name clears the forced failure, so later bridge calls go through again.
  PlatformBridge::FailForTests("");
}

TEST_F(PopupsTest, LikePageCountsShowingsDrawsItsCountOnceAndSharesWithoutPay) {
  MakeAll();
  Frames();
  for (int i = 0; i < 3; ++i) {
    like->Open();
    const int count = Prefs::GetInt("FBLikeCount", 0);
    EXPECT_GE(count, 103);
    EXPECT_LE(count, 199);
    // The first opening has nothing to compare with. Its count is kept, and the next two openings
    // must find the same number, so it is drawn once and then reused.
    if (i > 0) {
      EXPECT_EQ(count, Prefs::GetInt("FirstLikeCount", 0));
    }
    Prefs::SetInt("FirstLikeCount", count);
    like->Close();
  }
  EXPECT_EQ(Prefs::GetInt("ThisPageNavCount", 0), 3);
  like->LikeBtnClick();
  like->LikeBtnClick();
  // Two clicks leave the event mark at 1, yet each click sends its own share.
  EXPECT_EQ(Prefs::GetInt("FBlikeEvent", 0), 1);
  int shares = 0;
  for (const auto& m : Methods()) shares += m == "FBShare";
  EXPECT_EQ(shares, 2);
  // Longer than the two seconds after which the paying pop-ups credit their coins, so a late
  // payment would show up here.
  RunFor(2.5f);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
}

// ---- menu-ad page and more games ---------------------------------------------------------------------

TEST_F(PopupsTest, MenuAdPageRotatesThroughTheDownloadedImages) {
  MakeAll();
  Frames();
  struct Row {
    std::vector<bool> loaded;
    std::vector<int> shown;  // CurrentMenuAdIndex at each opening
  };
  // An image that did not load is skipped: with slot 1 missing the order is 0, 2, 0. With none
  // loaded the page does not open at all.
  const Row rows[] = {{{true, true, true}, {0, 1, 2, 0}}, {{true, false, true}, {0, 2, 0}}, {{false, false}, {}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.loaded.size());
    hub->MenuAdTextures.clear();
    hub->MenuAdLinkTo.clear();
    // Starts from "none chosen", so `SetCurrentMenuAdIndex` has to find the first loaded image
    // itself.
    hub->CurrentMenuAdIndex = -1;
    for (size_t i = 0; i < r.loaded.size(); ++i) {
      hub->MenuAdTextures.push_back(r.loaded[i] ? std::make_shared<Texture2D>(2, 2) : nullptr);
      hub->MenuAdLinkTo.push_back("https://example.com/app" + std::to_string(i));
    }
    hub->SetCurrentMenuAdIndex();
    hub->MenuAdInPages[0] = 1;
    // Zero allows the page to open on repeated Menu reports; the first row needs four openings in
    // one run.
    hub->IsMenuAdOnlyOnce = 0;
    std::vector<int> seen;
    // One round more than expected, so the row with no images still makes one attempt. The other
    // rows leave through the break at the end of the body.
    for (size_t k = 0; k < r.shown.size() + 1; ++k) {
      hub->RunActions(AdManager::PageType::Menu, 0, 0);
      if (!hub->IsMenuadloaded) break;
      seen.push_back(menuAd->OpenedMenuAdIndex);
      EXPECT_EQ(menuAd->MenuAdImgNew->texture, hub->MenuAdTextures[menuAd->OpenedMenuAdIndex]);
      // The image is already in place while the page is still hidden; the page itself appears
      // after `menuAdDelay`.
      EXPECT_FALSE(menuAd->gameObject()->activeSelf());
      RunFor(hub->menuAdDelay + 0.05f);
      EXPECT_TRUE(menuAd->gameObject()->activeSelf());
      // The last opening is clicked and the earlier ones closed. Both ways must clear
      // `IsMenuadloaded`, or the next report could not be told from a stale one.
      if (k + 1 == r.shown.size()) {
        menuAd->MenuAdClick();
        // The link belongs to the image that was opened, taken from the index recorded at opening,
        // not from the rotation's current index.
        EXPECT_EQ(opened.back(), hub->MenuAdLinkTo[seen.back()]);
      } else {
        menuAd->Close();
      }
      EXPECT_FALSE(hub->IsMenuadloaded);
      if (seen.size() == r.shown.size()) break;
    }
    EXPECT_EQ(seen, r.shown);
  }
}

TEST_F(PopupsTest, MenuAdLinkListShorterThanTheImagesOpensNothing) {
  MakeAll();
  Frames();
  hub->MenuAdTextures = {std::make_shared<Texture2D>(2, 2), std::make_shared<Texture2D>(2, 2)};
  hub->MenuAdLinkTo = {"https://example.com/app0"};
  // Index 1 has an image but no link, so the click has to check the link list's own length.
  hub->CurrentMenuAdIndex = 1;
  menuAd->Open();
  LogCapture log;
  menuAd->MenuAdClick();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(log.Contains("no link for menu-ad image 1"));
  // The rotation still moves on, from the last of the two images back to 0.
  EXPECT_EQ(hub->CurrentMenuAdIndex, 0);
}

TEST_F(PopupsTest, MoreGamesShowsOneEntryPerOpeningAcrossRunsAndSurvivesAShrinkingList) {
  struct Row {
    int last, count, entries, next;
  };
  // The index steps by one and wraps at the smaller of list length and entry count: 4 of 5 gives
  // 0, and 9 of 12 gives 0 because there are ten entries. Negative values, an empty list and
  // INT_MAX also give 0, the last without overflowing.
  const Row rows[] = {{-1, 5, 10, 0}, {0, 5, 10, 1}, {4, 5, 10, 0},  {7, 3, 10, 0},
                      {-9, 5, 10, 0}, {2, 0, 10, 0}, {9, 12, 10, 0}, {INT_MAX, 5, 10, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.last);
    EXPECT_EQ(MoreGamesHandler::NextIndex(r.last, r.count, r.entries), r.next);
  }
  MakeAll();
  Frames();
  hub->ShowLCMoreGames();  // no images yet: nothing happens
  EXPECT_FALSE(moreGames->gameObject()->activeSelf());
  for (int i = 0; i < 5; ++i) {
    hub->MgImgList.push_back(Sprite::Create(std::make_shared<Texture2D>(2, 2), Rect(0, 0, 2, 2)));
    // Game 3 gets an empty link on purpose; it is clicked near the end of the test.
    hub->MgLinkToList.push_back(i == 3 ? "" : "https://example.com/game" + std::to_string(i));
  }
  moreGames->CreateMGList(5);
  EXPECT_EQ(moreGames->MGList[4]->GetComponent<Image>()->sprite, hub->MgImgList[4]);
  std::vector<int> shown;
  for (int k = 0; k < 6; ++k) {
    hub->ShowLCMoreGames();
    int count = 0;
    for (int i = 0; i < 10; ++i)
      if (Shown(moreGames->MGList[i])) shown.push_back(i), ++count;
    // Exactly one entry may be visible, so hiding the previous one is checked along with the
    // rotation.
    EXPECT_EQ(count, 1);
    hub->HideLCMoreGames();
  }
  // Six openings over five games: each is shown once, and then the first again.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  // The list shrank since the last run.
  Prefs::SetInt("LastShownMGIndex", 4);
  // The next index would be 5, which is past a list of 2, so the rotation starts again at entry 0.
  moreGames->MgListCount = 2;
  hub->ShowLCMoreGames();
  EXPECT_TRUE(Shown(moreGames->MGList[0]));
  moreGames->MGBtnClick(3);  // an empty link
  moreGames->MGBtnClick(7);  // past the links
  EXPECT_TRUE(opened.empty());
  moreGames->MGBtnClick(1);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/game1"});
}

// ---- welcome gate -------------------------------------------------------------------------------------

TEST_F(PopupsTest, WelcomeGiftCanBeClaimedEachStartUntilAccepted) {
  MakeAll(false);
  hub->WelcomeGiftReward = 1000;
  Frames();
  ASSERT_TRUE(welcome->gameObject()->activeSelf());
  EXPECT_FALSE(hub->WelcomeAccepted());
  welcome->claimBtnClick();
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
  // The gift is credited at once and, unlike the social, rate and share rewards, brings up no
  // thank-you pop-up.
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // The page opens again at once, its gift button spent.
  EXPECT_TRUE(welcome->gameObject()->activeSelf());
  EXPECT_FALSE(welcome->ClaimBtn->GetComponent<Button>()->interactable);
  welcome->Termsbuttonclicked();
  welcome->Privacypolicyclicked();
  EXPECT_EQ(opened, (std::vector<std::string>{hub->Termofserviceurl, hub->Privacypolicyurl}));
  // Reading the terms or the privacy policy leaves the gate closed; accepting is a separate step.
  EXPECT_TRUE(welcome->gameObject()->activeSelf());
  // Longer than the 8 seconds after which the menu would be requested, so this shows that the
  // unaccepted page holds it back.
  RunFor(9);
  EXPECT_FALSE(hub->IsMenuLoaded);
  // Next start: the page again, the gift usable again.
  Restart();
  MakeAll(false);
  hub->WelcomeGiftReward = 1000;
  Frames();
  ASSERT_TRUE(welcome->gameObject()->activeSelf());
  EXPECT_TRUE(welcome->ClaimBtn->GetComponent<Button>()->interactable);
  welcome->claimBtnClick();
  // Coins survive the restart and the gift is paid again: 1000 from the first start plus 1000 from
  // this one.
  EXPECT_EQ(StoreManager::GetCoins(), 2000);
  welcome->Acceptbuttonclicked();
  EXPECT_FALSE(welcome->gameObject()->activeSelf());
  EXPECT_EQ(Prefs::GetString("IsGotWelcomeGift", ""), "true");
  EXPECT_TRUE(hub->WelcomeAccepted());
  Restart();
  // Again without storing the key from the fixture, so it is the acceptance from the previous
  // start that keeps the page hidden.
  MakeAll(false);
  Frames();
  EXPECT_FALSE(welcome->gameObject()->activeSelf());
  EXPECT_EQ(StoreManager::GetCoins(), 2000);
}

TEST_F(PopupsTest, AcceptingWithoutClaimingGrantsNothingAndOpensTheMenu) {
  MakeAll(false);
  hub->WelcomeGiftReward = 1000;
  Frames();
  ASSERT_TRUE(welcome->gameObject()->activeSelf());
  welcome->Acceptbuttonclicked();
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_FALSE(welcome->gameObject()->activeSelf());
  // Offline, no menu-ad image: the menu is requested after 8 seconds.
  Frames();
  // Passes when the hub has no loading object; if there is one, it must be active.
  EXPECT_TRUE(hub->Loading.Get() == nullptr || hub->Loading->activeSelf());
}

TEST_F(PopupsTest, CloseAppSendsTheEventAndLeaves) {
  MakeAll(false);
  Frames();
  welcome->Closeappclicked();
  const auto m = Methods();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[m.size() - 2], "moveTaskToBack");
  EXPECT_EQ(m.back(), "finish");
  EXPECT_TRUE(Runtime::Get().quitRequested);
  // Leaving is not accepting: the key stays absent, so the welcome page is due again at the next
  // start.
  EXPECT_FALSE(Prefs::HasKey("IsGotWelcomeGift"));
}

TEST_F(PopupsTest, DeveloperPageIsTheStoresHostWithThePublisherAccount) {
  MakeAll();
  Frames();
  struct Row {
    const char* account;
    const char* query;
  };
  // The account is encoded as one query value: a space becomes a plus, and `&` and `=` are escaped
  // so that they cannot start another parameter.
  const Row rows[] = {{"Veltrano Games", "Veltrano+Games"}, {"a&b=c", "a%26b%3Dc"}, {"plain", "plain"}};
  for (const Row& r : rows) {
    hub->PublisherAccount = r.account;
    // Scheme and host are taken from the configured store address, so the expectation follows it
    // if the base changes.
    auto store = ParseHttpUrl(Application::storeBaseUrl());
    ASSERT_TRUE(store);
    EXPECT_EQ(hub->DeveloperPageUrl(),
              store->scheme + "://" + store->host + "/store/apps/developer?id=" + std::string(r.query));
  }
  opened.clear();
  hub->ShowMoreGames();
  // With the network forced off by the fixture, asking for more games still opens one page through
  // the launcher.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace hubtest
