/*
 * Takes the default crash-reporting instance only after the dependency check reports the packages
 * as available, and logs the status otherwise; the callback captures nothing, so it does not need
 * this component to be alive when the answer comes.
 */
#include "game/hub/CrashReportingInit.h"

#include "engine/core/log.h"
#include "engine/sdk/analytics.h"

ENG_CLASS(CrashReportingInit, eng::MonoBehaviour)
ENG_END()

void CrashReportingInit::Start() {
  eng::sdk::crash_reporting::CheckAndFixDependenciesAsync([](eng::sdk::DependencyStatus status) {
    if (status == eng::sdk::DependencyStatus::Available)
      eng::sdk::crash_reporting::TakeDefaultInstance();
    else
      eng::Log::Error(std::string("Could not resolve all crash-reporting dependencies: ") + eng::sdk::ToString(status));
  });
}
