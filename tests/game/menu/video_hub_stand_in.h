#pragma once
// A services hub stand-in for the pop-ups: it holds the rewarded videos asked for until the test
// ends them, counts the upgrade pop-up's hand-backs and has the menu-ad flag to set.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "game/core/ServicesHub.h"

namespace menutest {

class VideoHub : public eng::MonoBehaviour, public ServicesHub {
  ENG_COMPONENT(VideoHub)
 public:
  struct Request {
    eng::Handle<eng::Component> owner;
    std::function<void(bool)> callback;
  };
  std::vector<Request> videos;
  int checkDone = 0;

  void Awake() override { ServicesHub::instance = eng::Handle<eng::Component>(this); }
  void RunActions(PageType, int, int) override {}
  void ShowRatePopWithCallback(int, Callback callback) override { callback(); }
  void CheckUpgradeUnlockPopup(int, Callback callback) override { callback(); }
  void ShowMoreGames() override {}
  void Termsofserviceuttonfunction() override {}
  void Privacypolicybuttonfunction() override {}
  void ShowRewardVideoWithCallback(eng::Handle<eng::Component> owner, std::function<void(bool)> callback) override {
    videos.push_back({owner, std::move(callback)});
  }
  void UpgradeUnlockPopupCheckDone() override { ++checkDone; }

  // Ends the oldest video asked for, as the ad network reports it (a gone owner hears nothing).
  void EndVideo(bool rewarded) {
    ASSERT_FALSE(videos.empty()) << "no video was asked for";
    Request r = videos.front();
    videos.erase(videos.begin());
    if (r.owner) r.callback(rewarded);
  }
};

}  // namespace menutest
