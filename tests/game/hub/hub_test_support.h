#pragma once
// A hub object as the start scene makes it (hub, both adapters, the loader, the reward handler and
// a claim pop-up), on a headless runtime with the test clock and an in-memory preference store.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/http.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"
#include "game/core/DontDestroy.h"
#include "game/core/StoreManager.h"
#include "game/hub/AdManager.h"
#include "game/hub/AllAdsHandler.h"
#include "game/hub/CoinsClaimPopHandler.h"
#include "game/hub/FacebookAdHandler.h"
#include "game/hub/IAPCallbacksHandler.h"
#include "game/hub/XMLLoadHandler.h"
#include "support/runtime_test.h"

namespace hubtest {

using namespace eng;

class HubTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override { ASSERT_TRUE(Prefs::OpenInMemory()); }
  RuntimeOptions Options() const override { return options; }
  // A new runtime on the same preference store: the next process start.
  void Restart() {
    Runtime::Destroy();
    MainThread::Clear();
    NewRuntime(kFrameDelta, options);
  }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    Prefs::Close();
    MainThread::Clear();
    Http::SetOffline(false);
    ServicesHub::instance = nullptr;
    StoreManager::totalCoins = 0;
    StoreManager::coinsUpdatedEvent().Clear();
  }

  // The hub's object, created as a scene does: components and fields first, then activation.
  // `loader` false leaves the configuration loader out (its first frame would fetch).
  AdManager* MakeHub(bool loader = false) {
    GameObject* root = GameObject::Create("HubRoot");
    root->SetActive(false);
    root->AddComponent<DontDestroy>();
    hub = root->AddComponent<AdManager>();
    ads = root->AddComponent<AllAdsHandler>();
    fb = root->AddComponent<FacebookAdHandler>();
    if (loader) xml = root->AddComponent<XMLLoadHandler>();
    iap = root->AddComponent<IAPCallbacksHandler>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform()->SetParent(root->transform());
    hub->Canvasobj = canvas->transform();
    GameObject* claim = GameObject::Create("CoinsClaimPop");
    claim->transform()->SetParent(canvas->transform());
    popup = claim->AddComponent<CoinsClaimPopHandler>();
    GameObject* panel = GameObject::Create("PopUp");
    panel->transform()->SetParent(claim->transform());
    popup->PopUp = panel;
    GameObject* close = GameObject::Create("Close");
    close->transform()->SetParent(panel->transform());
    popup->CloseBtn = close;
    popup->Desc = panel->AddComponent<Text>();
    GameObject* line = GameObject::Create("RewardDesc");
    line->transform()->SetParent(panel->transform());
    popup->RewardDesc = line->AddComponent<Text>();
    for (const char* name : {"ToastLayer", "Fader", "Blocker"}) {
      GameObject* g = GameObject::Create(name);
      g->transform()->SetParent(canvas->transform());
    }
    root->SetActive(true);
    return hub;
  }

  RuntimeOptions options;
  AdManager* hub = nullptr;
  AllAdsHandler* ads = nullptr;
  FacebookAdHandler* fb = nullptr;
  XMLLoadHandler* xml = nullptr;
  IAPCallbacksHandler* iap = nullptr;
  CoinsClaimPopHandler* popup = nullptr;
};

}  // namespace hubtest
