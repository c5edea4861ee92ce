#include "game/core/emailValidator.h"

#include <array>
#include <cctype>

ENG_CLASS(emailValidator, eng::MonoBehaviour)
ENG_END()

namespace {
bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 128;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLabelChar(char c) { return IsLetter(c) || IsDigit(c) || c == '-'; }
bool IsPartChar(char c) { return IsLabelChar(c) || c == '.'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool IsFinalLabel(std::string_view t) {
  static constexpr std::array<std::string_view, 15> kNames{"com", "edu",  "info",   "gov",  "int",  "mil", "net", "org",
                                                           "biz", "name", "museum", "coop", "aero", "pro", "tv"};
  if (t.size() == 2 && IsLetter(t[0]) && IsLetter(t[1])) return true;
  for (std::string_view n : kNames)
    if (EqualsIgnoringCase(t, n)) return true;
  return false;
}
}  // namespace

bool emailValidator::IsValidEmail(std::string_view email) {
  if (email.empty() || !IsLabelChar(email[0])) return false;
  size_t at = email.find('@');
  if (at == std::string_view::npos) return false;
  for (size_t i = 1; i < at; ++i)
    if (!IsPartChar(email[i])) return false;
  // After the at sign: one or more part characters, then a dot and the final label. A part
  // character may itself be a dot, so "(\.part+)*" adds nothing: the domain is any run of part
  // characters in which some dot (not the first character) is followed by a final label only.
  std::string_view domain = email.substr(at + 1);
  for (char c : domain)
    if (!IsPartChar(c)) return false;
  for (size_t dot = 1; dot < domain.size(); ++dot)
    if (domain[dot] == '.' && IsFinalLabel(domain.substr(dot + 1))) return true;
  return false;
}
