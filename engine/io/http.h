#pragma once
// HTTP GET on libcurl worker threads, completed on the main thread.
//
// A request's result becomes visible only when the main-thread queue drains (frame step 6): the
// worker posts the completion, so isDone() flips, and OnDone callbacks run, on the main thread.
// Only http and https are used, also for redirects (at most 5); TLS peers and host names are
// verified; bodies over the request's cap (16 MB unless it asks for less) are refused. Only a 2xx
// status is a success. Textures are made from a finished request by the render layer
// (engine/render/http_texture.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace detail {
struct HttpAccess;
}

struct HttpOptions {
  double timeout = 30.0;  // seconds for the whole transfer, connection included; must be > 0
  // Longest body accepted, in bytes: 1 up to kMaxBody. A longer body fails the request.
  std::size_t maxBody = kMaxBody;
  static constexpr std::size_t kMaxBody = 16u * 1024u * 1024u;
};

class HttpRequest {
 public:
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Empty when the transfer worked and the final status is 2xx. Otherwise one line: "offline",
  // "unsupported URL scheme", "timed out: …", "TLS: …", "too many redirects",
  // "response body exceeds <cap>" (e.g. "16 MB", "256 KB"), "HTTP <code>", "shut down" or the
  // transfer error.
  const std::string& error() const { return error_; }
  // The final HTTP status after redirects; 0 when no response arrived.
  long responseCode() const { return responseCode_; }
  // The body as received (also for error statuses); empty until done.
  const std::string& text() const { return body_; }
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }

  // Runs `fn` on the main thread when the request completes, after isDone() turns true; runs it
  // at once when already done. Callbacks run in the order added; one that throws is logged and
  // the rest still run.
  void OnDone(std::function<void(HttpRequest&)> fn);

 private:
  friend struct detail::HttpAccess;
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  std::string url_;
  bool done_ = false;
  std::string error_;
  long responseCode_ = 0;
  std::string body_;
  std::vector<std::function<void(HttpRequest&)>> onDone_;
};

class Http {
 public:
  // Starts a GET. Never returns null. A refused URL or offline mode fails without touching the
  // network, still completing through the main-thread queue. A timeout that is not a positive
  // number logs a warning and uses 30 s.
  static std::shared_ptr<HttpRequest> Get(std::string_view url, HttpOptions options = {});

  // Offline mode (--offline): every new request fails with "offline"; Net::IsReachable() is false.
  static void SetOffline(bool offline);
  static bool IsOffline();

  // Certificate authorities to trust instead of the system's (a PEM file); empty restores the
  // system store. Applies to requests started afterwards.
  static void SetCaFile(std::string path);

  // Aborts transfers in flight, fails queued ones with "shut down" and joins the workers. The next
  // Get starts new workers.
  static void Shutdown();
};

class Net {
 public:
  // True when a non-loopback interface with an IP address is up and running, false in offline
  // mode. Reads the interface list only; nothing is sent.
  static bool IsReachable();
  // Tests: IsReachable() answers `reachable` instead of reading the interfaces (offline mode still
  // answers false); nullopt goes back to the interfaces.
  static void SetReachableForTests(std::optional<bool> reachable);
};

}  // namespace eng
