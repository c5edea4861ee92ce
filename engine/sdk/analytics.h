#pragma once
// Stand-ins of the two analytics services and of crash reporting. Each logged event is one JSON
// line in <data-dir>/analytics.jsonl: {"service", "name", "params", "time"} (time in seconds
// since 1970), written when the call is made. User properties and the user id are written the
// same way as events named "user property" and "user id". The dependency checks answer
// "available" unless TestControl::SetDependenciesAvailable(false): the analytics check through
// the main-thread queue, the crash-reporting check on a worker thread (which the game's
// continuation must accept; it is done by the end of the frame); taking crash reporting's
// default instance is recorded.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng::sdk {

enum class DependencyStatus { Available, UnavailableMissing };
const char* ToString(DependencyStatus status);

namespace analytics {

// Service names used in the file: the game's two services.
inline constexpr const char* kFirst = "analytics1";
inline constexpr const char* kSecond = "analytics2";

using Params = std::map<std::string, std::string>;
enum class RecordStatus { Recorded, NotKept };  // NotKept: no data folder or a write failure

// The key is logged as its last 4 characters.
void Initialize(std::string_view service, std::string_view appKey);
bool IsInitialized(std::string_view service);
RecordStatus LogEvent(std::string_view service, std::string_view name, const Params& params = {});
// A timed event writes its start line now ("timed": true) and its end line at EndTimedEvent.
RecordStatus LogTimedEvent(std::string_view service, std::string_view name, const Params& params = {});
void EndTimedEvent(std::string_view service, std::string_view name);
void SetUserProperty(std::string_view service, std::string_view name, std::string_view value);
void SetUserId(std::string_view service, std::string_view id);
void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

}  // namespace analytics

namespace crash_reporting {

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
// Starts crash reporting (recorded; any thread).
void TakeDefaultInstance();
bool Started();

}  // namespace crash_reporting
}  // namespace eng::sdk
