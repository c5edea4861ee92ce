#include "engine/sdk/test_control.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/cards.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk {

using detail::SdkModule;

namespace {
// Also the bounds check for adFill, which is indexed by network number.
bool ValidNetwork(int network) { return network >= kFirstAdNetwork && network <= kLastAdNetwork; }
}  // namespace

void TestControl::SetAdFill(int network, AdFill fill) {
  SdkModule* m = SdkModule::Current();
  if (!m || !ValidNetwork(network)) {
    Log::Warning("TestControl::SetAdFill: no ad network " + std::to_string(network));
    return;
  }
  m->settings.adFill[static_cast<size_t>(network)] = fill;
}

AdFill TestControl::adFill(int network) {
  SdkModule* m = SdkModule::Current();
  // Fill here can also mean an invalid number or no runtime.
  if (!m || !ValidNetwork(network)) return AdFill::Fill;
  return m->settings.adFill[static_cast<size_t>(network)];
}

void TestControl::SetSignIn(SignInAnswer answer) {
  if (SdkModule* m = SdkModule::Current()) m->settings.signIn = answer;
}

void TestControl::SetPush(PushAnswer answer) {
  if (SdkModule* m = SdkModule::Current()) m->settings.push = answer;
}

void TestControl::SetSocialLogin(SocialAnswer answer) {
  if (SdkModule* m = SdkModule::Current()) m->settings.socialLogin = answer;
}

void TestControl::SetDependenciesAvailable(bool available) {
  if (SdkModule* m = SdkModule::Current()) m->dependenciesAvailable = available;
}

void TestControl::SetWallClock(std::optional<double> secondsSince1970) {
  if (SdkModule* m = SdkModule::Current()) m->wallClock = secondsSince1970;
}

// Replaces the whole settings struct, so earlier SetAdFill, SetSignIn, SetPush and SetSocialLogin
// changes are lost. The wall clock and dependency flag lie outside it and stay.
void TestControl::ReloadSettings() {
  if (SdkModule* m = SdkModule::Current()) m->settings = ServicesSettings::Read(m->settingsPath);
}

bool TestControl::PressCardButton(std::string_view label) { return Cards::PressButton(label); }

bool TestControl::PressCard() {
  Card* top = Cards::Top();
  if (!top) return false;
  top->OnPress();
  return true;
}

std::string TestControl::CardTitle() {
  Card* top = Cards::Top();
  return top ? top->View(Runtime::Get().clock().Now()).title : "";
}

}  // namespace eng::sdk
