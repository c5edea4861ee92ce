// A process killed at any moment keeps every preference set that had returned.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "support/temp_dir.h"

namespace {

using eng::Prefs;

constexpr int kRounds = 30;
constexpr int kCounterStride = 1000000;

std::string KeyFor(int round, int i) { return "r" + std::to_string(round) + "_" + std::to_string(i); }

// Even steps add a key of a rotating type; odd steps overwrite one shared counter, so the test sees
// both new rows and updates of an existing row cut off by the kill.
bool Step(int round, int i) {
  if (i % 2 == 1) return Prefs::SetInt("counter", round * kCounterStride + i);
  const std::string key = KeyFor(round, i);
  switch (i / 2 % 3) {
    case 0:
      return Prefs::SetInt(key, i);
    case 1:
      return Prefs::SetFloat(key, static_cast<float>(i) + 0.5f);
    default:
      return Prefs::SetString(key, "v" + std::to_string(i));
  }
}

bool StepIsStored(int round, int i) {
  const std::string key = KeyFor(round, i);
  switch (i / 2 % 3) {
    case 0:
      return Prefs::GetInt(key, -1) == i;
    case 1:
      return Prefs::GetFloat(key, -1.0f) == static_cast<float>(i) + 0.5f;
    default:
      return Prefs::GetString(key) == "v" + std::to_string(i);
  }
}

[[noreturn]] void RunChild(const std::string& dir, int round, int fd, int selfKillAfter) {
  if (!Prefs::Open(dir)) _exit(2);
  for (int32_t i = 0; i < 1000000; ++i) {
    if (!Step(round, i)) _exit(3);
    if (write(fd, &i, sizeof i) != sizeof i) _exit(4);
    if (i + 1 == selfKillAfter) raise(SIGKILL);
  }
  _exit(5);
}

// Reads confirmed step indices until `want` have arrived (or the pipe ends when want is 0).
// False only when the child went silent for far longer than any run needs: a hang, not slowness.
bool ReadConfirmed(int fd, size_t want, std::vector<int32_t>& confirmed, std::string& pending) {
  char buf[4096];
  while (want == 0 || confirmed.size() < want) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 60000) == 0) return false;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return true;
    pending.append(buf, static_cast<size_t>(n));
    size_t whole = pending.size() / 4 * 4;
    for (size_t k = 0; k < whole; k += 4) {
      int32_t i;
      std::memcpy(&i, pending.data() + k, 4);
      confirmed.push_back(i);
    }
    pending.erase(0, whole);
  }
  return true;
}

TEST(PrefsKill, EverySetThatReturnedSurvivesSigkill) {
  TempDir dir;
  Prefs::Close();
  std::map<int, int> lastConfirmed;  // round -> highest confirmed step

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int target = 1 + round * 37 % 180;
    // Every third round the child kills itself the moment a set returns; otherwise the parent
    // kills it wherever it happens to be after `target` confirmations.
    const bool selfKill = round % 3 == 2;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      RunChild(dir.path(), round, fds[1], selfKill ? target : 0);
    }
    close(fds[1]);
    std::vector<int32_t> confirmed;
    std::string pending;
    bool answered = ReadConfirmed(fds[0], static_cast<size_t>(target), confirmed, pending);
    if (!selfKill || !answered) kill(child, SIGKILL);
    ReadConfirmed(fds[0], 0, confirmed, pending);  // whatever it confirmed before the signal landed
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
    ASSERT_TRUE(answered) << "the child stopped reporting";
    ASSERT_GE(confirmed.size(), static_cast<size_t>(target));
    if (selfKill) {
      EXPECT_EQ(confirmed.size(), static_cast<size_t>(target));
    }
    for (size_t k = 0; k < confirmed.size(); ++k) ASSERT_EQ(confirmed[k], static_cast<int32_t>(k));
    const int last = confirmed.back();
    lastConfirmed[round] = last;

    eng::LogCapture log;
    ASSERT_TRUE(Prefs::Open(dir.path()));
    EXPECT_EQ(log.Count(eng::LogLevel::Error, ""), 0);
    for (int i = 0; i <= last; i += 2) ASSERT_TRUE(StepIsStored(round, i)) << "step " << i;
    // The counter holds its last confirmed update, or the update that was in flight when the kill came.
    if (last >= 1) {
      const int counter = Prefs::GetInt("counter", -1) - round * kCounterStride;
      if (last % 2 == 1) {
        EXPECT_EQ(counter, last);
      } else {
        EXPECT_TRUE(counter == last - 1 || counter == last + 1) << counter;
      }
    }
    Prefs::Close();
  }

  // Earlier rounds are still whole after all the later kills, and SQLite agrees the file is sound.
  ASSERT_TRUE(Prefs::Open(dir.path()));
  for (auto& [round, last] : lastConfirmed)
    for (int i = 0; i <= last; i += 2) ASSERT_TRUE(StepIsStored(round, i)) << "round " << round << " step " << i;
  Prefs::Close();
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace
