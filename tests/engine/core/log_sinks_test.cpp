// Log sinks across threads: a sink removed on one thread is never called once its removal has
// returned, even while another thread is in the middle of logging (a destroyed LogCapture would
// otherwise be called after its destructor).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace {

using namespace std::chrono_literals;

TEST(LogSinks, ARemovedSinkIsNotCalledByALineAlreadyBeingWritten) {
  std::mutex m;
  std::condition_variable cv;
  bool inDispatch = false, go = false;
  std::atomic<bool> removed{false};
  std::atomic<int> callsAfterRemoval{0};

  // The first sink holds the writing thread inside its dispatch until told to go on.
  int holder = eng::Log::AddSink([&](const eng::LogEntry& e) {
    if (e.message != "held line") return;
    std::unique_lock lock(m);
    inDispatch = true;
    cv.notify_all();
    cv.wait_for(lock, 2s, [&] { return go; });
  });
  int watched = eng::Log::AddSink([&](const eng::LogEntry& e) {
    if (e.message == "held line" && removed) ++callsAfterRemoval;
  });

  std::thread writer([] { eng::Log::Info("held line"); });
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 2s, [&] { return inDispatch; }));
  }
  std::thread remover([&] {
    eng::Log::RemoveSink(watched);
    removed = true;
  });
  std::this_thread::sleep_for(50ms);  // a removal that does not wait has returned by now
  {
    std::lock_guard lock(m);
    go = true;
  }
  cv.notify_all();
  writer.join();
  remover.join();
  eng::Log::RemoveSink(holder);
  EXPECT_TRUE(removed);
  EXPECT_EQ(callsAfterRemoval, 0);
}

}  // namespace
