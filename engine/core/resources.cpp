/*
 * Indexes the assets folder by lower-case relative path, resolves and reads files through that
 * index, and runs prefetches on one background thread. Init fills the index, and lookups find
 * nothing before it has run. StartPrefetch records a reading under its key and queues it;
 * TakePrefetched later removes the record and either hands over the worker's result or tells the
 * caller to read for itself. The index, cache and pending map have no lock, so their callers must
 * share one thread; the Reader's mutex covers its queue and the readings' states and results.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace eng {
namespace fs = std::filesystem;
namespace {
struct Index {
  std::string root;
  std::map<std::string, std::string> files;  // lower-case relative path -> full path
};
Index& I() {
  static Index i;
  return i;
}
}  // namespace

// Makes the index key form: lower case, forward slashes, no leading slash. "\UI\Icon.PNG" becomes
// "ui/icon.png". Lookups must go through it too, or they would miss.
std::string Resources::Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  std::replace(out.begin(), out.end(), '\\', '/');
  while (!out.empty() && out.front() == '/') out.erase(out.begin());
  return out;
}

std::string Resources::BaseName(std::string_view path) {
  std::string p(path);
  size_t slash = p.find_last_of('/');
  if (slash != std::string::npos) p = p.substr(slash + 1);
  size_t dot = p.find_last_of('.');
  // A dot in first place is part of the name: ".config" stays whole, while "a/b.tar.gz" gives
  // "b.tar".
  if (dot != std::string::npos && dot > 0) p = p.substr(0, dot);
  return p;
}

std::string Resources::RelativeOf(const std::string& full) {
  const std::string& root = I().root;
  // The extra 1 drops the separator: with root "/g/assets", "/g/assets/ui/a.png" gives "ui/a.png".
  // A path outside the root comes back unchanged.
  if (full.size() > root.size() && full.compare(0, root.size(), root) == 0) return full.substr(root.size() + 1);
  return full;
}

bool Resources::Init(const std::string& assetsDir) {
  Index& idx = I();
  // Cleared before the folder is checked, so a failed Init leaves an empty index rather than the
  // previous one.
  idx.files.clear();
  ClearCache();  // assets of the previous index are not to be served again
  std::error_code ec;
  idx.root = fs::weakly_canonical(assetsDir, ec).string();
  if (ec || !fs::is_directory(idx.root)) {
    Log::Error("assets folder not found: " + assetsDir);
    return false;
  }
  bool ok = true;
  for (auto it = fs::recursive_directory_iterator(idx.root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string full = it->path().string();
    std::string key = Lower(RelativeOf(full));
    auto [pos, inserted] = idx.files.emplace(key, full);
    // emplace keeps the file found first. The scan goes on, so further clashes are logged as well
    // and the index stays usable although Init returns false.
    if (!inserted) {
      Log::Error("two asset files differ only in case: " + pos->second + " and " + full);
      ok = false;
    }
  }
  return ok;
}

const std::string& Resources::assetsDir() { return I().root; }

std::string Resources::Resolve(std::string_view rel) {
  auto& files = I().files;
  auto it = files.find(Lower(rel));
  return it == files.end() ? std::string() : it->second;
}

std::string Resources::Resolve(std::string_view rel, const std::vector<std::string>& exts, const std::string& folder) {
  std::vector<std::string> bases{std::string(rel)};
  if (!folder.empty()) bases.push_back(folder + "/" + std::string(rel));
  for (auto& b : bases) {
    if (auto r = Resolve(b); !r.empty()) return r;
    for (auto& e : exts)
      if (auto r = Resolve(b + e); !r.empty()) return r;
  }
  return "";
}

std::optional<std::string> Resources::ReadText(std::string_view rel) {
  std::string full = Resolve(rel);
  if (full.empty()) return std::nullopt;
  // Binary mode keeps line endings and byte counts as they are on disk. An empty file gives an
  // empty string, not nullopt.
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::string prefix = Lower(folder);
  // The closing slash stops "ui" from matching "uikit/a.png". An empty folder keeps an empty
  // prefix and lists the whole index.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> out;
  for (auto& [key, full] : I().files)
    if (key.compare(0, prefix.size(), prefix) == 0) out.push_back(RelativeOf(full));
  return out;
}

std::map<std::string, std::shared_ptr<void>>& Resources::Cache() {
  static std::map<std::string, std::shared_ptr<void>> cache;
  return cache;
}

namespace {
uint64_t g_generation = 1;
}

// ---- background reading --------------------------------------------------------------------

namespace {
// One reading: queued, then read by the worker, unless a Load claims it first and reads itself.
struct Reading {
  // Goes Queued, Running, Done, or Queued, Claimed. Changes happen under the Reader's mutex, so
  // the worker and a Load cannot both start the same reading.
  enum class State { Queued, Running, Done, Claimed };
  std::function<std::shared_ptr<void>()> read;
  State state = State::Queued;
  std::shared_ptr<void> result;
};

// One thread reads the queue in order; Loads and their bookkeeping stay on the calling thread.
class Reader {
 public:
  // Setting stop_ under the lock keeps the worker from missing the wake-up between its test and
  // its sleep. A reading in progress is finished before join returns; queued ones are abandoned.
  ~Reader() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void Add(std::shared_ptr<Reading> r) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(r));
      // The thread starts with the first reading. Run needs the mutex held here, so it cannot look
      // at the queue before this block ends.
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }
  // The reading's result: waits while the worker reads it, claims it while it is still queued.
  bool Take(Reading& r, std::shared_ptr<void>& out) {
    std::unique_lock lock(mutex_);
    if (r.state == Reading::State::Queued) {
      // The entry stays in the queue, and Run discards it when it reaches the front. False tells
      // the caller to do the reading.
      r.state = Reading::State::Claimed;
      return false;
    }
    // Waiting releases the mutex, which the worker needs to store its result. A Claimed reading
    // would never become Done, so a reading must not be taken again after a claim or a drop.
    done_.wait(lock, [&r] { return r.state == Reading::State::Done; });
    out = std::move(r.result);
    return true;
  }
  void Drop(Reading& r) {
    std::lock_guard lock(mutex_);
    if (r.state == Reading::State::Queued) r.state = Reading::State::Claimed;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      std::shared_ptr<Reading> r = std::move(queue_.front());
      queue_.pop_front();
      if (r->state != Reading::State::Queued) continue;
      r->state = Reading::State::Running;
      // The read runs unlocked so that Add, Take and Drop are not held up by file work. It must
      // not throw, since an exception leaving the thread function ends the process.
      lock.unlock();
      std::shared_ptr<void> result = r->read();
      lock.lock();
      r->result = std::move(result);
      r->state = Reading::State::Done;
      done_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<Reading>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

Reader& BackgroundReader() {
  static Reader reader;
  return reader;
}
std::map<std::string, std::shared_ptr<Reading>>& Pending() {
  static std::map<std::string, std::shared_ptr<Reading>> pending;
  return pending;
}
struct Prefetcher {
  std::vector<std::string> extensions;
  std::function<bool(std::string_view)> prefetch;
};
std::vector<Prefetcher>& Prefetchers() {
  static std::vector<Prefetcher> list;
  return list;
}
}  // namespace

// Returns false while the key is pending, which includes a finished result nobody has taken yet.
// Keys are compared as given, without Lower.
bool Resources::StartPrefetch(const std::string& key, std::function<std::shared_ptr<void>()> read) {
  auto& pending = Pending();
  if (pending.count(key)) return false;
  auto r = std::make_shared<Reading>();
  r->read = std::move(read);
  pending[key] = r;
  BackgroundReader().Add(std::move(r));
  return true;
}

bool Resources::TakePrefetched(const std::string& key, std::shared_ptr<void>& out) {
  auto& pending = Pending();
  auto it = pending.find(key);
  if (it == pending.end()) return false;
  // The record is erased before Take, so each reading is taken at most once; the local pointer
  // keeps it alive meanwhile. False covers both no prefetch and one claimed before it started.
  std::shared_ptr<Reading> r = std::move(it->second);
  pending.erase(it);
  return BackgroundReader().Take(*r, out);
}

bool Resources::AddPrefetcher(std::vector<std::string> extensions, std::function<bool(std::string_view)> prefetch) {
  Prefetchers().push_back({std::move(extensions), std::move(prefetch)});
  return true;
}

// Only the path is lowered, so extensions must be registered in lower case: ".png" matches
// "ui/A.PNG". The first matching prefetcher decides, even if it returns false, and receives the
// path as given.
bool Resources::PrefetchByExtension(std::string_view path) {
  const std::string lower = Lower(path);
  for (const Prefetcher& p : Prefetchers())
    for (const std::string& ext : p.extensions)
      if (lower.size() > ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0)
        return p.prefetch(path);
  return false;
}

// Does not wait: a running reading finishes on the worker, and its result is freed with the
// worker's last reference.
void Resources::DropPrefetches() {
  for (auto& [key, r] : Pending()) BackgroundReader().Drop(*r);
  Pending().clear();
}

size_t Resources::PendingPrefetches() { return Pending().size(); }

// Assets still held through a shared_ptr elsewhere outlive this. The raised generation lets code
// that remembered the old number notice the clearing.
void Resources::ClearCache() {
  Cache().clear();
  DropPrefetches();
  ++g_generation;
}

uint64_t Resources::generation() { return g_generation; }

}  // namespace eng
