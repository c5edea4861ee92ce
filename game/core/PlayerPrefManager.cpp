/*
 * Forwards typed reads and writes to the preference store, with integer arrays going through
 * PlayerPrefsX for packing.
 */
#include "game/core/PlayerPrefManager.h"

#include "engine/io/prefs.h"
#include "game/core/PlayerPrefsX.h"

void PlayerPrefManager::setIntVal(const std::string& key, int val) { eng::Prefs::SetInt(key, val); }

int PlayerPrefManager::getIntVal(const std::string& key, int defaultVal) { return eng::Prefs::GetInt(key, defaultVal); }

bool PlayerPrefManager::hasKey(const std::string& key) { return eng::Prefs::HasKey(key); }

void PlayerPrefManager::setIntArrayVal(const std::string& key, const std::vector<int>& values) {
  // Nobody acts on a refused write; the store has already logged it.
  PlayerPrefsX::SetIntArray(key, values);
}

// The defaults stand in only for an absent key. A damaged entry comes back empty and a stored
// array keeps its own length, so callers must check the size before indexing up to defSize.
std::vector<int> PlayerPrefManager::getIntArrayVal(const std::string& key, int defVal, int defSize) {
  return PlayerPrefsX::GetIntArray(key, defVal, defSize);
}

void PlayerPrefManager::setStrVal(const std::string& key, const std::string& val) { eng::Prefs::SetString(key, val); }

std::string PlayerPrefManager::getStrVal(const std::string& key, const std::string& defaultVal) {
  return eng::Prefs::GetString(key, defaultVal);
}
