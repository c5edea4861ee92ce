#pragma once
// Engine log: levels, stderr and a log file in the data directory, and a capture sink for tests.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogEntry {
  LogLevel level;
  std::string message;  // already prefixed with the context object's path when one was given
};

class Log {
 public:
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);
  // Whether a line of this level goes anywhere: at or above the level, or any sink listening.
  // A caller that builds a costly message can skip it when this is false; Write drops such a
  // line at once anyway.
  static bool Enabled(LogLevel level) {
    return static_cast<int>(level) >= minLevel_.load(std::memory_order_relaxed) ||
           sinkCount_.load(std::memory_order_relaxed) > 0;
  }

  // Lines below this level are dropped (default Info). Parsed from "info", "warning", "error", "off".
  static void SetLevel(LogLevel level);
  static bool ParseLevel(std::string_view text, LogLevel& out);
  // Opens (appending) the log file; an empty path closes it. Returns false when it cannot be opened.
  static bool SetFile(const std::string& path);
  // stderr output can be silenced (tests keep it on by default so failures show their logs).
  static void SetStderr(bool on);

  using Sink = std::function<void(const LogEntry&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

 private:
  static inline std::atomic<int> minLevel_{0};
  static inline std::atomic<int> sinkCount_{0};
};

// Collects every entry written while it lives. Thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  // Number of entries whose message contains `text` (at the given level, or any level).
  int Count(std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int id_;
};

}  // namespace eng
