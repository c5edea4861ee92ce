/*
 * Sends game progress to the analytics service and writes to the log whether each event was
 * recorded. Start opens the service with the key held by the ad adapter and sends two test events;
 * afterwards page changes are turned into level events. Saved preferences remember which start and
 * completion events were already sent, so they do not repeat in later sessions.
 */
#include "game/hub/AnalyticsHandler.h"

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/sdk/analytics.h"
#include "game/hub/AdManager.h"
#include "game/hub/AllAdsHandler.h"
#include "game/hub/PageName.h"

using eng::Log;
using eng::Prefs;
namespace analytics = eng::sdk::analytics;

ENG_CLASS(AnalyticsHandler, eng::MonoBehaviour)
ENG_END()

namespace {
const char* kService = analytics::kFirst;

void Record(const std::string& name, const analytics::Params& params = {}) {
  const analytics::RecordStatus status = analytics::LogEvent(kService, name, params);
  Log::Info("analytics event " + name + ": " + (status == analytics::RecordStatus::Recorded ? "recorded" : "not kept"));
}
}  // namespace

void AnalyticsHandler::Awake() { Instance = eng::Handle<AnalyticsHandler>(this); }

void AnalyticsHandler::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void AnalyticsHandler::Start() {
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  // A missing adapter and an empty key are treated alike: a warning, and the service still starts.
  const std::string key = ads ? ads->ANALYTICS_ANDROID_API_KEY : "";
  if (key.empty()) Log::Warning("AnalyticsHandler: no analytics key on the ad adapter; the service starts without one");
  analytics::Initialize(kService, key);
  Log::Info("AgentVersion: desktop-1.0");
  Log::Info("ReleaseVersion: 1.0");
  Record("Veltrano analytics test");
  const analytics::RecordStatus timed =
      analytics::LogTimedEvent(kService, "Veltrano timed test", {{"Author", "analytics1"}, {"Status", "Registered"}});
  Log::Info(std::string("analytics timed event: ") +
            (timed == analytics::RecordStatus::Recorded ? "recorded" : "not kept"));
  // Ends the timed event by name, so this text must match the one passed to LogTimedEvent.
  analytics::EndTimedEvent(kService, "Veltrano timed test");
}

void AnalyticsHandler::SetGameAnalyticsEvent(ServicesHub::PageType CurrentPage, int LvlNo, int) {
  using PT = ServicesHub::PageType;
  Log::Info(std::string("-------------- SetGameAnalyticsEvent pagetype=") + PageName(CurrentPage));
  const std::string n = std::to_string(LvlNo);
  switch (CurrentPage) {
    case PT::InGame:
      // The first visit to level 7 records "7-Start" and saves "Level7"; later visits find the key
      // and record nothing. Completion works the same way with "LC7". Renaming these keys would
      // make old levels count as new.
      if (!Prefs::HasKey("Level" + n)) {
        Record(n + "-Start");
        Prefs::SetInt("Level" + n, LvlNo);
      }
      break;
    case PT::LC:
      if (!Prefs::HasKey("LC" + n)) {
        Record(n + "-Complete");
        Prefs::SetInt("LC" + n, LvlNo);
      }
      break;
    case PT::LF:
      // Failures have no saved mark, so every failed attempt is recorded.
      Record(n + "-Fail");
      break;
    default:
      break;
  }
}

void AnalyticsHandler::SetCloseAppEvent() { Record("CloseApp"); }

void AnalyticsHandler::SetGameAnalyticsAdEvent(const std::string&) {}
