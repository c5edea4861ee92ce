#pragma once
// Stand-in of ad network 3: one video ad per runtime, shown by placement with a result callback.
// Initialize starts a load that answers after 0.5 s as services.json sets network3; with fill the
// network is ready, otherwise it is not (nofill and fail log, silence never answers). A new load
// starts after every show, and when IsReady finds neither an ad nor a load running. Show puts up
// a card with Close and a 3 s countdown: closing it after the countdown gives Finished, before it
// Skipped. Show when not ready gives Failed. Results arrive through the main-thread queue on a
// later frame than their cause, never inside Show.
#include <functional>
#include <string_view>

namespace eng::sdk::network3 {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

bool IsSupported();
// The game id is logged as its last 4 characters. A second call changes nothing.
void Initialize(std::string_view gameId, bool testMode = false);
bool IsInitialized();
bool IsReady(std::string_view placementId = "");
void Show(std::string_view placementId, std::function<void(ShowResult)> resultCallback);

}  // namespace eng::sdk::network3
