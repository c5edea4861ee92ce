/*
 * Runs one video unit per runtime, kept in SdkModule::network3, through a cycle of load, show,
 * result and reload. Initialize creates the unit and starts the first load, Show stores the
 * caller's callback, and the unit's closed hook passes it the outcome and loads again.
 */
#include "engine/sdk/network3.h"

#include <string>

#include "engine/core/log.h"
#include "engine/sdk/ad_unit.h"
#include "engine/sdk/log_id.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk::network3 {

using detail::AdKind;
using detail::AdUnit;
using detail::SdkModule;

namespace {

void Result(SdkModule& m, const std::function<void(ShowResult)>& callback, ShowResult result) {
  // Calling an empty std::function throws, so a missing callback is dropped before anything is
  // queued.
  if (!callback) return;
  m.Deliver([callback, result] { callback(result); });
}

}  // namespace

bool IsSupported() { return true; }

void Initialize(std::string_view gameId, bool testMode) {
  SdkModule* m = SdkModule::Current();
  if (!m) {
    Log::Warning("network 3: no runtime; not initialised");
    return;
  }
  if (m->network3.initialized) {
    Log::Info("network 3: already initialised");
    return;
  }
  m->network3.initialized = true;
  Log::Info("network 3: initialised, game " + LogId(gameId) + (testMode ? " (test mode)" : ""));
  AdUnit::Hooks hooks;
  hooks.closed = [](bool watched) {
    SdkModule* mod = SdkModule::Current();
    if (!mod) return;
    auto callback = std::move(mod->network3.result);
    // A moved-from std::function has an unspecified state, hence the explicit reset. Clearing
    // before the call also means nothing the callback stores is wiped afterwards.
    mod->network3.result = nullptr;
    if (callback) callback(static_cast<int>(watched ? ShowResult::Finished : ShowResult::Skipped));
    if (mod->network3.unit) mod->network3.unit->Load();
  };
  m->network3.unit =
      std::make_shared<AdUnit>(3, AdKind::Rewarded, "network 3 video", std::string(gameId), std::move(hooks));
  m->network3.unit->Load();
}

bool IsInitialized() {
  SdkModule* m = SdkModule::Current();
  return m && m->network3.initialized;
}

// The placement is ignored because one unit serves them all. Asking has a side effect: an idle
// unit without an ad starts loading, so polling recovers from a failed load.
bool IsReady(std::string_view) {
  SdkModule* m = SdkModule::Current();
  if (!m || !m->network3.unit) return false;
  AdUnit& unit = *m->network3.unit;
  if (unit.IsLoaded()) return true;
  if (!unit.IsLoading() && !unit.IsShowing()) unit.Load();
  return false;
}

void Show(std::string_view placementId, std::function<void(ShowResult)> resultCallback) {
  SdkModule* m = SdkModule::Current();
  if (!m) {
    Log::Warning("network 3: no runtime; nothing shown");
    return;
  }
  const std::string placement = placementId.empty() ? "default" : std::string(placementId);
  if (!m->network3.unit || !m->network3.unit->IsLoaded() || !m->network3.unit->Show()) {
    Log::Warning("network 3: placement " + placement + " not ready; show failed");
    Result(*m, resultCallback, ShowResult::Failed);
    return;
  }
  // Stored only after the unit agreed to show, so a failed Show leaves an earlier callback in
  // place. The outcome travels as an int, for example Finished as 2, and is cast back here.
  m->network3.result = [callback = std::move(resultCallback)](int result) {
    if (callback) callback(static_cast<ShowResult>(result));
  };
}

}  // namespace eng::sdk::network3
