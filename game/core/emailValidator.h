#pragma once
// Tells whether a text has the form of an e-mail address.
#include <string_view>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"

class emailValidator : public eng::MonoBehaviour {
  ENG_COMPONENT(emailValidator)
 public:
  // False for an empty text. Otherwise true exactly when the whole text, letters in either case,
  // matches
  //   [a-z0-9-][a-z0-9.-]*@[a-z0-9.-]+(\.[a-z0-9.-]+)*\.(com|edu|info|gov|int|mil|net|org|biz|
  //   name|museum|coop|aero|pro|tv|[a-z]{2})
  // (checked without a regular expression engine, so a long text costs linear time).
  static bool IsValidEmail(std::string_view email);
};
