#pragma once
// Test control of the service stand-ins: change the settings of services.json at run time and
// press the buttons of the card on screen. Changes apply to loads started afterwards.
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/ad_fill.h"
#include "engine/sdk/services_settings.h"

namespace eng::sdk {

class TestControl {
 public:
  // Network 2, 3 or 4; another number logs and changes nothing.
  static void SetAdFill(int network, AdFill fill);
  static AdFill adFill(int network);
  static void SetSignIn(SignInAnswer answer);
  static void SetPush(PushAnswer answer);
  static void SetSocialLogin(SocialAnswer answer);
  // Whether the analytics and crash-reporting dependency checks find their packages (true).
  static void SetDependenciesAvailable(bool available);
  // Fixes the wall clock the notification and analytics stand-ins read (seconds since 1970);
  // nullopt goes back to the system clock.
  static void SetWallClock(std::optional<double> secondsSince1970);
  // Reads <data-dir>/services.json again (the defaults when the runtime has no data folder).
  static void ReloadSettings();
  // Clicks a button of the card on top ("Close"); false when no card shows or it has no such
  // button.
  static bool PressCardButton(std::string_view label);
  // A press on the card on top outside its buttons (an ad's click); false when no card shows.
  static bool PressCard();
  // The title of the card on top, "" when none.
  static std::string CardTitle();
};

}  // namespace eng::sdk
