#pragma once
// The main-thread queue: workers (HTTP, service stand-ins, bridges) post completions here and the
// frame loop drains them in posting order once per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThread {
 public:
  // Thread-safe. The function runs on the main thread at the next drain.
  static void Post(std::function<void()> fn);
  // Runs everything posted before this call, in posting order; posts made while draining wait
  // for the next drain. Exceptions are logged and the rest still run.
  static void Drain();
  // Number of functions waiting (for tests).
  static size_t Pending();
  // Drops everything waiting (used when the engine shuts down).
  static void Clear();
};

}  // namespace eng
