#pragma once
// Preference key names of the current family and the typed operations other classes call.
// Every get reads the store and every set writes it; nothing is cached here.
#include <string>
#include <vector>

class PlayerPrefManager {
 public:
  // Key texts are saved data: they must stay byte for byte as they are.
  static inline const std::string levelsUnlocked = "levelsUnlocked_QX";
  static inline const std::string levels_Wa_Unlocked = "levelsUnlocked_WA";
  static inline const std::string levels_Wb_Unlocked = "levelsUnlocked_WB";
  static inline const std::string bikesUnlocked = "bikesUnlocked_QX";
  static inline const std::string shirtsUnlocked = "shirtsUnlocked_QX";
  static inline const std::string pantsUnlocked = "pantsUnlocked_QX";
  static inline const std::string helmetsUnlocked = "helmetsUnlocked_QX";
  static inline const std::string totalPacksUnlocked = "totalPacksUnlocked_QX";
  static inline const std::string totalCoinsHave = "totalCoins_QX";
  static inline const std::string musicKEY = "musicKey_QX";
  static inline const std::string soundsKey = "soundsKey_QX";
  static inline const std::string authenticationAsked = "authenticationAsked";
  static inline const std::string rated = "rated_QX";
  static inline const std::string liked = "liked_QX";
  static inline const std::string shared = "shared_QX";
  static inline const std::string levelCash = "levelCashWin_QX";
  static inline const std::string bikesAlreadyUnlocked = "bikesAlreadyUnlocked_QX";
  static inline const std::string dailyCTime = "dailyCTime_QX";
  static inline const std::string dailyCoins = "RDailyCoins";
  static inline const std::string totalScore = "totalScore_QX";
  static inline const std::string Last_UserName = "lastusername";
  static inline const std::string Editor_levelsplayed = "Editor_levelsplayed";
  static inline const std::string AllbikesDone = "AllbikesDone";

  static void setIntVal(const std::string& key, int val);
  // The stored integer, or defaultVal when the key is absent (the default is not stored).
  static int getIntVal(const std::string& key, int defaultVal);
  static bool hasKey(const std::string& key);
  // Stored in the packed int-array form of PlayerPrefsX.
  static void setIntArrayVal(const std::string& key, const std::vector<int>& values);
  // The stored array, or defSize copies of defVal when the key is absent (nothing is stored).
  static std::vector<int> getIntArrayVal(const std::string& key, int defVal, int defSize);
  static void setStrVal(const std::string& key, const std::string& val);
  static std::string getStrVal(const std::string& key, const std::string& defaultVal);
};
