/*
 * Keeps scheduled notifications of two sources, "local" and "push", in one JSON file. No list is
 * held between calls: each operation reads it through Current, and a change is written back whole
 * by Save. Push registration stands apart from the file and answers from the settings through the
 * module's outbox.
 */
#include "engine/sdk/notifications.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/sdk/data_file.h"
#include "engine/sdk/log_id.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk {

using detail::SdkModule;

namespace {

const char* kFile = "notifications.json";

// A document without the list gives an empty result silently, one of the wrong type gives it with
// a warning. Bad entries are skipped singly so the rest survive, and the next Save leaves them out
// of the file.
std::vector<ScheduledNotification> Load() {
  std::vector<ScheduledNotification> out;
  nlohmann::json doc = detail::ReadObjectFile(detail::DataPath(kFile));
  if (!doc.contains("notifications")) return out;
  if (!doc["notifications"].is_array()) {
    Log::Warning("notifications.json: notifications must be a list; none kept");
    return out;
  }
  for (const auto& e : doc["notifications"]) {
    // The object test must come first, since value() throws on other JSON types. The null default
    // makes a missing key fail its type test instead of throwing. An id of 3.5 is rejected, while
    // due may be whole or fractional.
    if (!e.is_object() || !e.value("id", nlohmann::json()).is_number_integer() ||
        !e.value("due", nlohmann::json()).is_number() || !e.value("title", nlohmann::json()).is_string() ||
        !e.value("text", nlohmann::json()).is_string()) {
      Log::Warning("notifications.json: an entry without id, due, title and text skipped");
      continue;
    }
    ScheduledNotification n;
    n.id = e["id"].get<long long>();
    n.due = e["due"].get<double>();
    n.title = e["title"].get<std::string>();
    n.text = e["text"].get<std::string>();
    // The source is optional: a missing or non-string one counts as "local", so CancelAll removes
    // that entry and ClearLocalNotifications does not. The type is tested first because value()
    // with a string default throws on a mismatch.
    n.source =
        e.value("source", nlohmann::json("local")).is_string() ? e.value("source", std::string("local")) : "local";
    out.push_back(std::move(n));
  }
  return out;
}

void Save(std::vector<ScheduledNotification> list) {
  // The stable sort keeps notifications with equal due times in the order they had in the list.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  nlohmann::json arr = nlohmann::json::array();
  for (const auto& n : list)
    arr.push_back({{"id", n.id}, {"due", n.due}, {"title", n.title}, {"text", n.text}, {"source", n.source}});
  detail::WriteObjectFile(detail::DataPath(kFile), nlohmann::json{{"notifications", arr}});
}

// The kept list, with missed ones dropped at the first use of a run.
std::vector<ScheduledNotification> Current() {
  std::vector<ScheduledNotification> list = Load();
  SdkModule* m = SdkModule::Current();
  // The flag lives in the module, so the sweep happens once per runtime. Entries that come due
  // later in the run stay listed, and without a runtime nothing is swept.
  if (m && !m->notificationsSwept) {
    m->notificationsSwept = true;
    const double now = detail::WallNow();
    // The comparison is strict: with now at 1000, an entry due at 999.5 is dropped and one due at
    // 1000 stays.
    const auto missed =
        std::count_if(list.begin(), list.end(), [now](const ScheduledNotification& n) { return n.due < now; });
    if (missed > 0) {
      list.erase(
          std::remove_if(list.begin(), list.end(), [now](const ScheduledNotification& n) { return n.due < now; }),
          list.end());
      Log::Info("notifications: " + std::to_string(missed) + " missed while the game was closed, dropped");
      Save(list);
    }
  }
  return list;
}

void Add(ScheduledNotification n) {
  std::vector<ScheduledNotification> list = Current();
  // Identity is source plus id, so local 1 and push 1 can both exist, while a second local 1
  // replaces the first.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&n](const ScheduledNotification& o) { return o.source == n.source && o.id == n.id; }),
             list.end());
  // Logged before the move below empties n. The clock is read again here, so a 5 s delay may have
  // shrunk to 4.9998, which rounding prints as 5.
  Log::Info("notification " + std::to_string(n.id) + " (" + n.source + ") in " +
            std::to_string(static_cast<long long>(std::llround(n.due - detail::WallNow()))) + " s: " + n.title + ": " +
            n.text);
  list.push_back(std::move(n));
  Save(std::move(list));
}

void RemoveSource(const std::string& source) {
  std::vector<ScheduledNotification> list = Current();
  const size_t before = list.size();
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const ScheduledNotification& o) { return o.source == source; }),
      list.end());
  Log::Info("notifications: " + std::to_string(before - list.size()) + " " + source + " cancelled");
  // The list only shrinks here, so an equal size means nothing matched and the file need not be
  // rewritten.
  if (before != list.size()) Save(std::move(list));
}

}  // namespace

std::vector<ScheduledNotification> ScheduledNotifications() {
  std::vector<ScheduledNotification> list = Current();
  // Current returns the order found in the file, so sorting here keeps the due order even if the
  // file was edited by hand.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
  return list;
}

namespace local_notifications {

void CancelAll() { RemoveSource("local"); }

void Send(long long id, double delaySeconds, std::string_view title, std::string_view text, const Style&) {
  // NaN, infinity and negatives become 0, which makes the notification due now. A NaN due time
  // would also break the ordering that the sorts rely on.
  if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
  Add(ScheduledNotification{id, detail::WallNow() + delaySeconds, std::string(title), std::string(text), "local"});
}

}  // namespace local_notifications

namespace push {

void Register(std::string_view appCode, std::string_view senderId, std::function<void(std::string)> onToken,
              std::function<void(std::string)> onFailure, std::function<void(std::string)> onMessage) {
  (void)onMessage;  // the desktop receives no payloads
  SdkModule* m = SdkModule::Current();
  if (!m) {
    Log::Warning("push: no runtime; not registered");
    return;
  }
  Log::Info("push: registering app " + LogId(appCode) + ", sender " + LogId(senderId));
  if (m->settings.push == PushAnswer::Token) {
    // Set at once, with or without a token callback, while the callback itself waits in the
    // outbox.
    m->push.registered = true;
    std::string token = "desktop-push-token-" + std::string(appCode);
    // The lambda holds copies of the callback and token because it runs after Register has
    // returned.
    if (onToken) m->Deliver([onToken, token] { onToken(token); });
  } else {
    std::string error = "push service unavailable (desktop stand-in set to fail)";
    if (onFailure) m->Deliver([onFailure, error] { onFailure(error); });
  }
}

void ScheduleLocalNotification(std::string_view text, double delaySeconds) {
  SdkModule* m = SdkModule::Current();
  if (!m) return;
  if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
  // The caller supplies neither id nor title, so the module's counter and the product name fill
  // them in.
  Add(ScheduledNotification{m->push.nextId++, detail::WallNow() + delaySeconds, Application::productName(),
                            std::string(text), "push"});
}

void ClearLocalNotifications() { RemoveSource("push"); }

}  // namespace push
}  // namespace eng::sdk
