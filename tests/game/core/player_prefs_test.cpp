#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/PlayerPrefsX.h"
#include "game/core/gameEnum.h"
#include "support/temp_dir.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::Prefs;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Prefs::Open(dir.path())); }
  void TearDown() override { Prefs::Close(); }
  TempDir dir;
};

// The stored text is saved data other installs already hold, so it is compared byte for byte.
TEST_F(PlayerPrefsTest, IntArrayStoredForm) {
  const std::pair<std::vector<int>, const char*> rows[] = {
      {{1, 0}, "AQEAAAAAAAAA"},
      {{}, "AQ=="},
      {{-1}, "Af////8="},
      {{INT_MIN, INT_MAX}, "AQAAAID///9/"},
  };
  for (auto& [values, text] : rows) {
    LogCapture log;
    ASSERT_TRUE(PlayerPrefsX::SetIntArray("arr", values));
    EXPECT_EQ(Prefs::GetString("arr"), text);
    EXPECT_EQ(PlayerPrefsX::GetIntArray("arr"), values) << text;
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0) << text;
  }
}

TEST_F(PlayerPrefsTest, DamagedOrForeignArraysReadEmptyAndStayStored) {
  const std::string key = "arr";
  const std::string corrupt = "Corrupt preference file for " + key;
  const std::string notInt = key + " is not a Int32 array";
  const std::pair<const char*, std::string> rows[] = {
      {"", corrupt},          // no bytes at all
      {"AQE=", corrupt},      // 2 bytes
      {"AQEA", corrupt},      // 3 bytes
      {"AQEAAA==", corrupt},  // 4 bytes
      {"not base64!", corrupt},
      {"AQEAAAAAAAAA\n", corrupt},  // a valid array with a line break after it
      {"AAAAgD8=", notInt},         // a float array (1.0) of fitting length
      {"Bw==", notInt},             // an empty colour array
  };
  for (auto& [text, line] : rows) {
    SCOPED_TRACE(std::string("stored \"") + text + "\"");
    Prefs::SetString(key, text);
    LogCapture log;
    EXPECT_TRUE(PlayerPrefsX::GetIntArray(key).empty());
    EXPECT_TRUE(PlayerPrefsX::GetIntArray(key, 1, 10).empty()) << "an existing key never gives the default";
    EXPECT_EQ(log.Count(LogLevel::Error, line), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 2);
    EXPECT_EQ(Prefs::GetString(key), text);
  }
  // An entry of another type is not an array either, and is left as it is.
  Prefs::SetInt(key, 12);
  LogCapture log;
  EXPECT_TRUE(PlayerPrefsX::GetIntArray(key).empty());
  EXPECT_EQ(log.Count(LogLevel::Error, corrupt), 1);
  EXPECT_EQ(Prefs::GetInt(key), 12);
}

TEST_F(PlayerPrefsTest, AbsentArrayGivesTheDefaultAndStoresNothing) {
  LogCapture log;
  const std::string& key = PlayerPrefManager::bikesUnlocked;
  EXPECT_TRUE(PlayerPrefsX::GetIntArray(key).empty());
  EXPECT_EQ(PlayerPrefManager::getIntArrayVal(key, 1, 10), std::vector<int>(10, 1));
  EXPECT_EQ(PlayerPrefsX::GetIntArray(key, 7, 0), std::vector<int>());
  EXPECT_FALSE(PlayerPrefManager::hasKey(key));
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);

  const std::vector<int> flags = {0, 1, 1, 0, 1, 1, 1, 1, 1, 0};
  PlayerPrefManager::setIntArrayVal(key, flags);
  EXPECT_EQ(Prefs::GetString(key), "AQAAAAABAAAAAQAAAAAAAAABAAAAAQAAAAEAAAABAAAAAQAAAAAAAAA=");
  EXPECT_EQ(PlayerPrefManager::getIntArrayVal(key, 1, 10), flags);
  // A stored array keeps its own length, whatever default size is asked for.
  EXPECT_EQ(PlayerPrefManager::getIntArrayVal(key, 1, 3), flags);
}

TEST_F(PlayerPrefsTest, RefusedArrayWriteReportsFalse) {
  Prefs::Close();
  EXPECT_FALSE(PlayerPrefsX::SetIntArray("arr", {1, 2}));
}

TEST_F(PlayerPrefsTest, IntAndStringValues) {
  const std::string& coins = PlayerPrefManager::totalCoinsHave;
  EXPECT_EQ(PlayerPrefManager::getIntVal(coins, 5), 5);
  EXPECT_FALSE(PlayerPrefManager::hasKey(coins)) << "a default read must not store the default";
  PlayerPrefManager::setIntVal(coins, -250);
  EXPECT_EQ(PlayerPrefManager::getIntVal(coins, 5), -250);
  EXPECT_TRUE(PlayerPrefManager::hasKey(coins));

  const std::string& done = PlayerPrefManager::AllbikesDone;
  EXPECT_EQ(PlayerPrefManager::getStrVal(done, "false"), "false");
  EXPECT_FALSE(PlayerPrefManager::hasKey(done));
  PlayerPrefManager::setStrVal(done, "true");
  EXPECT_EQ(PlayerPrefManager::getStrVal(done, "false"), "true");
  // The two families share one store, and the values survive a restart.
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(PlayerPrefManager::getIntVal("totalCoins_QX", 0), -250);
  EXPECT_EQ(PlayerPrefManager::getStrVal("AllbikesDone", ""), "true");
}

// Key texts whose field names invite a wrong guess.
TEST(PreferenceKeys, TextsDifferFromTheirFieldNames) {
  const std::pair<const std::string&, const char*> rows[] = {
      {gameEnum::Bikesunlocked, "100000000asdf"},
      {gameEnum::Trouserunlocked, "100000000asdasdfasdfa"},
      {gameEnum::Earnedcash, "Cash"},
      {PlayerPrefManager::totalCoinsHave, "totalCoins_QX"},
      {PlayerPrefManager::levels_Wa_Unlocked, "levelsUnlocked_WA"},
      {PlayerPrefManager::levelCash, "levelCashWin_QX"},
      {PlayerPrefManager::musicKEY, "musicKey_QX"},
      {PlayerPrefManager::dailyCoins, "RDailyCoins"},
      {PlayerPrefManager::Last_UserName, "lastusername"},
  };
  for (auto& [field, text] : rows) EXPECT_EQ(field, text);
}

}  // namespace
