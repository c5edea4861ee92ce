// Cost per frame of the pop-ups that wait hidden: the hub canvas's (welcome page, menu-ad page,
// more-games list, exit, rate, share and like pop-ups, social panel, claim pop-up) and the menu
// scene's (daily-reward pop-up, daily pages, bike unlock pop-up). BM_HiddenPopupsFrame minus
// BM_EmptyFrame is what they add to a frame; BM_ExitKeyCheck is the one Update that runs while
// every pop-up is hidden (the exit pop-up's root stays active for the back key).
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/hub/CoinsClaimPopHandler.h"
#include "game/hub/ExitPopHandler.h"
#include "game/hub/FBLikeNewHandler.h"
#include "game/hub/MenuAdPageHandler.h"
#include "game/hub/MoreGamesHandler.h"
#include "game/hub/RatePopHandler.h"
#include "game/hub/SharePopHandler.h"
#include "game/hub/SocialBtnsController.h"
#include "game/hub/WelcomePageHandler.h"
#include "game/menu/DailyBonus_QX.h"
#include "game/menu/DailyChallangePage_QX.h"
#include "game/menu/Dailyrewardscript.h"
#include "game/menu/Watchvideoupgradescript.h"

namespace {

using eng::GameObject;

GameObject* Child(GameObject* parent, const char* name) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetParent(parent->transform());
  return g;
}

// Every pop-up under one canvas, as the scenes hold them, after their first frame hid them.
void MakeHiddenPopups() {
  GameObject* canvas = GameObject::Create("Canvas");
  Child(canvas, "Claim")->AddComponent<CoinsClaimPopHandler>();
  Child(canvas, "MenuAd")->AddComponent<MenuAdPageHandler>();
  auto* more = Child(canvas, "MoreGames")->AddComponent<MoreGamesHandler>();
  for (int i = 0; i < 10; ++i) more->MGList.emplace_back(Child(more->gameObject(), "Entry"));
  Child(canvas, "Welcome")->AddComponent<WelcomePageHandler>();
  auto* exit = Child(canvas, "Exit")->AddComponent<ExitPopHandler>();
  exit->ExitInNoNet = Child(exit->gameObject(), "ExitInNoNet");
  Child(canvas, "Rate")->AddComponent<RatePopHandler>();
  Child(canvas, "Share")->AddComponent<SharePopHandler>();
  GameObject* like = Child(canvas, "Like");
  like->SetActive(false);
  like->AddComponent<FBLikeNewHandler>();
  Child(canvas, "Social")->AddComponent<SocialBtnsController>();
  for (const char* name : {"DailyRewardPopup", "DailyBonus", "DailyChallenge", "BikeUnlock"}) {
    GameObject* g = Child(canvas, name);
    g->SetActive(false);
  }
  canvas->transform()->Find("DailyRewardPopup")->gameObject()->AddComponent<Dailyrewardscript>();
  canvas->transform()->Find("DailyBonus")->gameObject()->AddComponent<DailyBonus_QX>();
  canvas->transform()->Find("DailyChallenge")->gameObject()->AddComponent<DailyChallangePage_QX>();
  canvas->transform()->Find("BikeUnlock")->gameObject()->AddComponent<Watchvideoupgradescript>();
  eng::Runtime::Get().Frame();
}

void BM_EmptyFrame(benchmark::State& state) {
  eng::Log::SetLevel(eng::LogLevel::Error);
  eng::Runtime::Create(eng::RuntimeOptions{});
  GameObject::Create("Canvas");
  eng::Runtime::Get().Frame();
  for (auto _ : state) eng::Runtime::Get().Frame();
  eng::Runtime::Destroy();
}

void BM_HiddenPopupsFrame(benchmark::State& state) {
  eng::Log::SetLevel(eng::LogLevel::Error);
  eng::Runtime::Create(eng::RuntimeOptions{});
  MakeHiddenPopups();
  for (auto _ : state) eng::Runtime::Get().Frame();
  eng::Runtime::Destroy();
}

void BM_ExitKeyCheck(benchmark::State& state) {
  eng::Log::SetLevel(eng::LogLevel::Error);
  eng::Runtime::Create(eng::RuntimeOptions{});
  MakeHiddenPopups();
  ExitPopHandler* exit = ExitPopHandler::instance.Get();
  for (auto _ : state) exit->Update();
  eng::Runtime::Destroy();
}

}  // namespace

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_HiddenPopupsFrame);
BENCHMARK(BM_ExitKeyCheck);
BENCHMARK_MAIN();
