// An I/O error at start must not cost the player their preferences: only a damaged file is moved
// aside; a healthy file that cannot be used now is left as it was, the run keeps what could be read
// of it in memory, and the next start finds everything again.
//
// The errors are injected by an SQLite VFS laid over the default one, so they reach the store
// exactly as the operating system's would (and do so for root too, which file modes do not stop).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;
using eng::Prefs;

// ---- the faulty VFS -------------------------------------------------------------------------

// What goes wrong for prefs.sqlite3 and its -wal and -journal files (other files are untouched).
struct Faults {
  int open = SQLITE_OK;   // xOpen of the main file returns this
  bool readOnly = false;  // the main file opens read-only, as the system does for a read-only file
  int read = SQLITE_OK;   // every xRead returns this
  int shm = SQLITE_OK;    // every xShmMap (the WAL index) returns this
};
Faults g_faults;

sqlite3_vfs* g_real = nullptr;

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, stored right after this struct
  bool faulty;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }
bool Faulty(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->faulty; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
  if (Faulty(f) && g_faults.read != SQLITE_OK) return g_faults.read;
  return Real(f)->pMethods->xRead(Real(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  if (Faulty(f) && g_faults.shm != SQLITE_OK) return g_faults.shm;
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

bool IsStoreFile(const char* name) {
  if (!name) return false;
  std::string n = fs::path(name).filename().string();
  return n == "prefs.sqlite3" || n == "prefs.sqlite3-wal" || n == "prefs.sqlite3-journal";
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* f = reinterpret_cast<ShimFile*>(file);
  f->base.pMethods = nullptr;
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  f->faulty = IsStoreFile(name);
  bool main = f->faulty && (flags & SQLITE_OPEN_MAIN_DB);
  if (main && g_faults.open != SQLITE_OK) return g_faults.open;
  if (main && g_faults.readOnly) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
  if (rc == SQLITE_OK) f->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

sqlite3_vfs g_shim;

// Lays the faulty VFS over the default one for the life of the object.
class FaultyDisk {
 public:
  FaultyDisk() {
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = sqlite3_vfs{};
    g_shim.iVersion = 2;
    g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.mxPathname = g_real->mxPathname;
    g_shim.zName = "veltrano-faulty";
    g_shim.xOpen = Open;
    g_shim.xDelete = Delete;
    g_shim.xAccess = Access;
    g_shim.xFullPathname = FullPathname;
    g_shim.xDlOpen = DlOpen;
    g_shim.xDlError = DlError;
    g_shim.xDlSym = DlSym;
    g_shim.xDlClose = DlClose;
    g_shim.xRandomness = Randomness;
    g_shim.xSleep = Sleep;
    g_shim.xCurrentTime = CurrentTime;
    g_shim.xGetLastError = GetLastError;
    g_shim.xCurrentTimeInt64 = CurrentTimeInt64;
    g_faults = Faults{};
    sqlite3_vfs_register(&g_shim, 1);
  }
  ~FaultyDisk() {
    sqlite3_vfs_unregister(&g_shim);
    g_faults = Faults{};
  }
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;
};

// ---- helpers --------------------------------------------------------------------------------

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> KeptAside(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) names.push_back(e.path().string());
  return names;
}

class PrefsIoErrorTest : public ::testing::Test {
 protected:
  void TearDown() override { Prefs::Close(); }

  // A healthy store on disk, closed, with two entries.
  void WriteHealthyStore() {
    ASSERT_TRUE(Prefs::Open(dir.path()));
    ASSERT_TRUE(Prefs::SetInt("coins", 120));
    ASSERT_TRUE(Prefs::SetString("rider", "Ana"));
    Prefs::Close();
    ASSERT_FALSE(fs::exists(file() + "-wal")) << "the closed store is one file";
  }
  std::string file() const { return dir / "prefs.sqlite3"; }

  TempDir dir;
  FaultyDisk disk;
};

struct IoCase {
  const char* name;
  Faults faults;
  const char* says;  // in the one error line
  bool readable;     // whether the entries can still be read from the file
};

void PrintTo(const IoCase& c, std::ostream* os) { *os << c.name; }

class PrefsUnavailableTest : public PrefsIoErrorTest, public ::testing::WithParamInterface<IoCase> {};

TEST_P(PrefsUnavailableTest, FileIsLeftAloneAndTheRunKeepsWhatItCouldRead) {
  WriteHealthyStore();
  const std::string before = ReadFile(file());
  g_faults = GetParam().faults;

  LogCapture log;
  EXPECT_FALSE(Prefs::Open(dir.path()));
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_TRUE(Prefs::IsInMemory());
  ASSERT_EQ(log.Count(LogLevel::Error, ""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, file()), 1) << "the line names the file";
  EXPECT_EQ(log.Count(LogLevel::Error, GetParam().says), 1) << "and why it cannot be used";
  EXPECT_EQ(log.Count(LogLevel::Error, "left as it is"), 1);
  EXPECT_TRUE(KeptAside(dir.path()).empty()) << "a healthy file is never moved aside";
  EXPECT_TRUE(ReadFile(file()) == before) << "the file is byte for byte what it was";

  EXPECT_EQ(Prefs::GetInt("coins", -1), GetParam().readable ? 120 : -1);
  EXPECT_EQ(Prefs::GetString("rider", "?"), GetParam().readable ? "Ana" : "?");
  // Sets work for the rest of the run, in memory only.
  EXPECT_TRUE(Prefs::SetInt("coins", 5));
  EXPECT_EQ(Prefs::GetInt("coins"), 5);
  Prefs::Close();
  EXPECT_TRUE(ReadFile(file()) == before) << "a later set does not retry the file";

  // The next start, with the disk working again, finds the player's preferences.
  g_faults = Faults{};
  log.Clear();
  ASSERT_TRUE(Prefs::Open(dir.path()));
  EXPECT_FALSE(Prefs::IsInMemory());
  EXPECT_EQ(Prefs::GetInt("coins"), 120);
  EXPECT_EQ(Prefs::GetString("rider"), "Ana");
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Io, PrefsUnavailableTest,
    ::testing::Values(IoCase{"ReadError", Faults{.read = SQLITE_IOERR_READ}, "disk I/O error", false},
                      IoCase{"WalIndexError", Faults{.shm = SQLITE_IOERR_SHMMAP}, "disk I/O error", false},
                      IoCase{"IoErrorAtOpen", Faults{.open = SQLITE_IOERR}, "disk I/O error", false},
                      IoCase{"CannotOpen", Faults{.open = SQLITE_CANTOPEN}, "unable to open", false},
                      IoCase{"DiskFullAtOpen", Faults{.open = SQLITE_FULL}, "full", false},
                      IoCase{"ReadOnly", Faults{.readOnly = true}, "read-only", true}),
    [](const auto& info) { return std::string(info.param.name); });

// What SQLite reports as damage still moves the file aside, and the next start is fresh.
TEST_F(PrefsIoErrorTest, DamageReportedByTheDiskMovesTheFileAside) {
  for (int code : {SQLITE_CORRUPT, SQLITE_NOTADB}) {
    SCOPED_TRACE(sqlite3_errstr(code));
    for (const std::string& kept : KeptAside(dir.path())) fs::remove(kept);
    WriteHealthyStore();
    const std::string before = ReadFile(file());
    g_faults = Faults{.read = code};
    LogCapture log;
    Prefs::Open(dir.path());
    g_faults = Faults{};
    auto kept = KeptAside(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadFile(kept[0]) == before) << "the kept file is the damaged one, unchanged";
    EXPECT_EQ(log.Count(LogLevel::Error, "corrupt-"), 1);
    Prefs::Close();
    fs::remove(file());
  }
}

}  // namespace
