/*
 * Keeps a mutex-guarded list of functions that threads add to and that Drain runs as one batch.
 * The batch runs with the mutex released, so a function may itself post, and an exception is
 * logged without stopping the rest.
 */
#include "engine/core/main_thread.h"

#include <exception>

#include "engine/core/log.h"

namespace eng {
namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};
Queue& TheQueue() {
  static Queue q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

void MainThread::Drain() {
  Queue& q = TheQueue();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(q.mutex);
    // Leaves the shared list empty. A function that posts itself again thus runs once per drain
    // instead of looping here forever.
    batch.swap(q.items);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread task threw: ") + e.what());
    } catch (...) {
      Log::Error("main-thread task threw an unknown exception");
    }
  }
}

size_t MainThread::Pending() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void MainThread::Clear() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.items.clear();
}

}  // namespace eng
