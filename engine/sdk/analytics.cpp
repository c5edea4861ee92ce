/*
 * Records analytics calls as lines of a local file and simulates the dependency checks of
 * analytics and crash reporting. Events, timed events, user properties and user ids all pass
 * through one writer, which stamps the time and reports whether the line was kept. State lives in
 * the current SdkModule, so without a runtime the queries answer false and the checks never call
 * back. The two checks differ in thread: analytics continues through the module's queue, crash
 * reporting on a worker thread that is handed its module explicitly.
 */
#include "engine/sdk/analytics.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/sdk/data_file.h"
#include "engine/sdk/log_id.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk {

using detail::SdkModule;

const char* ToString(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableMissing";
}

namespace {
DependencyStatus CheckStatus(SdkModule* m) {
  // A missing module counts as missing dependencies.
  return m && m->dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
}
}  // namespace

namespace analytics {

namespace {

// The services initialised in this runtime.
std::set<std::string>* Initialized() {
  // The pointer leads into the module itself, so it must not be kept beyond the call that asked
  // for it.
  SdkModule* m = SdkModule::Current();
  return m ? &m->analyticsInitialized : nullptr;
}

RecordStatus Write(std::string_view service, std::string_view name, const Params& params, bool timed = false) {
  nlohmann::json line = {{"service", std::string(service)},
                         {"name", std::string(name)},
                         {"params", nlohmann::json(params)},
                         {"time", detail::WallNow()}};
  // The key is added only for timed events; ordinary lines have no "timed" entry at all.
  if (timed) line["timed"] = true;
  const std::string path = detail::DataPath("analytics.jsonl");
  if (path.empty()) return RecordStatus::NotKept;
  // An indent of -1 keeps the JSON on one line, which a file of one record per line depends on.
  // The replace handler swaps invalid UTF-8 for a substitute character, where the default handler
  // would throw.
  return detail::AppendLine(path, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
             ? RecordStatus::Recorded
             : RecordStatus::NotKept;
}

}  // namespace

void Initialize(std::string_view service, std::string_view appKey) {
  // Services are kept in a set, so initialising one twice has no further effect. Without a runtime
  // the call is only logged.
  if (auto* s = Initialized()) s->insert(std::string(service));
  Log::Info(std::string(service) + ": initialised" + (appKey.empty() ? "" : ", key " + LogId(appKey)));
}

bool IsInitialized(std::string_view service) {
  auto* s = Initialized();
  return s && s->count(std::string(service)) > 0;
}

RecordStatus LogEvent(std::string_view service, std::string_view name, const Params& params) {
  // Does not consult IsInitialized: an event is written whether or not its service was
  // initialised.
  return Write(service, name, params);
}

RecordStatus LogTimedEvent(std::string_view service, std::string_view name, const Params& params) {
  return Write(service, name, params, true);
}

void EndTimedEvent(std::string_view service, std::string_view name) {
  // The end line has the same service and name as the start line, and its "ended" parameter tells
  // the two apart. No start is looked up, and the write result is not passed on.
  Write(service, name, Params{{"ended", "true"}}, true);
}

void SetUserProperty(std::string_view service, std::string_view name, std::string_view value) {
  Write(service, "user property", Params{{std::string(name), std::string(value)}});
}

// The id goes through LogId first, so the file holds that shortened form and not the id as given.
void SetUserId(std::string_view service, std::string_view id) { Write(service, "user id", Params{{"id", LogId(id)}}); }

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  SdkModule* m = SdkModule::Current();
  if (!m) {
    Log::Warning("analytics: no runtime; dependency check not run");
    return;
  }
  // The status is fixed at the time of the call; a setting changed before the continuation runs
  // does not alter it.
  const DependencyStatus status = CheckStatus(m);
  if (continuation) m->Deliver([continuation, status] { continuation(status); });
}

}  // namespace analytics

namespace crash_reporting {

namespace {
// The module of the check a worker thread answers; the worker reads no runtime state.
thread_local SdkModule* workerModule = nullptr;
// On a check's worker thread this is the module the check was started with; on other threads
// workerModule is null and the current module is used.
SdkModule* Module() { return workerModule ? workerModule : SdkModule::Current(); }
}  // namespace

void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  SdkModule* m = SdkModule::Current();
  if (!m) {
    Log::Warning("crash reporting: no runtime; dependency check not run");
    return;
  }
  const DependencyStatus status = CheckStatus(m);
  // The thread holds a plain pointer to the module and is stored in it, so the module has to
  // outlive the thread and join it before the thread object is destroyed.
  m->workers.emplace_back([continuation = std::move(continuation), status, m] {
    // Must come before the continuation, which may call TakeDefaultInstance or Started and would
    // otherwise look up the current module from this thread.
    workerModule = m;
    if (continuation) continuation(status);
  });
}

void TakeDefaultInstance() {
  SdkModule* m = Module();
  if (!m) return;
  // exchange returns the previous value in one atomic step, so when several threads race here just
  // one of them logs the start.
  if (!m->crashReportingStarted.exchange(true)) Log::Info("crash reporting: started (recorded only)");
}

bool Started() {
  SdkModule* m = Module();
  return m && m->crashReportingStarted.load();
}

}  // namespace crash_reporting
}  // namespace eng::sdk
