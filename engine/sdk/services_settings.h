#pragma once
// <data-dir>/services.json: how the service stand-ins behave, one section per service. Read when a
// runtime starts. The "ads" section sets each network's answer to loads:
//   {"ads": {"network2": "fill", "network3": "nofill", "network4": "silence"}}
// with "fill", "nofill", "silence" or "fail". A network left out fills. The other sections each
// hold one answer:
//   {"signIn": "success" | "fail", "push": "token" | "fail",
//    "socialLogin": "success" | "cancel" | "error"}
// with the first value the default. A missing file is the defaults; a damaged file, an unknown
// network or a bad value logs one line and that setting (or every setting) keeps its default.
#include <array>
#include <string>

#include "engine/sdk/ad_fill.h"

namespace eng::sdk {

enum class SignInAnswer { Success, Fail };
enum class PushAnswer { Token, Fail };
enum class SocialAnswer { Success, Cancel, Error };

struct ServicesSettings {
  std::array<AdFill, kLastAdNetwork + 1> adFill{};  // indexed by network number
  SignInAnswer signIn = SignInAnswer::Success;
  PushAnswer push = PushAnswer::Token;
  SocialAnswer socialLogin = SocialAnswer::Success;

  // Reads `path`; every problem is logged and leaves the default in place.
  static ServicesSettings Read(const std::string& path);
};

}  // namespace eng::sdk
