/*
 * Plays the social network on the desktop, with the session state (initialised, logged in, granted
 * permissions) held in the current runtime's SdkModule. Login and sharing put up a ChoiceCard and
 * return at once; the button pressed later runs the card's answer function, which builds the
 * result, and Answer queues it through SdkModule::Deliver. Callbacks therefore run after the call
 * that caused them, not inside it. Without a runtime the queries report nothing and no callback is
 * queued.
 */
#include "engine/sdk/social.h"

#include "engine/core/log.h"
#include "engine/platform/cards.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk::social {

using detail::SdkModule;

namespace {

// Read when a button is pressed, not when the card opens, so a setting changed while the card
// shows still counts.
SocialAnswer Setting() {
  SdkModule* m = SdkModule::Current();
  return m ? m->settings.socialLogin : SocialAnswer::Success;
}

// Queues a copy of the callback with its result; an empty callback or a missing runtime drops the
// answer.
template <typename R>
void Answer(const std::function<void(R)>& callback, R result) {
  SdkModule* m = SdkModule::Current();
  if (m && callback) m->Deliver([callback, result] { callback(result); });
}

// A card with a title, lines and two buttons; `answer` gets the label pressed.
class ChoiceCard : public Card {
 public:
  ChoiceCard(std::string title, std::vector<std::string> lines, std::string yes, std::function<void(bool yes)> answer)
      : title_(std::move(title)), lines_(std::move(lines)), yes_(std::move(yes)), answer_(std::move(answer)) {}
  CardView View(double) override {
    CardView v;
    v.background = Color(0.10f, 0.14f, 0.28f, 1);
    v.title = title_;
    v.lines = lines_;
    v.buttons = {yes_, "Cancel"};
    return v;
  }
  void OnButton(const std::string& label) override {
    // Any other label leaves the card up and unanswered.
    if (label != yes_ && label != "Cancel") return;
    Cards::Close(this);
    if (answer_) answer_(label == yes_);
  }

 private:
  std::string title_;
  std::vector<std::string> lines_;
  std::string yes_;
  std::function<void(bool)> answer_;
};

}  // namespace

bool IsInitialized() {
  SdkModule* m = SdkModule::Current();
  return m && m->social.initialized;
}

void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame) {
  (void)onHideGame;  // the desktop never hides the game for the SDK
  SdkModule* m = SdkModule::Current();
  if (!m) {
    Log::Warning("social network: no runtime; not initialised");
    return;
  }
  // Set before the callback is queued, so onInit already sees IsInitialized() return true. A
  // second Init queues its callback again.
  m->social.initialized = true;
  Log::Info("social network: initialised");
  if (onInit) m->Deliver(onInit);
}

void ActivateApp() { Log::Info("social network: app activation"); }

bool IsLoggedIn() {
  SdkModule* m = SdkModule::Current();
  return m && m->social.loggedIn;
}

bool LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void(LoginResult)> callback) {
  // One card at a time. After a false return the callback will not run, so the caller must not
  // wait for it.
  if (Cards::AnyShown()) {
    Log::Warning("social network: another card is on screen; no login");
    return false;
  }
  std::vector<std::string> lines{"The game asks to read:"};
  for (const auto& p : permissions) lines.push_back(p);
  // Captures copies, because the press comes after this function and its arguments are gone.
  auto answer = [permissions, callback](bool yes) {
    LoginResult r;
    const SocialAnswer setting = Setting();
    // The Cancel button wins over the setting: with "error" configured, pressing Cancel still
    // reports cancelled and no error.
    if (!yes || setting == SocialAnswer::Cancel) {
      r.cancelled = true;
    } else if (setting == SocialAnswer::Error) {
      r.error = "login failed (desktop stand-in set to error)";
    } else {
      r.granted = permissions;
      if (SdkModule* m = SdkModule::Current()) {
        m->social.loggedIn = true;
        m->social.granted = permissions;
      }
    }
    Log::Info(std::string("social network: login ") + (r.cancelled       ? "cancelled"
                                                       : r.error.empty() ? "succeeded"
                                                                         : "failed"));
    Answer(callback, r);
  };
  return Cards::Show(std::make_shared<ChoiceCard>("Log in to the social network", lines, "Continue", answer));
}

// Leaves `initialized` alone, so a new login needs no second Init.
void LogOut() {
  if (SdkModule* m = SdkModule::Current()) {
    m->social.loggedIn = false;
    m->social.granted.clear();
  }
  Log::Info("social network: logged out");
}

std::vector<std::string> GrantedPermissions() {
  SdkModule* m = SdkModule::Current();
  return m ? m->social.granted : std::vector<std::string>{};
}

bool ShareLink(std::string_view url, std::string_view title, std::string_view description,
               std::function<void(ShareResult)> callback) {
  if (Cards::AnyShown()) {
    Log::Warning("social network: another card is on screen; no share");
    return false;
  }
  // The link is the first line; an empty title or description adds no blank line.
  std::vector<std::string> lines{std::string(url)};
  if (!title.empty()) lines.push_back(std::string(title));
  if (!description.empty()) lines.push_back(std::string(description));
  auto answer = [callback](bool yes) {
    ShareResult r;
    // The "cancel" setting concerns login alone: with it, pressing Share still succeeds.
    if (!yes)
      r.cancelled = true;
    else if (Setting() == SocialAnswer::Error)
      r.error = "share failed (desktop stand-in set to error)";
    Log::Info(std::string("social network: share ") + (r.cancelled       ? "cancelled"
                                                       : r.error.empty() ? "done"
                                                                         : "failed"));
    Answer(callback, r);
  };
  return Cards::Show(std::make_shared<ChoiceCard>("Share a link", lines, "Share", answer));
}

}  // namespace eng::sdk::social
