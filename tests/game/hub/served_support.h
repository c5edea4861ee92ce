#pragma once
// A configuration server on 127.0.0.1 for the hub tests: serves tools/remote/ (the addresses in the
// files point at this server's port), and lets a test replace a path's answer and hold it until
// released, so that responses arrive at chosen moments of the test clock.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "hub_test_support.h"

namespace hubtest {

class ConfigServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string type = "application/xml";
    double delaySeconds = 0;  // real seconds before answering (a slow server)
  };

  ConfigServer() {
    server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ConfigServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      changed_.notify_all();
    }
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The served file at `path` (under tools/remote/) with the files' port replaced by this one.
  std::string File(const std::string& path) const {
    std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tools/remote" + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const std::string from = "127.0.0.1:8765", to = "127.0.0.1:" + std::to_string(port_);
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  }
  void Set(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
  }
  // Answers to `path` wait until Release(path).
  void Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_[path] = true;
  }
  void Release(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_[path] = false;
    changed_.notify_all();
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }
  int Answered(const std::string& path) {
    std::lock_guard lock(mutex_);
    return answered_[path];
  }

 private:
  void Serve(const httplib::Request& req, httplib::Response& res) {
    Answer a;
    {
      std::unique_lock lock(mutex_);
      ++hits_[req.path];
      changed_.wait(lock, [&] { return stopping_ || !held_[req.path]; });
      auto it = answers_.find(req.path);
      if (it != answers_.end()) {
        a = it->second;
      } else {
        std::ifstream probe(std::string(VELTRANO_SOURCE_DIR) + "/tools/remote" + req.path);
        if (!probe) {
          a.status = 404;
          a.body = "no such file";
        } else {
          a.body = File(req.path);
          if (req.path.ends_with(".png")) a.type = "image/png";
        }
      }
    }
    if (a.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(a.delaySeconds));
    res.status = a.status;
    res.set_content(a.body, a.type);
    std::lock_guard lock(mutex_);
    ++answered_[req.path];
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::map<std::string, Answer> answers_;
  std::map<std::string, bool> held_;
  std::map<std::string, int> hits_, answered_;
};

// Runs frames that add no game time until `done` holds (a request finishing on its worker), so
// the test clock does not run ahead while the network works. Fails after 20 s of wall time.
inline bool PumpUntil(const std::function<bool()>& done) {
  TestClock* clock = Runtime::Get().testClock();
  double delta = clock->delta();
  clock->SetDelta(0);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool ok = done();
  while (!ok && std::chrono::steady_clock::now() < deadline) {
    Runtime::Get().Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ok = done();
  }
  clock->SetDelta(delta);
  return ok;
}

}  // namespace hubtest
