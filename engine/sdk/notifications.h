#pragma once
// Stand-ins of the local-notification plug-in and of the push service. Scheduled notifications
// are kept in <data-dir>/notifications.json as {"notifications": [{"id", "due", "title", "text",
// "source"}]} (due in seconds since 1970; source "local" for the plug-in, "push" for the push
// package) and each is printed as a log line when scheduled. Nothing is shown on the desktop; at
// the first use in a run the ones whose due time has passed are dropped (logged). Push
// registration answers through the main-thread queue with a token or a failure, as the push
// setting of services.json says.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::sdk {

struct ScheduledNotification {
  long long id = 0;
  double due = 0;
  std::string title, text, source;
};

namespace local_notifications {

// What the plug-in's send takes beyond id, delay, title and text; kept for the call's shape.
struct Style {
  bool sound = true, vibrate = true, lights = true;
  std::string smallIcon, tickerText, largeIcon;
  float iconColor[4] = {1, 1, 1, 1};
};

// Cancels every notification of the plug-in (not those of the push package).
void CancelAll();
// A notification with the same id replaces the old one. A negative delay is taken as 0.
void Send(long long id, double delaySeconds, std::string_view title, std::string_view text, const Style& style = {});

}  // namespace local_notifications

namespace push {

// Codes are logged as their last 4 characters. Callbacks: a token, a failure text, a payload.
void Register(std::string_view appCode, std::string_view senderId, std::function<void(std::string)> onToken,
              std::function<void(std::string)> onFailure, std::function<void(std::string)> onMessage = {});
void ScheduleLocalNotification(std::string_view text, double delaySeconds);
// Clears the push package's local notifications.
void ClearLocalNotifications();

}  // namespace push

// Every kept notification, in due order.
std::vector<ScheduledNotification> ScheduledNotifications();

}  // namespace eng::sdk
