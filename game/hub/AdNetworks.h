#pragma once
// What the ad adapter needs of the three ad network packages (codes 2, 3 and 4). Objects are named
// by ids (0 = none). Every event arrives on the main thread through the main-thread queue, on a
// later frame than the call that caused it, and names the object it belongs to.
#include <functional>
#include <string>

namespace eng {
class GameObject;
}

namespace adnet {

struct InterstitialEvents {  // network 2
  std::function<void(int id)> loaded, opening, closed, leftApplication;
  std::function<void(int id, const std::string& message)> failedToLoad;
};
struct RewardedEvents {  // network 2's shared rewarded video
  std::function<void()> loaded, opening, started, closed, leftApplication;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void(const std::string& type, double amount)> rewarded;
};
struct Net4Events {
  std::function<void(int id)> loaded, impression, click, closed, validationSucceeded, validationFailed;
  std::function<void(int id, const std::string& error)> failed;
};

// Network 2.
void Net2Initialize(const std::string& appId);
int Net2CreateInterstitial(const std::string& adUnitId, InterstitialEvents events);
void Net2LoadInterstitial(int id);
bool Net2IsInterstitialLoaded(int id);
void Net2ShowInterstitial(int id);
void Net2DestroyInterstitial(int id);
void Net2SetRewardedEvents(RewardedEvents events);
void Net2LoadRewarded(const std::string& adUnitId);
bool Net2IsRewardedLoaded();
void Net2ShowRewarded();

// Network 3: results 0 failed, 1 skipped, 2 finished. An empty placement is the default one.
bool Net3IsSupported();
void Net3Initialize(const std::string& gameId);
bool Net3IsReady(const std::string& placement);
void Net3Show(const std::string& placement, std::function<void(int result)> onResult);

// Network 4.
void Net4Initialize();
int Net4CreateInterstitial(const std::string& placementId, Net4Events events);
int Net4CreateRewarded(const std::string& placementId, Net4Events events);
void Net4Register(int id, eng::GameObject* owner);
void Net4Load(int id);
void Net4Show(int id);
void Net4Dispose(int id);

}  // namespace adnet
