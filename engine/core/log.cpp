/*
 * Sends log lines to stderr, an optional file and registered sinks, all kept in one shared state.
 * Write builds the text, then prints it and copies the sink list under the state mutex, and calls
 * the sinks afterwards under the separate dispatch lock. Where both locks are held, dispatch is
 * taken first; keep that order or two threads can deadlock. Atomic copies of the level and sink
 * count let Enabled answer without locking. LogCapture is itself a sink that stores entries under
 * its own mutex.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

#include "engine/core/object_path.h"

namespace eng {
namespace {

struct LogState {
  // Guards the other fields. It is not recursive, so it must be free while a sink runs, or a sink
  // that logs would block on it.
  std::mutex mutex;
  // Held while sinks run, and by RemoveSink: a sink removed on one thread is never called after
  // its removal returns, even while another thread is logging. Recursive, so a sink may log.
  std::recursive_mutex dispatch;
  LogLevel level = LogLevel::Info;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::map<int, Log::Sink> sinks;
  // Ids count upwards, so a removed sink's id is not handed to a later one.
  int nextSink = 1;
  // Collapsing of repeated lines: the last line and how many times it repeated since.
  std::string last;
  int repeats = 0;
};

// A function-local static is built on first use, so logging also works from the initialisers of
// other statics.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    default:
      return "off";
  }
}

void Emit(LogState& s, LogLevel level, const std::string& text) {
  if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
    // Flushed line by line, so that a crash of the process does not lose what was already logged.
    std::fflush(s.file);
  }
}

}  // namespace

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  if (!Enabled(level)) return;
  std::string text;
  if (context) {
    text = ObjectPathForLog(context);
    text += ": ";
  }
  text.append(message);
  LogState& s = State();
  // Working on a copy lets sinks run without the mutex, and lets a sink add or remove sinks
  // without disturbing the loop.
  std::vector<std::pair<int, Sink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (!s.sinks.empty())
      for (auto& [id, sink] : s.sinks) sinks.emplace_back(id, sink);
    // A line below the level gets this far when a sink is listening. It is then neither printed
    // nor counted as a repeat.
    if (level >= s.level) {
      // Sinks see every line; the console and file collapse immediate repeats.
      if (text == s.last) {
        ++s.repeats;
      } else {
        // Writing A, A, A, B prints A, then "(last line repeated 2 more times)", then B. The
        // comparison looks at the text alone, not the level.
        if (s.repeats > 0) Emit(s, LogLevel::Info, "(last line repeated " + std::to_string(s.repeats) + " more times)");
        s.repeats = 0;
        s.last = text;
        Emit(s, level, text);
      }
    }
  }
  if (sinks.empty()) return;
  LogEntry entry{level, text};
  std::lock_guard dispatch(s.dispatch);
  for (auto& [id, sink] : sinks) {
    bool live;
    {
      std::lock_guard lock(s.mutex);
      // The sink may have been removed since the copy was made, by another thread or by a sink
      // called earlier in this loop.
      live = s.sinks.count(id) > 0;
    }
    if (live) sink(entry);
  }
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
  // Copy of the level for Enabled, which reads it without the mutex.
  minLevel_.store(static_cast<int>(level), std::memory_order_relaxed);
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  static const std::pair<const char*, LogLevel> names[] = {
      {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  for (auto& [name, level] : names)
    if (text == name) {
      out = level;
      return true;
    }
  return false;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed first, so when the new one cannot be opened there is no file logging at
  // all.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks[id] = std::move(sink);
  sinkCount_.store(static_cast<int>(s.sinks.size()), std::memory_order_relaxed);
  return id;
}

void Log::RemoveSink(int id) {
  // Waits until a delivery running on another thread has finished. Don't call this while holding a
  // lock that a sink needs: neither side could go on.
  std::lock_guard dispatch(State().dispatch);
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
  sinkCount_.store(static_cast<int>(State().sinks.size()), std::memory_order_relaxed);
}

LogCapture::LogCapture() {
  // The sink keeps a pointer to this object, which therefore must not move; the deleted copy
  // operations see to that.
  id_ = Log::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

// Returns once no other thread is inside the sink, so the members are not destroyed under it.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace eng
