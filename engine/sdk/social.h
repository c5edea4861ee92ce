#pragma once
// Stand-in of the social network SDK. Init answers through the main-thread queue (always
// initialised on the desktop). Login puts up a card with the asked permissions and Continue and
// Cancel: Continue answers as the socialLogin setting of services.json says ("success": logged in
// with every asked permission granted; "cancel": cancelled; "error": an error text), Cancel
// answers cancelled. ShareLink puts up a card with the link and Share and Cancel: Share answers
// success (an error when socialLogin is "error"), Cancel answers cancelled. Results arrive
// through the queue; nothing is stored across runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::sdk::social {

struct LoginResult {
  bool cancelled = false;
  std::string error;  // empty on success or cancel
  std::vector<std::string> granted;
};

struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;  // empty: the desktop stand-in makes no posts
};

bool IsInitialized();
void Init(std::function<void()> onInit, std::function<void(bool shown)> onHideGame = {});
void ActivateApp();
bool IsLoggedIn();
// False (answered nothing) when another card shows.
bool LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void(LoginResult)> callback);
void LogOut();
std::vector<std::string> GrantedPermissions();
bool ShareLink(std::string_view url, std::string_view title, std::string_view description,
               std::function<void(ShareResult)> callback);

}  // namespace eng::sdk::social
