#pragma once
// The preference store: typed key-value entries kept in one SQLite file per user.
//
// Every set is committed before it returns (WAL, synchronous = NORMAL), so a killed process
// loses nothing it was told was stored; a power cut may lose the last writes. A damaged file is
// moved aside, never overwritten, and the game starts with empty preferences; a file that only
// cannot be used right now is never touched (see Open and docs/engine.md, "Preferences").
//
// Main thread by contract; calls are serialised internally so a stray worker call is still safe.
#include <string>

namespace eng {

class Prefs {
 public:
  // Opens <dataDir>/prefs.sqlite3, creating the directory. Each failure logs one error:
  //  - a damaged file (SQLite says corrupt or not a database, the integrity check fails, it holds
  //    tables that are not ours, or a folder stands in its place) is renamed to
  //    prefs.sqlite3.corrupt-<YYYYmmdd-HHMMSS> (with its -wal and -shm files) and a fresh store
  //    starts on the file;
  //  - any other failure (I/O error, full disk, read-only file, cannot open, busy) leaves the file
  //    as it is: the store runs in memory with every entry that could still be read from the file.
  //    Sets in that run stay in memory and are lost at exit; the file is tried again at the next
  //    Open, not on later sets;
  //  - an unwritable directory gives an empty in-memory store.
  // Returns true when the store is backed by the file, false when it fell back to memory (still
  // usable, see IsOpen) or could not start at all. An open store is closed first.
  static bool Open(const std::string& dataDir);
  // A store that lives until Close; for tests and for runs that must leave no files behind.
  static bool OpenInMemory();
  // After Close, gets return their defaults and sets return false until the next Open.
  static void Close();

  static bool IsOpen();
  static bool IsInMemory();
  // The file in use; empty when the store is in memory or closed.
  static std::string Path();

  // Entries are typed: a get of another type than the stored one returns the default, a set of
  // another type replaces the entry. Sets return false when nothing was stored.
  static bool SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  // NaN is refused (SQLite cannot keep it); infinities are kept.
  static bool SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  // Any bytes, embedded NULs included.
  static bool SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  // Whether an entry of any type is stored under the key.
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Nothing to do: every set is already committed. Kept so callers can state their intent.
  static void Save();
};

}  // namespace eng
