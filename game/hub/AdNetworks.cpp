// The ad network packages behind the adapter. Until the desktop stand-ins are part of the engine
// no network answers: nothing loads, nothing is ready and network 3 is not supported.
#include "game/hub/AdNetworks.h"

namespace adnet {

void Net2Initialize(const std::string&) {}
int Net2CreateInterstitial(const std::string&, InterstitialEvents) { return 0; }
void Net2LoadInterstitial(int) {}
bool Net2IsInterstitialLoaded(int) { return false; }
void Net2ShowInterstitial(int) {}
void Net2DestroyInterstitial(int) {}
void Net2SetRewardedEvents(RewardedEvents) {}
void Net2LoadRewarded(const std::string&) {}
bool Net2IsRewardedLoaded() { return false; }
void Net2ShowRewarded() {}
bool Net3IsSupported() { return false; }
void Net3Initialize(const std::string&) {}
bool Net3IsReady(const std::string&) { return false; }
void Net3Show(const std::string&, std::function<void(int)>) {}
void Net4Initialize() {}
int Net4CreateInterstitial(const std::string&, Net4Events) { return 0; }
int Net4CreateRewarded(const std::string&, Net4Events) { return 0; }
void Net4Register(int, eng::GameObject*) {}
void Net4Load(int) {}
void Net4Show(int) {}
void Net4Dispose(int) {}

}  // namespace adnet
