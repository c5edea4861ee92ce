/*
 * Drives the Prefs store through its static functions and checks the results against the files it
 * leaves in a temporary directory. The store is shared by the whole process, so a test opens it,
 * uses it and closes it before the next one starts. Persistence is shown by closing and opening
 * again, and the stored column types by reading the closed file directly with SQLite. The damage
 * tests plant a bad file before Open, then look for the renamed copy and for a fresh store in its
 * place. The last tests cover unusable directories, use after Close and use before any Open.
 */
#include "engine/io/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <variant>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Prefs;

// A missing file reads as an empty string, so comparing it with non-empty expected bytes fails the
// check.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file. The stream closes on return, so the bytes are in place before a
// following Prefs::Open.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

int ErrorCount(const LogCapture& log) { return log.Count(LogLevel::Error, ""); }

// Whether `name` is prefs.sqlite3.corrupt-YYYYmmdd-HHMMSS, optionally with a -N tie breaker.
bool IsKeptName(const std::string& name) {
  const std::string prefix = "prefs.sqlite3.corrupt-";
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (name.rfind(prefix, 0) != 0) return false;
  const std::string rest = name.substr(prefix.size());
  auto digits = [&](size_t from, size_t count) {
    // The length is checked first, so a short name is rejected without reading past its end.
    if (rest.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
      if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
  };
  // Eight digits, a dash and six digits make 15 characters: the dash is at index 8 and the time
  // starts at index 9.
  if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) return false;
  if (rest.size() == 15) return true;
  // At least one digit must follow the dash: "-1" passes and a bare "-" does not. This also
  // rejects companions, since "-wal" has letters where the digits belong.
  return rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

// Names in `dir` of kept damaged files (their -wal and -shm companions excluded).
std::vector<std::string> KeptFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (IsKeptName(name)) names.push_back(name);
  }
  // Directory iteration has no defined order, so sorting makes the indices stable for callers.
  std::sort(names.begin(), names.end());
  return names;
}

// What SQLite itself holds for a key: typeof(value) and the value as text.
std::pair<std::string, std::string> RawEntry(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  // Stays "absent" when the file cannot be opened, the query cannot be prepared or the key has no
  // row.
  std::pair<std::string, std::string> result{"absent", ""};
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT typeof(value), value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    // The length -1 ends the key at its first NUL, so this helper cannot look up a key that
    // contains one.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      // SQLite owns the returned text and frees it at finalize, so both columns are copied into
      // strings before that.
      result.first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      result.second = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    }
    sqlite3_finalize(st);
  }
  // Closing is needed after a failed open too, because sqlite3_open_v2 usually hands out a handle
  // even then.
  sqlite3_close(db);
  return result;
}

class PrefsTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ended the test early, and before `dir` is destroyed, so the store is
  // closed while its directory still exists. Many tests have already called Close themselves, so a
  // second call must be harmless.
  void TearDown() override { Prefs::Close(); }
  TempDir dir;
};

// ---- the type table -------------------------------------------------------------------------

using Value = std::variant<int, float, std::string>;

// The ASSERT here returns only from this helper; the calling test is marked failed but carries on.
void Store(const std::string& key, const Value& v) {
  bool stored = std::visit(
      [&](auto&& x) {
        using T = std::decay_t<decltype(x)>;
        // The branch is chosen at compile time. With a plain if, each setter call would have to
        // compile for all three types, and a string does not convert to int.
        if constexpr (std::is_same_v<T, int>)
          return Prefs::SetInt(key, x);
        else if constexpr (std::is_same_v<T, float>)
          return Prefs::SetFloat(key, x);
        else
          return Prefs::SetString(key, x);
      },
      v);
  ASSERT_TRUE(stored) << key;
}

// Reads the key with all three getters; the getter of the stored type must give the value, the
// others their (distinctive) defaults.
void ExpectOnly(const std::string& key, const Value& v) {
  // No caller stores these defaults. A new row holding one of them would hide a getter that
  // wrongly fell back to its default.
  constexpr int kIntDefault = -7;
  constexpr float kFloatDefault = -7.5f;
  const std::string kStringDefault = "default";
  int i = Prefs::GetInt(key, kIntDefault);
  float f = Prefs::GetFloat(key, kFloatDefault);
  std::string s = Prefs::GetString(key, kStringDefault);
  // For a stored 2.5f, GetInt must give -7, GetFloat 2.5 and GetString "default".
  EXPECT_EQ(i, std::holds_alternative<int>(v) ? std::get<int>(v) : kIntDefault) << key;
  // Bit patterns, so -0 and the infinities are compared exactly.
  EXPECT_EQ(std::bit_cast<uint32_t>(f),
            std::bit_cast<uint32_t>(std::holds_alternative<float>(v) ? std::get<float>(v) : kFloatDefault))
      << key;
  EXPECT_EQ(s, std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : kStringDefault) << key;
}

TEST_F(PrefsTest, EachTypeReadsBackOnlyThroughItsOwnGetter) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  const Value values[] = {42, 2.5f, std::string("text")};
  // The key is the same each time round, so the later values also replace an entry of another
  // type.
  for (const Value& v : values) {
    Store("k", v);
    ExpectOnly("k", v);
    EXPECT_TRUE(Prefs::HasKey("k"));
  }
}

// Every ordered pair of types, an int over a float included.
TEST_F(PrefsTest, SetOfAnotherTypeReplacesTheEntry) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  const Value values[] = {7, 0.25f, std::string("x")};
  for (const Value& first : values)
    for (const Value& second : values) {
      Store("k", first);
      Store("k", second);
      ExpectOnly("k", second);
    }
}

TEST_F(PrefsTest, DefaultsAreNotStored) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt("absent", 5), 5);
  EXPECT_EQ(Prefs::GetFloat("absent", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("absent", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("absent"), 0);
  // The reads above must not have created a row for the key they missed.
  EXPECT_FALSE(Prefs::HasKey("absent"));
  // An empty string is a stored value, not an absent one.
  Prefs::SetString("empty", "");
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "d"), "");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("b", 2.0f);
  Prefs::SetString("c", "3");
  Prefs::DeleteKey("a");
  // Deleting an unknown key must do nothing; "b" is checked afterwards.
  Prefs::DeleteKey("never there");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  EXPECT_TRUE(Prefs::HasKey("b"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("c"));
  Prefs::SetInt("a", 4);  // the store still takes writes after emptying
  EXPECT_EQ(Prefs::GetInt("a"), 4);
}

// Awkward keys and values, written, the store reopened, and read back.
TEST_F(PrefsTest, EntriesSurviveReopen) {
  // The NUL row passes its length explicitly, because a string built from the bare literal would
  // stop after "a". The row with the quote works only if keys reach SQLite as data and not as part
  // of the statement. The denormal and one third would show any loss from rounding through short
  // decimal text.
  const std::pair<std::string, Value> entries[] = {
      {"int max", INT_MAX},
      {"int min", INT_MIN},
      {"float tiny", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"float -0", -0.0f},
      {"float inf", -std::numeric_limits<float>::infinity()},
      {"float third", 1.0f / 3.0f},
      {"with nul", std::string("a\0b", 3)},
      {"utf-8", std::string("bér\xe2\x82\xac")},
      {"long", std::string(100000, 'z')},
      {"", std::string("empty key")},
      {"'; DROP TABLE prefs; --", 1},
      {"key\nwith newline", std::string("v")},
  };
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::Path(), dir / "prefs.sqlite3");
  // All rows are written before the store closes, so the reads below must come from the file and
  // no row may disturb another.
  for (auto& [key, v] : entries) Store(key, v);
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.path()));
  for (auto& [key, v] : entries) ExpectOnly(key, v);
}

TEST_F(PrefsTest, NaNIsRefusedAndLeavesTheOldValue) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  Prefs::SetFloat("f", 1.0f);
  // SQLite turns a bound NaN into NULL, so it could not come back as the float that was set. The
  // refusal has to leave the existing row alone.
  EXPECT_FALSE(Prefs::SetFloat("f", std::nanf("")));
  EXPECT_EQ(Prefs::GetFloat("f"), 1.0f);
}

// ---- numbers are numbers, whatever the locale -------------------------------------------------

void ExpectNumbersStoredAsNumbers(const TempDir& dir) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  Prefs::SetFloat("f", 1.5f);
  Prefs::SetInt("i", -1234567);
  Prefs::SetString("s", "1,5");
  // Closed first, so that RawEntry sees what reached the file.
  Prefs::Close();
  const std::string file = dir / "prefs.sqlite3";
  EXPECT_EQ(RawEntry(file, "f").first, "real");
  // The text must have no grouping marks, whatever the locale; "1,5" below must stay text although
  // it looks like a number in some locales.
  EXPECT_EQ(RawEntry(file, "i"), (std::pair<std::string, std::string>{"integer", "-1234567"}));
  EXPECT_EQ(RawEntry(file, "s").first, "text");
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetFloat("f"), 1.5f);
  EXPECT_EQ(Prefs::GetInt("i"), -1234567);
}

TEST_F(PrefsTest, NumbersAreStoredAsSqliteNumbers) { ExpectNumbersStoredAsNumbers(dir); }

TEST_F(PrefsTest, NumbersUnderACommaDecimalLocale) {
  // Copied into a string because a later setlocale call may overwrite the buffer the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8",
                              "nl_NL.UTF-8", "pt_BR.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8"};
  const char* found = nullptr;
  // setlocale returns null for a locale that is not installed, and localeconv then describes the
  // one just set, so the loop accepts only a locale that really changes the decimal point.
  for (const char* name : candidates)
    if (std::setlocale(LC_NUMERIC, name) && std::strcmp(std::localeconv()->decimal_point, ".") != 0) {
      found = name;
      break;
    }
  if (!found) {
    // A candidate that kept "." may still be active here, so the locale is restored before
    // skipping.
    std::setlocale(LC_NUMERIC, previous.c_str());
    GTEST_SKIP() << "no locale with another decimal point is installed";
  }
  ExpectNumbersStoredAsNumbers(dir);
  // Reached even if an ASSERT in the helper failed, since that returns only from the helper; later
  // tests get the earlier locale back.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

// ---- damaged files ---------------------------------------------------------------------------

void MakeGarbage(const std::string& file) { WriteFile(file, std::string(3000, 'x') + "this is not a database"); }

void MakeDamagedPage(const std::string& file) {
  // A real store whose table page (page 2) is overwritten: the header still says SQLite.
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
               "INSERT INTO prefs VALUES ('k', 0, 1), ('j', 0, 2);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::string bytes = ReadFile(file);
  // With 4096-byte pages, page 2 covers bytes 4096 to 8191, so the file must have at least 8192
  // bytes.
  ASSERT_GE(bytes.size(), 8192u);
  // Only the first 64 bytes of page 2 change, which is where its b-tree header lies. Page 1 stays
  // intact, so the damage shows only when the table is read.
  for (size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\xA5';
  WriteFile(file, bytes);
}

void MakeForeignDatabase(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // The file is sound to SQLite and even has a table called prefs, but its columns differ. Only a
  // check against the expected columns can tell it from a real store.
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
}

// The explicit length 16 keeps the NUL that ends the magic text. The file is 17 bytes long, far
// short of SQLite's 100-byte header.
void MakeSqliteHeaderOnly(const std::string& file) { WriteFile(file, std::string("SQLite format 3\0", 16) + "\x10"); }

// `make` gets the store's path and must leave a file there. `name` becomes part of the test name,
// so it must be unique and hold only letters, digits or underscores.
struct DamageCase {
  const char* name;
  std::function<void(const std::string&)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamageTest, FileIsKeptAsideAndAFreshStoreStarts) {
  const std::string file = dir / "prefs.sqlite3";
  // Runs before the companions are written, because some makers open this path with SQLite, which
  // would otherwise come across them.
  GetParam().make(file);
  // Companions of the damaged file travel with it, so the kept copy stays whole.
  WriteFile(file + "-wal", "wal bytes");
  WriteFile(file + "-shm", "shm bytes");
  // Read before Open, which moves the file away.
  const std::string original = ReadFile(file);

  LogCapture log;
  EXPECT_TRUE(Prefs::Open(dir.path()));
  EXPECT_FALSE(Prefs::IsInMemory());
  EXPECT_EQ(ErrorCount(log), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "corrupt-"), 1) << "the line names where the file went";

  auto kept = KeptFiles(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(dir / kept[0]), original);
  EXPECT_EQ(ReadFile(dir / (kept[0] + "-wal")), "wal bytes");
  // The -shm is only an index SQLite rebuilds whenever it opens a file, so it moves but may change.
  EXPECT_TRUE(fs::exists(dir / (kept[0] + "-shm")));

  // The damaged-page case had stored 1 under "k", so getting 9 shows that nothing was carried
  // over.
  EXPECT_EQ(Prefs::GetInt("k", 9), 9);
  EXPECT_FALSE(Prefs::HasKey("k"));
  EXPECT_TRUE(Prefs::SetInt("k", 3));
  Prefs::Close();
  // Drops the error from the first Open, so the count below covers only the reopening.
  log.Clear();
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(Prefs::GetInt("k"), 3);
  EXPECT_EQ(ErrorCount(log), 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamageTest,
                         ::testing::Values(DamageCase{"NotADatabase", MakeGarbage},
                                           DamageCase{"DamagedPage", MakeDamagedPage},
                                           DamageCase{"ForeignTable", MakeForeignDatabase},
                                           DamageCase{"HeaderOnly", MakeSqliteHeaderOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
  const std::string file = dir / "prefs.sqlite3";
  WriteFile(file, std::string(2048, 'a'));
  Prefs::Open(dir.path());
  Prefs::Close();
  // Overwrites the fresh store that the first Open put at this path.
  WriteFile(file, std::string(2048, 'b'));
  Prefs::Open(dir.path());  // very likely within the same second
  auto kept = KeptFiles(dir.path());
  ASSERT_EQ(kept.size(), 2u);
  std::string contents[] = {ReadFile(dir / kept[0]), ReadFile(dir / kept[1])};
  // Compared as a sorted pair, so the test does not depend on which kept name sorts first.
  std::sort(std::begin(contents), std::end(contents));
  EXPECT_EQ(contents[0], std::string(2048, 'a'));
  EXPECT_EQ(contents[1], std::string(2048, 'b'));
}

TEST_F(PrefsTest, AFileThatIsADirectoryIsMovedAside) {
  fs::create_directory(dir / "prefs.sqlite3");
  // A file inside shows that the directory is moved with its contents, not emptied or replaced.
  WriteFile(dir / "prefs.sqlite3/inside", "kept");
  LogCapture log;
  EXPECT_TRUE(Prefs::Open(dir.path()));
  EXPECT_EQ(ErrorCount(log), 1);
  auto kept = KeptFiles(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile(dir / (kept[0] + "/inside")), "kept");
  EXPECT_TRUE(Prefs::SetInt("k", 1));
}

// ---- no usable directory ---------------------------------------------------------------------

TEST_F(PrefsTest, UnwritableDirectoryGivesAWorkingMemoryStore) {
  // A directory cannot be created below a plain file, so this path fails for root as well.
  WriteFile(dir / "plain-file", "");
  std::vector<std::string> unusable = {dir / "plain-file/sub", ""};
  // Permission bits do not stop root, so that row only counts for other users.
  const std::string locked = dir / "locked";
  fs::create_directory(locked);
  chmod(locked.c_str(), 0500);
  if (access(locked.c_str(), W_OK) != 0) unusable.push_back(locked);

  for (const std::string& d : unusable) {
    SCOPED_TRACE(d);
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(d));
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_TRUE(Prefs::IsInMemory());
    // An empty path is how a caller sees that no file backs the store.
    EXPECT_EQ(Prefs::Path(), "");
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(Prefs::SetString("s", "kept in memory"));
    EXPECT_EQ(Prefs::GetString("s"), "kept in memory");
    Prefs::Close();
  }
  chmod(locked.c_str(), 0700);
  // Root never tries the locked directory, so there this holds trivially.
  EXPECT_FALSE(fs::exists(locked + "/prefs.sqlite3"));
}

// ---- closed and never opened -----------------------------------------------------------------

TEST_F(PrefsTest, ClosedStoreGivesDefaultsAndOneWarning) {
  ASSERT_TRUE(Prefs::Open(dir.path()));
  Prefs::SetInt("k", 1);
  Prefs::Close();
  LogCapture log;
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_FALSE(Prefs::SetInt("k", 2));
  EXPECT_FALSE(Prefs::SetFloat("f", 2.0f));
  EXPECT_FALSE(Prefs::SetString("s", "2"));
  // The file holds 1, but a closed store must answer with the caller's default.
  EXPECT_EQ(Prefs::GetInt("k", -1), -1);
  EXPECT_FALSE(Prefs::HasKey("k"));
  // One warning covers all five calls above, not one for each.
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 1);
  EXPECT_EQ(ErrorCount(log), 0);
  // Nothing reached the file while closed.
  ASSERT_TRUE(Prefs::Open(dir.path()));
  // Still 1, so the refused set to 2 was neither written nor kept for the next Open.
  EXPECT_EQ(Prefs::GetInt("k"), 1);
  EXPECT_FALSE(Prefs::HasKey("s"));
}

// Only a process that never opened the store can show this; the threadsafe death-test style runs
// the statement in a freshly started copy of this program.
TEST(PrefsLazy, UseBeforeOpenWorksInMemoryWithAWarning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Passes only if the child exits with 0 and its error output contains the given text. The
  // conditions are joined by && in order, so the set that triggers the warning runs before the
  // warnings are counted.
  EXPECT_EXIT(
      {
        LogCapture log;
        bool ok = Prefs::SetInt("k", 5) && Prefs::GetInt("k") == 5 && Prefs::IsInMemory() &&
                  log.Count(LogLevel::Warning, "") == 1 && log.Count(LogLevel::Error, "") == 0;
        _exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "before Prefs::Open");
  GTEST_FLAG_SET(death_test_style, "fast");
}

}  // namespace
