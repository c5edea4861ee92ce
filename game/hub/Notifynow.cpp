/*
 * Schedules a series of local notifications when the component awakes and keeps the progress in
 * preferences, so a finished series is not scheduled again. Awake picks the text and delay at the
 * stored position and hands them to SendNotification through content and Timervalueinhrs;
 * SendNotification sends and advances the position. Instance must be set before the first send,
 * because the end of the series is checked through it.
 */
#include "game/hub/Notifynow.h"

#include <algorithm>
#include <chrono>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/sdk/notifications.h"

using eng::Prefs;
namespace local = eng::sdk::local_notifications;

ENG_CLASS(Notifynow, eng::MonoBehaviour)
ENG_FIELD(title)
ENG_FIELD(content)
ENG_FIELD(Allnotificaiontexts)
ENG_FIELD(AllTimervalueinhrs)
ENG_FIELD(Timervalueinhrs)
ENG_END()

int Notifynow::SeriesLength() const {
  return static_cast<int>(std::min(Allnotificaiontexts.size(), AllTimervalueinhrs.size()));
}

void Notifynow::Awake() {
  Instance = eng::Handle<Notifynow>(this);
  ids_.InitState(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // This return comes before CancelAll, so a finished series keeps its pending notifications.
  if (Prefs::GetInt("Stopnotification", 0) == 1) return;
  local::CancelAll();
  if (Allnotificaiontexts.empty()) return;
  for (size_t i = 0; i < Allnotificaiontexts.size(); ++i) {
    // Each send moves the stored position, so it is read afresh; i only limits the number of
    // passes.
    Notificationindexvalue = Prefs::GetInt("Notificationtimerindex", 0);
    if (Notificationindexvalue < 0 || Notificationindexvalue >= SeriesLength()) continue;
    const auto at = static_cast<size_t>(Notificationindexvalue);
    Timervalueinhrs = AllTimervalueinhrs[at];
    content = Allnotificaiontexts[at];
    SendNotification();
  }
}

void Notifynow::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Notifynow::SendNotification() {
  local::Style style;
  style.smallIcon = "heart";
  style.iconColor[0] = 0;
  style.iconColor[1] = 0.5f;
  style.iconColor[2] = 0;
  style.tickerText = "Ticker";
  style.largeIcon = "app_icon";
  const long long id = ids_.Range(0, 2147483647);
  local::Send(id, Timervalueinhrs * 3600.0, eng::Application::productName(), " " + content, style);
  // What the plug-in's send does afterwards: advance the series and end it at its last position.
  const int next = Prefs::GetInt("Notificationtimerindex", 0) + 1;
  Prefs::SetInt("Notificationtimerindex", next);
  const Notifynow* series = Instance.Get();
  // With nine positions, sending position 8 makes next 9 and ends the series.
  if (series && next >= series->SeriesLength()) Prefs::SetInt("Stopnotification", 1);
}
