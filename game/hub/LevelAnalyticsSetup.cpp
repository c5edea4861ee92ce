/*
 * Sets up the second analytics service and sends it the level events. Start requests a dependency
 * check, whose callback stores the status and calls InitializeService if the packages are
 * available; serviceInitialized turns true at the end of that set-up. SetGameAnalyticsEvent maps
 * three page types to content values and ignores the others.
 */
#include "game/hub/LevelAnalyticsSetup.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/hub/PageName.h"

using eng::Log;
namespace analytics = eng::sdk::analytics;

ENG_CLASS(LevelAnalyticsSetup, eng::MonoBehaviour)
ENG_END()

namespace {
const char* kService = analytics::kSecond;
// The service's standard names.
const char* kLevelStart = "level_start";
const char* kLevelName = "level_name";
const char* kContentType = "content_type";
const char* kSignUpMethod = "sign_up_method";
}  // namespace

void LevelAnalyticsSetup::Awake() { Instance = eng::Handle<LevelAnalyticsSetup>(this); }

void LevelAnalyticsSetup::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void LevelAnalyticsSetup::Start() {
  Log::Info("LevelAnalyticsSetup: checking the analytics dependencies");
  // The answer comes later, so the callback holds a handle. If the component has been destroyed by
  // then, the answer is dropped and the service is not set up.
  eng::Handle<LevelAnalyticsSetup> self(this);
  analytics::CheckAndFixDependenciesAsync([self](eng::sdk::DependencyStatus status) {
    LevelAnalyticsSetup* me = self.Get();
    if (!me) return;
    me->dependencyStatus = status;
    if (status == eng::sdk::DependencyStatus::Available)
      me->InitializeService();
    else
      Log::Error(std::string("Could not resolve all analytics dependencies: ") + eng::sdk::ToString(status));
  });
}

void LevelAnalyticsSetup::InitializeService() {
  Log::Info("Enabling data collection.");
  // Initialisation comes first because the user property and user id below are set on this
  // service.
  analytics::Initialize(kService, "");
  Log::Info("Set user properties.");
  analytics::SetUserProperty(kService, kSignUpMethod, "Google");
  // Appname is filled before the next call because the user id is built from it.
  Appname = eng::Application::productName();
  analytics::SetUserId(kService, Appname + "Android");
  serviceInitialized = true;
}

void LevelAnalyticsSetup::SetGameAnalyticsEvent(ServicesHub::PageType CurrentPage, int LvlNo) {
  using PT = ServicesHub::PageType;
  Log::Info(std::string("-------------- SetGameAnalyticsEvent pagetype=") + PageName(CurrentPage));
  const char* content = nullptr;
  switch (CurrentPage) {
    case PT::InGame:
      content = "Level Start";
      break;
    case PT::LC:
      content = "Level Complete";
      break;
    case PT::LF:
      content = "Level Fail";
      break;
    default:
      return;
  }
  // Start, completion and failure share the event name level_start and differ in content_type:
  // completing level 7 sends level_name "Level7" with content_type "Level Complete".
  analytics::LogEvent(kService, kLevelStart, {{kLevelName, "Level" + std::to_string(LvlNo)}, {kContentType, content}});
}
