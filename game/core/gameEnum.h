#pragma once
// Preference key names of the classic family; the classic menus and shop read and write them
// through the preference store directly.
#include <string>

class gameEnum {
 public:
  // Key texts are saved data. The unlock keys are nine digits plus letters: "100000000" alone is
  // another key.
  static inline const std::string Score = "Score";
  static inline const std::string LevelsUnlocked = "LevelsUnlocked";
  static inline const std::string Bikesunlocked = "100000000asdf";
  static inline const std::string Jerseyunlocked = "100000000aaaa";
  static inline const std::string Helmetsunlocked = "100000000asasas";
  static inline const std::string Packsunlocked = "100000000asasdasd";
  static inline const std::string Trouserunlocked = "100000000asdasdfasdfa";
  static inline const std::string Earnedcash = "Cash";
  static inline const std::string Booster = "Booster";
  static inline const std::string Pro = "Pro";
  static inline const std::string Super = "Super";
  static inline const std::string Mega = "Mega";
  static inline const std::string Likeus = "Likeus";
  static inline const std::string Download = "Download";
  static inline const std::string Share = "Share";
};
