#include "engine/io/prefs.h"

#include <fcntl.h>  // AT_FDCWD
#include <sqlite3.h>
#include <stdio.h>  // renameat2, RENAME_NOREPLACE
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Stored in the kind column; the value column has no affinity, so SQLite keeps the storage class
// it was bound with (INTEGER, REAL, TEXT) and numbers never pass through text.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// How an attempt to open the file ended, which decides what happens to the file. Only a file that
// is not a preference store is moved aside; a healthy file that cannot be used right now (an I/O
// error, a full disk, a read-only file or folder, another process holding it) is left as it is,
// or the next start would begin without the player's preferences.
enum class Outcome {
  Ok,
  Damaged,      // corrupt, not a database, or not ours: moved aside
  Unavailable,  // anything else: left alone, the run keeps what it can read of it in memory
};

Outcome Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
      return Outcome::Ok;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Outcome::Damaged;
    default:
      return Outcome::Unavailable;
  }
}

struct Store {
  std::mutex mutex;
  sqlite3* db = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  std::string path;
  bool inMemory = false;
  // Until the first Open the store opens itself in memory on use, so early callers do not crash;
  // after a Close it stays closed.
  bool everOpened = false;
  bool warnedClosed = false;

  void Shut() {
    for (sqlite3_stmt** st : {&set, &get, &has, &del, &delAll}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    path.clear();
    inMemory = false;
  }
  ~Store() { Shut(); }
};

Store& TheStore() {
  static Store store;
  return store;
}

// Runs one statement that returns at most a single text row; `row` receives it when wanted.
int Exec(sqlite3* db, const char* sql, std::string* row = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    if (row) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      *row = text ? reinterpret_cast<const char*>(text) : "";
    }
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

// Sets up an opened connection: integrity, journal, schema and statements. On failure the
// connection is left to the caller to close and `reason` says what went wrong.
Outcome Prepare(Store& s, bool onFile, std::string& reason) {
  sqlite3* db = s.db;
  auto fail = [&](int rc) {
    reason = sqlite3_errmsg(db);
    if (reason.empty() || reason == "not an error") reason = sqlite3_errstr(rc);
    return Classify(rc);
  };
  sqlite3_busy_timeout(db, 1000);
  if (onFile) {
    // A connection that opens a damaged file must not checkpoint its WAL into it on close.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
      reason = "the file is read-only";
      return Outcome::Unavailable;
    }
    // The check only reads, so a damaged file is still byte for byte what it was.
    std::string verdict;
    int rc = Exec(db, "PRAGMA quick_check", &verdict);
    if (rc != SQLITE_OK) return fail(rc);
    if (verdict != "ok") {
      // The report spans lines; the log wants one.
      for (char& c : verdict)
        if (c == '\n') c = ' ';
      reason = "integrity check: " + verdict;
      return Outcome::Damaged;
    }
    // Only an empty file or our one table is ours; anything else is kept aside untouched rather
    // than written into.
    std::string others, ours;
    rc = Exec(db, "SELECT count(*) FROM sqlite_master WHERE name <> 'prefs'", &others);
    if (rc == SQLITE_OK) rc = Exec(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", &ours);
    if (rc != SQLITE_OK) return fail(rc);
    if (others != "0") {
      reason = "not a preference store: it holds other tables";
      return Outcome::Damaged;
    }
    if (ours != "0") {
      sqlite3_stmt* probe = nullptr;
      rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &probe, nullptr);
      sqlite3_finalize(probe);
      if (rc != SQLITE_OK) {
        reason = std::string("not a preference store: ") + sqlite3_errmsg(db);
        return Outcome::Damaged;
      }
    }
    std::string mode;
    rc = Exec(db, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") Log::Warning("Preferences: " + s.path + " stays in journal mode " + mode + " (no WAL here)");
    rc = Exec(db, "PRAGMA synchronous = NORMAL");
    if (rc != SQLITE_OK) return fail(rc);
  }
  int rc = Exec(db,
                "CREATE TABLE IF NOT EXISTS prefs ("
                "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  if (rc != SQLITE_OK) return fail(rc);
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&s.set,
       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&s.get, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&s.has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&s.del, "DELETE FROM prefs WHERE key = ?1"},
      {&s.delAll, "DELETE FROM prefs"},
  };
  for (auto& [slot, sql] : statements) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    // A table of the same name with other columns means the file is not ours.
    if (rc != SQLITE_OK) return fail(rc);
  }
  if (onFile) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Outcome::Ok;
}

// SQLite opens the -wal and rewrites the -shm of any file it is given, so a file that does not
// even start like a database is judged before SQLite sees it. "" when it may be one.
std::string HeaderProblem(const std::string& path) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  // A folder or device in the file's place holds no preferences: it is moved aside like a file
  // that is not a database.
  if (fs::exists(status) && !fs::is_regular_file(status)) return "not a regular file";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "";                                 // absent, or SQLite will say why it cannot open it
  static const char kMagic[16] = "SQLite format 3";  // with its NUL
  char head[16];
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n == 0 || (n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0)) return "";
  return "not an SQLite database";
}

Outcome TryOpenFile(Store& s, const std::string& path, std::string& reason) {
  s.Shut();
  s.path = path;
  reason = HeaderProblem(path);
  if (!reason.empty()) return Outcome::Damaged;
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Outcome outcome;
  if (rc != SQLITE_OK) {
    reason = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
    outcome = Classify(rc);
  } else {
    outcome = Prepare(s, true, reason);
  }
  if (outcome != Outcome::Ok) s.Shut();
  return outcome;
}

bool OpenMemory(Store& s, std::string& reason) {
  s.Shut();
  int rc = sqlite3_open_v2(":memory:", &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK && Prepare(s, false, reason) == Outcome::Ok) {
    s.inMemory = true;
    return true;
  }
  if (rc != SQLITE_OK) reason = sqlite3_errstr(rc);
  s.Shut();
  return false;
}

// Resets a cached statement however the call leaves.
struct Use {
  sqlite3_stmt* st;
  ~Use() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
};

// Copies into the (in-memory) store every entry that can still be read from the file, which is
// opened read-only and left as it was. -1 when nothing could be read at all.
int CopyReadable(Store& s, const std::string& path) {
  sqlite3* src = nullptr;
  int copied = -1;
  if (sqlite3_open_v2(path.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(src, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
      copied = 0;
      // Stops at the first row that cannot be read; what came before it is kept.
      while (sqlite3_step(st) == SQLITE_ROW) {
        Use use{s.set};
        int rc = sqlite3_bind_value(s.set, 1, sqlite3_column_value(st, 0));
        if (rc == SQLITE_OK) rc = sqlite3_bind_value(s.set, 2, sqlite3_column_value(st, 1));
        if (rc == SQLITE_OK) rc = sqlite3_bind_value(s.set, 3, sqlite3_column_value(st, 2));
        if (rc == SQLITE_OK && sqlite3_step(s.set) == SQLITE_DONE) ++copied;
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(src);
  return copied;
}

// Falls back to memory after a failure that has already been logged.
void OpenMemoryAfterFailure(Store& s) {
  std::string reason;
  if (!OpenMemory(s, reason)) Log::Error("Preferences: no in-memory store either (" + reason + ")");
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames without ever replacing an existing file, so no earlier damaged copy is lost.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot do it atomically; the window is tiny and only our own process writes here.
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the file and its WAL companions to <path>.corrupt-<local time>; `moved` gets the new name.
bool MoveAside(const std::string& path, std::string& moved, std::string& why) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp;
  static const char* const companions[] = {"-wal", "-shm"};
  for (int n = 0; n < 100; ++n) {
    std::string target = n == 0 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(target);
    for (const char* c : companions) taken = taken || Exists(target + c);
    if (taken) continue;
    if (!RenameNoReplace(path, target)) {
      if (errno == EEXIST) continue;
      why = std::strerror(errno);
      return false;
    }
    moved = target;
    // A WAL left behind would be replayed into the fresh file, so failing here fails the move.
    for (const char* c : companions) {
      if (Exists(path + c) && !RenameNoReplace(path + c, target + c)) {
        why = std::string("cannot move its ") + c + " file: " + std::strerror(errno);
        return false;
      }
    }
    return true;
  }
  why = "no free name next to it";
  return false;
}

// Whether the store can serve a call; opens in memory when nothing opened it yet.
bool Ready(Store& s) {
  if (s.db) return true;
  if (!s.everOpened) {
    s.everOpened = true;
    std::string reason;
    if (OpenMemory(s, reason)) {
      Log::Warning("Preferences used before Prefs::Open: using an in-memory store, nothing will be saved");
      return true;
    }
    Log::Error("Preferences used before Prefs::Open and no in-memory store could start (" + reason + ")");
    return false;
  }
  if (!s.warnedClosed) {
    s.warnedClosed = true;
    Log::Warning("Preferences store is closed: reads give defaults and writes are dropped");
  }
  return false;
}

bool BindKey(sqlite3_stmt* st, const std::string& key) {
  return sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

template <class BindValue>
bool SetValue(const std::string& key, Kind kind, BindValue bindValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return false;
  Use use{s.set};
  int rc = BindKey(s.set, key) ? SQLITE_OK : SQLITE_TOOBIG;
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(s.set, 2, kind);
  if (rc == SQLITE_OK) rc = bindValue(s.set);
  // Autocommit: the step is a whole transaction, committed once it reports DONE.
  if (rc == SQLITE_OK) rc = sqlite3_step(s.set);
  if (rc != SQLITE_DONE) {
    Log::Error("Preferences: could not store \"" + key + "\": " + sqlite3_errmsg(s.db));
    return false;
  }
  return true;
}

// Calls `read` with the get statement positioned on the key's row when its kind matches.
template <class Read>
void GetValue(const std::string& key, Kind kind, int storageClass, Read read) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return;
  Use use{s.get};
  if (!BindKey(s.get, key)) return;
  int rc = sqlite3_step(s.get);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(s.get, 0) == kind && sqlite3_column_type(s.get, 1) == storageClass) read(s.get);
  } else if (rc != SQLITE_DONE) {
    Log::Error("Preferences: could not read \"" + key + "\": " + sqlite3_errmsg(s.db));
  }
}

}  // namespace

bool Prefs::Open(const std::string& dataDir) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Shut();
  s.everOpened = true;
  s.warnedClosed = false;

  std::string dirProblem;
  std::error_code ec;
  if (dataDir.empty()) {
    dirProblem = "no directory given";
  } else {
    fs::create_directories(dataDir, ec);
    if (ec)
      dirProblem = ec.message();
    else if (!fs::is_directory(dataDir, ec))
      dirProblem = "not a directory";
    else if (access(dataDir.c_str(), W_OK | X_OK) != 0)
      dirProblem = std::strerror(errno);
  }
  if (!dirProblem.empty()) {
    Log::Error("Preferences: cannot write to \"" + dataDir + "\" (" + dirProblem +
               "); keeping preferences in memory, they will not be saved");
    OpenMemoryAfterFailure(s);
    return false;
  }

  const std::string path = (fs::path(dataDir) / "prefs.sqlite3").string();
  std::string reason;
  Outcome outcome = TryOpenFile(s, path, reason);
  if (outcome == Outcome::Ok) return true;

  if (outcome == Outcome::Damaged && Exists(path)) {
    std::string moved, why;
    if (!MoveAside(path, moved, why)) {
      Log::Error("Preferences: " + path + " is unusable (" + reason + ") and could not be moved aside (" + why +
                 "); keeping preferences in memory, they will not be saved");
      OpenMemoryAfterFailure(s);
      return false;
    }
    std::string freshReason;
    if (TryOpenFile(s, path, freshReason) == Outcome::Ok) {
      Log::Error("Preferences: " + path + " was unusable (" + reason + "); kept it as " + moved +
                 " and started with empty preferences");
      return true;
    }
    Log::Error("Preferences: " + path + " was unusable (" + reason + "); kept it as " + moved +
               " but no fresh store could be created (" + freshReason +
               "); keeping preferences in memory, they will not be saved");
    OpenMemoryAfterFailure(s);
    return false;
  }

  // The file may be healthy: it stays untouched, and this run works on what can be read of it.
  // Later sets stay in memory; the file is tried again at the next Open (the next start), never
  // in the middle of a run, so it is never left half written by a run that could not open it.
  std::string memoryReason;
  if (!OpenMemory(s, memoryReason)) {
    Log::Error("Preferences: cannot use " + path + " (" + reason + ") and no in-memory store could start (" +
               memoryReason + "); the file is left as it is");
    return false;
  }
  int copied = Exists(path) ? CopyReadable(s, path) : -1;
  std::string kept = copied < 0    ? "nothing could be read from it"
                     : copied == 1 ? "1 entry read from it"
                                   : std::to_string(copied) + " entries read from it";
  Log::Error("Preferences: cannot use " + path + " (" + reason +
             "); the file is left as it is and this run keeps preferences in memory (" + kept +
             "), changes are not saved");
  return false;
}

bool Prefs::OpenInMemory() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.everOpened = true;
  s.warnedClosed = false;
  std::string reason;
  if (OpenMemory(s, reason)) return true;
  Log::Error("Preferences: no in-memory store could start (" + reason + ")");
  return false;
}

void Prefs::Close() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.Shut();
  s.everOpened = true;
  s.warnedClosed = false;
}

bool Prefs::IsOpen() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.db != nullptr;
}

bool Prefs::IsInMemory() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.db != nullptr && s.inMemory;
}

std::string Prefs::Path() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.db && !s.inMemory ? s.path : std::string();
}

bool Prefs::SetInt(const std::string& key, int value) {
  return SetValue(key, kInt, [value](sqlite3_stmt* st) { return sqlite3_bind_int64(st, 3, value); });
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  int result = defaultValue;
  GetValue(key, kInt, SQLITE_INTEGER, [&](sqlite3_stmt* st) {
    sqlite3_int64 v = sqlite3_column_int64(st, 1);
    // Only an edited file can hold a wider number; it reads as absent rather than wrapped.
    if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
  });
  return result;
}

bool Prefs::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    Log::Warning("Preferences: NaN not stored for \"" + key + "\"");
    return false;
  }
  return SetValue(key, kFloat, [value](sqlite3_stmt* st) { return sqlite3_bind_double(st, 3, value); });
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  float result = defaultValue;
  GetValue(key, kFloat, SQLITE_FLOAT,
           [&](sqlite3_stmt* st) { result = static_cast<float>(sqlite3_column_double(st, 1)); });
  return result;
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
  return SetValue(key, kString, [&value](sqlite3_stmt* st) {
    return sqlite3_bind_text64(st, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
  });
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  std::string result = defaultValue;
  GetValue(key, kString, SQLITE_TEXT, [&](sqlite3_stmt* st) {
    const unsigned char* text = sqlite3_column_text(st, 1);
    result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(st, 1)));
  });
  return result;
}

bool Prefs::HasKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return false;
  Use use{s.has};
  if (!BindKey(s.has, key)) return false;
  int rc = sqlite3_step(s.has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::Error("Preferences: could not look up \"" + key + "\": " + sqlite3_errmsg(s.db));
  return rc == SQLITE_ROW;
}

void Prefs::DeleteKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return;
  Use use{s.del};
  if (!BindKey(s.del, key) || sqlite3_step(s.del) != SQLITE_DONE)
    Log::Error("Preferences: could not delete \"" + key + "\": " + sqlite3_errmsg(s.db));
}

void Prefs::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  if (!Ready(s)) return;
  Use use{s.delAll};
  if (sqlite3_step(s.delAll) != SQLITE_DONE)
    Log::Error(std::string("Preferences: could not delete all entries: ") + sqlite3_errmsg(s.db));
}

void Prefs::Save() {}

}  // namespace eng
