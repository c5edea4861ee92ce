/*
 * Registers for push messages and rebuilds the local reminder schedule when the application pauses
 * or quits. Start publishes the component through the static handle mee, and the pause hook
 * reaches the schedule only through that handle. Before Start, or once the component is destroyed,
 * pausing and quitting therefore schedule nothing. Clearing on resume goes straight to the push
 * package and needs no component.
 */
#include "game/hub/PushNotificator.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdk/notifications.h"
#include "game/hub/PushNotificationsAndroid.h"

using eng::Log;
namespace push = eng::sdk::push;

ENG_CLASS(PushNotificator, eng::MonoBehaviour)
ENG_FIELD(notificationText)
ENG_FIELD(localNotifText)
ENG_FIELD(dayInterval)
ENG_FIELD(localNotifList)
ENG_END()

ENG_CLASS(PushNotificationsAndroid, eng::MonoBehaviour)
ENG_FIELD(delaySeconds)
ENG_END()

void PushNotificator::Start() {
  mee = eng::Handle<PushNotificator>(this);
  shuffle_.InitState(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  eng::Handle<PushNotificator> self(this);
  push::Register(
      kAppCode, kSenderId,
      [self](std::string token) {
        // The answer may arrive after this component is gone, so it is reached through a handle;
        // the static PushTag is set either way.
        if (PushNotificator* me = self.Get()) me->notificationText = "Received token: \n" + token;
        PushTag = token;
        Log::Info("push: registration token received");
      },
      [self](std::string error) {
        std::string text = "Error ocurred while registering to push notifications: \n" + error;
        if (PushNotificator* me = self.Get()) me->notificationText = text;
        Log::Info(text);
      },
      [](std::string payload) { Log::Info(payload); });
  pushNotificationsAndroid =
      eng::Handle<PushNotificationsAndroid>(gameObject()->GetComponent<PushNotificationsAndroid>());
}

void PushNotificator::OnDestroy() {
  // Clears mee only if it still points here, so destroying an older component leaves a newer one
  // registered.
  if (mee.Get() == this) mee = nullptr;
}

void PushNotificator::ShowLocalNotificationNew(int seconds) {
  push::ClearLocalNotifications();
  // The old reminders are already cleared here, so a delay of 10 seconds or less leaves none
  // scheduled.
  if (seconds <= 10) return;
  push::ScheduleLocalNotification(localNotifText, seconds);
  // Each text gets a random key; a stable sort by key gives the shuffled order.
  std::vector<std::pair<std::uint32_t, std::string>> keyed;
  for (const std::string& text : localNotifList) keyed.emplace_back(shuffle_.NextUInt() & 0x7fffffffu, text);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The order is written back, so the next call shuffles this result; it stays a permutation of
  // the same four texts.
  for (size_t i = 0; i < keyed.size(); ++i) localNotifList[i] = keyed[i].second;
  // With dayInterval 3 the texts fall due after 3, 6, 9 and 12 days, the first at 1 * 86400 * 3 =
  // 259200 seconds.
  for (int i = 0; i < 4; ++i)
    push::ScheduleLocalNotification(localNotifList[static_cast<size_t>(i)], (i + 1) * 86400.0 * dayInterval);
}

void PushNotificator::onPushMessage(const std::string&) {}

void PushNotificationsAndroid::OnApplicationPause(bool paused) {
  if (!paused) {
    push::ClearLocalNotifications();
    return;
  }
  if (PushNotificator* n = PushNotificator::mee.Get()) n->ShowLocalNotificationNew(delaySeconds);
}

void PushNotificationsAndroid::OnApplicationQuit() {
  if (PushNotificator* n = PushNotificator::mee.Get()) n->ShowLocalNotificationNew(delaySeconds);
}
