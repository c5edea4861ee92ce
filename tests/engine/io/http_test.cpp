/*
 * Runs the HTTP client against real httplib servers on the loopback address, each accepting
 * connections on its own thread. A test starts a request with Http::Get, pumps the main-thread
 * queue with DrainUntilDone, and then reads status, error and body from the request. Routes
 * produce the awkward cases: redirect chains, oversized bodies, broken images and a handler that
 * blocks on a gate. Hit counters let a test prove that a request never reached the server. The
 * client's settings and the queue are process-wide, so the fixture's teardown puts them back after
 * each test.
 */
#include "engine/io/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/render/http_texture.h"
#include "engine/render/image_bytes.h"

namespace eng {
namespace {

using namespace std::chrono_literals;
constexpr auto kLimit = 30s;  // generous: only a broken build gets near it
constexpr const char* kText = "hello, veltrano";
// The largest body the client accepts, and its default cap; the error messages call it 16 MB.
constexpr std::size_t kCap = 16u * 1024u * 1024u;

// A condition any number of threads can wait on until the test releases it.
class Gate {
 public:
  // Counts the caller in, then blocks until Open or the time limit. The wait gives up the mutex,
  // so other threads can still enter, and the limit keeps a server thread from hanging forever if
  // a test never opens the gate.
  void Enter() {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait_for(lock, kLimit, [this] { return open_; });
  }
  bool WaitForEntries(int n) {
    std::unique_lock lock(mutex_);
    // Returns false if the time limit passes first. The count never goes down, so entries made
    // before this call are seen as well.
    return changed_.wait_for(lock, kLimit, [&] { return entered_ >= n; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    // The gate stays open from here on: later calls to Enter return without waiting.
    open_ = true;
    // Both kinds of waiter share one condition variable, so waking a single thread could pick the
    // wrong one.
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
};

// Routes shared by the plain and the TLS server.
void AddRoutes(httplib::Server& server, std::atomic<int>& hits, Gate& gate) {
  // Runs before routing, so requests for unknown paths count too; returning Unhandled lets the
  // normal route answer. The counter is atomic because handlers run on server threads, and it is
  // held by reference, so it must outlive the running server.
  server.set_pre_routing_handler([&hits](const httplib::Request&, httplib::Response&) {
    ++hits;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content(kText, "text/plain"); });
  server.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
    std::string body;
    // Each byte value appears twice, NUL included, so a client that treated the body as a C string
    // or as text would deliver something else.
    for (int i = 0; i < 512; ++i) body.push_back(static_cast<char>(i & 0xff));
    res.set_content(body, "application/octet-stream");
  });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such page", "text/plain");
  });
  server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    // /redirect/N reaches /text after exactly N redirects.
    int left = std::stoi(req.matches[1]);
    // /redirect/2 leads to /redirect/1 and that to /text, which makes two redirects.
    res.set_redirect(left > 1 ? "/redirect/" + std::to_string(left - 1) : "/text");
  });
  server.Get("/to-file",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
  server.Get("/hang", [&gate](const httplib::Request&, httplib::Response& res) {
    gate.Enter();
    res.set_content(kText, "text/plain");
  });
  server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    // HTTP allows no body with 204 or 304.
    if (res.status != 204 && res.status != 304) res.set_content("status " + std::string(req.matches[1]), "text/plain");
  });
  // Images: /image/png/WxH, /image/jpeg/WxH (a real 64 x 32 JPEG whose header states WxH),
  // /image/garbage, /image/empty and /image/missing (a 404 whose body is a good PNG).
  server.Get(R"(/image/(png|jpeg)/(\d+)x(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    int w = std::stoi(req.matches[2]), h = std::stoi(req.matches[3]);
    if (req.matches[1] == "png")
      res.set_content(imagetest::AsString(imagetest::GreyPng(w, h)), "image/png");
    else
      res.set_content(imagetest::AsString(imagetest::WithJpegSize(imagetest::GreyJpeg(64, 32), w, h)), "image/jpeg");
  });
  server.Get("/image/garbage", [](const httplib::Request&, httplib::Response& res) {
    // Starts like a PNG and is labelled as one, but the rest of the signature is absent, so
    // neither the content type nor the first few bytes may be enough.
    res.set_content("\x89PNG this is not an image at all", "image/png");
  });
  server.Get("/image/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "image/png"); });
  server.Get("/image/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content(imagetest::AsString(imagetest::GreyPng(8, 8)), "image/png");
  });
  server.Get(R"(/big/(\d+)/(length|chunked))", [](const httplib::Request& req, httplib::Response& res) {
    std::size_t size = std::stoul(req.matches[1]);
    // With a known length the client can refuse from the Content-Length header; the chunked form
    // states no size, so the client has to count as data arrives.
    if (req.matches[2] == "length") {
      res.set_content(std::string(size, 'x'), "application/octet-stream");
      return;
    }
    res.set_chunked_content_provider("application/octet-stream", [size](std::size_t offset, httplib::DataSink& sink) {
      static const std::string block(64 * 1024, 'x');
      // httplib calls this again and again with the number of bytes sent so far. For 16 MB plus
      // one byte it sends 256 full blocks, then a single byte, and then finds offset equal to size
      // and ends the body.
      if (offset >= size) {
        sink.done();
        return true;
      }
      return sink.write(block.data(), std::min(block.size(), size - offset));
    });
  });
}

class RunningServer {
 public:
  explicit RunningServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {}
  // A std::thread that is still joinable when destroyed ends the program, so the thread is joined
  // here if nobody called Stop.
  ~RunningServer() { Stop(); }

  bool Start() {
    // Binding happens before the thread starts, so the port is known when Start returns. Letting
    // the system pick it keeps parallel test runs from clashing.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so make sure it does before going on.
    auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    return server_->is_running();
  }
  void Stop() {
    // Makes a second call harmless: teardown stops the servers, and the destructor calls Stop
    // again.
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }
  httplib::Server& server() { return *server_; }
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

// Pumps the main-thread queue until every request is done. A request may only turn done inside a
// drain: one seen done that was not done after the previous drain finished somewhere else.
::testing::AssertionResult DrainUntilDone(const std::vector<std::shared_ptr<HttpRequest>>& requests) {
  // Remembers which requests the previous drain left done. If one request finishes in the first
  // drain and another in the second, the first is not reported as a stray on the next pass.
  std::vector<bool> doneAtLastDrain(requests.size(), false);
  auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    for (std::size_t i = 0; i < requests.size(); ++i) {
      // Pass in requests that are not done yet: one already finished by an earlier drain has no
      // flag set here and would be reported as a failure on the first pass.
      if (requests[i]->isDone() && !doneAtLastDrain[i])
        return ::testing::AssertionFailure() << requests[i]->url() << " finished outside a drain";
    }
    if (MainThread::Pending() == 0) {
      std::this_thread::sleep_for(1ms);
      continue;
    }
    // Runs the queued completions on this thread, which is the main thread as far as the tests are
    // concerned.
    MainThread::Drain();
    bool all = true;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      doneAtLastDrain[i] = requests[i]->isDone();
      all = all && doneAtLastDrain[i];
    }
    if (all) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "requests still running after the time limit";
}

::testing::AssertionResult DrainUntilDone(const std::shared_ptr<HttpRequest>& request) {
  return DrainUntilDone(std::vector{request});
}

// Gives each test a plain server of its own; the TLS server is started on demand, since it needs a
// generated certificate.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plain_ = std::make_unique<RunningServer>(std::make_unique<httplib::Server>());
    AddRoutes(plain_->server(), hits_, gate_);
    ASSERT_TRUE(plain_->Start());
  }
  void TearDown() override {
    // Comes first because a handler may still be blocked in the gate, and stopping a server waits
    // for its handlers. With the gate closed, teardown would sit there until the time limit.
    gate_.Open();
    if (tls_) tls_->Stop();
    plain_->Stop();
    // Comes before the drain below, because aborted requests still deliver their completions
    // through the queue. Draining last keeps them from running in the next test.
    Http::Shutdown();
    Http::SetOffline(false);
    Http::SetCaFile("");
    Net::SetReachableForTests(std::nullopt);
    MainThread::Drain();
    if (!certDir_.empty()) std::filesystem::remove_all(certDir_);
  }

  // Takes a string_view so that a path may contain a NUL character, which the malformed-URL rows
  // rely on.
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(plain_->port()) + std::string(path);
  }

  // A TLS server whose self-signed certificate names 127.0.0.1; returns the certificate path.
  std::string StartTlsServer() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/veltrano-http-test-XXXXXX";
    if (!mkdtemp(dir)) return {};
    // Stored before the steps that can fail, so teardown removes the directory even when no
    // certificate or server comes out of it.
    certDir_ = dir;
    std::string cert = certDir_ + "/cert.pem", key = certDir_ + "/key.pem";
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    auto server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!server->is_valid()) return {};
    tls_ = std::make_unique<RunningServer>(std::move(server));
    // Shares the routes and the gate with the plain server but has its own counter, so a test can
    // tell which server was reached.
    AddRoutes(tls_->server(), tlsHits_, gate_);
    if (!tls_->Start()) return {};
    return cert;
  }

  // Members are destroyed in reverse order, so the counters and the gate go before the servers
  // whose handlers refer to them. Teardown must therefore have stopped both servers by then.
  std::unique_ptr<RunningServer> plain_, tls_;
  std::atomic<int> hits_{0}, tlsHits_{0};
  Gate gate_;
  std::string certDir_;
};

TEST_F(HttpTest, ResponsesArriveThroughTheMainThreadQueue) {
  struct Row {
    std::string url;
    long code;
    std::string error;
    std::string body;
  };
  // A refused redirect keeps the 302 as its response code and has no body. An ordinary 404 keeps
  // its body and also sets an error. The scheme is matched without regard to case.
  const Row rows[] = {
      {Url("/text"), 200, "", kText},
      {"HTTP://127.0.0.1:" + std::to_string(plain_->port()) + "/text", 200, "", kText},
      {Url("/missing"), 404, "HTTP 404", "no such page"},
      {Url("/redirect/5"), 200, "", kText},  // five hops are allowed
      {Url("/redirect/6"), 302, "too many redirects", ""},
      {Url("/to-file"), 302, "unsupported URL scheme", ""},
  };
  // All at once, so the worker pool has to run them side by side.
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const Row& r : rows) requests.push_back(Http::Get(r.url));
  // Holds however fast the server answers, because completion waits for a drain and none has run
  // yet.
  for (auto& r : requests) EXPECT_FALSE(r->isDone());
  ASSERT_TRUE(DrainUntilDone(requests));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].url);
    EXPECT_EQ(requests[i]->responseCode(), rows[i].code);
    EXPECT_EQ(requests[i]->error(), rows[i].error);
    EXPECT_EQ(requests[i]->text(), rows[i].body);
  }
}

TEST_F(HttpTest, BinaryBodiesArriveByteForByte) {
  auto request = Http::Get(Url("/binary"));
  ASSERT_TRUE(DrainUntilDone(request));
  EXPECT_EQ(request->error(), "");
  auto bytes = request->bytes();
  ASSERT_EQ(bytes.size(), 512u);
  for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], i & 0xff) << "byte " << i;
}

TEST_F(HttpTest, BodiesAreCappedAtSixteenMegabytes) {
  struct Row {
    std::size_t size;
    const char* mode;
    bool accepted;
  };
  // The limit itself is accepted and one byte more is refused, in both transfer modes. A refused
  // body is dropped whole, not cut to the cap.
  const Row rows[] = {
      {kCap, "length", true}, {kCap + 1, "length", false}, {kCap, "chunked", true}, {kCap + 1, "chunked", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.size) + " " + r.mode);
    auto request = Http::Get(Url("/big/" + std::to_string(r.size) + "/" + r.mode));
    ASSERT_TRUE(DrainUntilDone(request));
    EXPECT_EQ(request->error(), r.accepted ? "" : "response body exceeds 16 MB");
    EXPECT_EQ(request->text().size(), r.accepted ? r.size : 0u);
  }
}

TEST_F(HttpTest, OnlyA2xxStatusIsASuccess) {
  struct Row {
    int status;
    std::string error;
    std::string body;
  };
  // Redirects with a Location were followed (see above); a 3xx that is still the final answer has
  // nothing to give.
  const Row rows[] = {
      {200, "", "status 200"},         {201, "", "status 201"}, {204, "", ""},
      {300, "HTTP 300", "status 300"}, {304, "HTTP 304", ""},   {404, "HTTP 404", "status 404"},
      {500, "HTTP 500", "status 500"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.status);
    auto request = Http::Get(Url("/status/" + std::to_string(r.status)));
    ASSERT_TRUE(DrainUntilDone(request));
    EXPECT_EQ(request->responseCode(), r.status);
    EXPECT_EQ(request->error(), r.error);
    EXPECT_EQ(request->text(), r.body);  // the body as received, also for failures
  }
}

TEST_F(HttpTest, ARequestCanCapItsBodyLower) {
  constexpr std::size_t kXml = 256 * 1024, kImage = 2 * 1024 * 1024;
  struct Row {
    std::size_t cap;
    std::size_t size;
    const char* mode;
    const char* error;
  };
  // The message gives the cap in the unit that suits it: 262144 becomes 256 KB, 2097152 becomes 2
  // MB, and 1000, no multiple of 1024, stays in bytes.
  const Row rows[] = {
      {kXml, kXml, "length", ""},
      {kXml, kXml + 1, "length", "response body exceeds 256 KB"},
      {kXml, kXml, "chunked", ""},
      {kXml, kXml + 1, "chunked", "response body exceeds 256 KB"},
      {kImage, kImage, "length", ""},
      {kImage, kImage + 1, "chunked", "response body exceeds 2 MB"},
      {1000, 1001, "length", "response body exceeds 1000 bytes"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.cap) + " " + std::to_string(r.size) + " " + r.mode);
    HttpOptions options;
    options.maxBody = r.cap;
    auto request = Http::Get(Url("/big/" + std::to_string(r.size) + "/" + r.mode), options);
    ASSERT_TRUE(DrainUntilDone(request));
    EXPECT_EQ(request->error(), r.error);
    EXPECT_EQ(request->text().size(), r.error[0] ? 0u : r.size);
  }
  // A cap of nothing or beyond 16 MB is a mistake: logged, and 16 MB applies.
  for (std::size_t cap : {std::size_t{0}, kCap + 1}) {
    SCOPED_TRACE(cap);
    LogCapture log;
    HttpOptions options;
    options.maxBody = cap;
    // The body is one byte over 16 MB, so it would fit if the cap of 16 MB plus one were honoured;
    // the error shows that the default took its place.
    auto request = Http::Get(Url("/big/" + std::to_string(kCap + 1) + "/length"), options);
    ASSERT_TRUE(DrainUntilDone(request));
    EXPECT_EQ(request->error(), "response body exceeds 16 MB");
    EXPECT_EQ(log.Count(LogLevel::Warning, "body cap"), 1);
  }
}

TEST_F(HttpTest, TexturesComeOnlyFromPngOrJpegBodiesOfAtMost2048Square) {
  struct Row {
    std::string path;
    std::string error;
    int width, height;
  };
  // Width and height are checked separately: 2049 x 1 has few pixels but is still too wide. The
  // 404 row carries a good PNG, so the status has to be looked at before the image.
  const Row rows[] = {
      {"/image/png/64x32", "", 64, 32},
      {"/image/png/2048x2048", "", 2048, 2048},
      {"/image/png/2049x1", "image of 2049 x 1 exceeds 2048 x 2048", 0, 0},
      {"/image/png/1x2049", "image of 1 x 2049 exceeds 2048 x 2048", 0, 0},
      // A small file that would take 576 MB of pixels: refused by its header, never decoded.
      {"/image/png/12000x12000", "image of 12000 x 12000 exceeds 2048 x 2048", 0, 0},
      {"/image/jpeg/64x32", "", 64, 32},
      {"/image/jpeg/12000x12000", "image of 12000 x 12000 exceeds 2048 x 2048", 0, 0},
      {"/image/garbage", "not a PNG or JPEG image", 0, 0},
      {"/image/empty", "not a PNG or JPEG image", 0, 0},
      {"/image/missing", "HTTP 404", 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    HttpOptions options;
    options.maxBody = kMaxImageDownload;
    auto request = Http::Get(Url(r.path), options);
    std::string error;
    // Asking before completion must give an error and no texture. The same string is passed again
    // below, so a success also has to clear the old text.
    EXPECT_EQ(TextureFromResponse(*request, error), nullptr);
    EXPECT_EQ(error, "not finished");
    ASSERT_TRUE(DrainUntilDone(request));
    auto texture = TextureFromResponse(*request, error);
    EXPECT_EQ(error, r.error);
    if (r.error.empty()) {
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->width(), r.width);
      EXPECT_EQ(texture->height(), r.height);
    } else {
      EXPECT_EQ(texture, nullptr);
    }
  }
}

TEST_F(HttpTest, ReachabilityCanBeSetForTests) {
  // Whether the machine has a network is unknown here, so its own answer is noted first and must
  // come back once the override is removed.
  const bool interfaces = Net::IsReachable();
  Net::SetReachableForTests(true);
  EXPECT_TRUE(Net::IsReachable());
  Http::SetOffline(true);  // offline still wins
  EXPECT_FALSE(Net::IsReachable());
  Http::SetOffline(false);
  Net::SetReachableForTests(false);
  EXPECT_FALSE(Net::IsReachable());
  Net::SetReachableForTests(std::nullopt);
  EXPECT_EQ(Net::IsReachable(), interfaces);
}

TEST_F(HttpTest, SlowServerTimesOut) {
  // The first option is the timeout, set far below the 30 s that DrainUntilDone waits, so the
  // request ends before the helper gives up.
  auto request = Http::Get(Url("/hang"), HttpOptions{1.0});
  ASSERT_TRUE(DrainUntilDone(request));
  EXPECT_EQ(request->error().rfind("timed out", 0), 0u) << request->error();
  EXPECT_EQ(request->text(), "");
  // Shows that the handler was entered, so the timeout hit a server that was slow to answer and
  // not a failed connection.
  EXPECT_TRUE(gate_.WaitForEntries(1));
}

TEST_F(HttpTest, ShutdownAbortsTransfersInFlight) {
  auto request = Http::Get(Url("/hang"));  // 30 s timeout: only an abort ends it early
  // Without this wait, Shutdown could run before the transfer had started, and the abort of a
  // running one would go untested.
  ASSERT_TRUE(gate_.WaitForEntries(1));
  Http::Shutdown();
  ASSERT_TRUE(DrainUntilDone(request));
  EXPECT_EQ(request->error(), "shut down");

  // The next request starts fresh workers.
  auto again = Http::Get(Url("/text"));
  ASSERT_TRUE(DrainUntilDone(again));
  EXPECT_EQ(again->text(), kText);
}

TEST_F(HttpTest, RefusedUrlsFailWithoutTouchingTheNetwork) {
  const std::string port = std::to_string(plain_->port());
  struct Row {
    std::string url;
    const char* error;
  };
  // A redirect-free check of the URL text itself. The CR LF row would break the request line in
  // two, and the last row passes an explicit length because a C string would end at the NUL.
  const Row rows[] = {
      {"ftp://127.0.0.1:" + port + "/text", "unsupported URL scheme"},
      {"file:///etc/passwd", "unsupported URL scheme"},
      {"127.0.0.1:" + port + "/text", "unsupported URL scheme"},
      {"httpx://127.0.0.1:" + port + "/text", "unsupported URL scheme"},
      {"javascript:alert(1)", "unsupported URL scheme"},
      {"", "unsupported URL scheme"},
      {Url("/te\r\nxt"), "malformed URL"},
      {Url(std::string_view("/text\0.png", 9)), "malformed URL"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.url);
    LogCapture log;
    auto request = Http::Get(r.url);
    // Failed at once: the completion is already queued, no worker involved.
    EXPECT_FALSE(request->isDone());
    // Compared with at least one, since other work may be in the queue as well.
    EXPECT_GE(MainThread::Pending(), 1u);
    MainThread::Drain();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), r.error);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Http::Get"), 1);
  }
  EXPECT_EQ(hits_, 0);
}

TEST_F(HttpTest, SelfSignedCertificateIsRejectedUnlessTrusted) {
  const std::string cert = StartTlsServer();
  ASSERT_FALSE(cert.empty()) << "could not start the TLS server (is the openssl command installed?)";
  const std::string url = "https://127.0.0.1:" + std::to_string(tls_->port()) + "/text";

  auto rejected = Http::Get(url);
  ASSERT_TRUE(DrainUntilDone(rejected));
  // Just the prefix is compared, because the rest of the message comes from the TLS library.
  EXPECT_EQ(rejected->error().rfind("TLS: ", 0), 0u) << rejected->error();
  EXPECT_EQ(rejected->responseCode(), 0);
  EXPECT_EQ(rejected->text(), "");
  // The counter sits behind the handshake, so zero means that no HTTP request got through.
  EXPECT_EQ(tlsHits_, 0);  // nothing was sent to an unverified peer

  Http::SetCaFile(cert);
  auto trusted = Http::Get(url);
  ASSERT_TRUE(DrainUntilDone(trusted));
  EXPECT_EQ(trusted->error(), "");
  EXPECT_EQ(trusted->text(), kText);

  // The certificate names 127.0.0.1, not localhost: trust in the issuer is not enough.
  auto wrongName = Http::Get("https://localhost:" + std::to_string(tls_->port()) + "/text");
  ASSERT_TRUE(DrainUntilDone(wrongName));
  EXPECT_NE(wrongName->error(), "");
  EXPECT_EQ(wrongName->text(), "");
}

TEST_F(HttpTest, OfflineModeFailsEveryRequestAtOnce) {
  Http::SetOffline(true);
  EXPECT_TRUE(Http::IsOffline());
  EXPECT_FALSE(Net::IsReachable());
  auto request = Http::Get(Url("/text"));
  EXPECT_FALSE(request->isDone());
  EXPECT_GE(MainThread::Pending(), 1u);
  MainThread::Drain();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "offline");
  EXPECT_EQ(request->text(), "");
  // The plain server is running throughout, so zero hits shows that the request was stopped on the
  // client side.
  EXPECT_EQ(hits_, 0);

  Http::SetOffline(false);
  auto online = Http::Get(Url("/text"));
  ASSERT_TRUE(DrainUntilDone(online));
  EXPECT_EQ(online->text(), kText);
}

TEST_F(HttpTest, OnDoneRunsOnTheMainThreadInOrder) {
  const auto mainThread = std::this_thread::get_id();
  // Needs no lock: the callbacks run inside drains or directly in OnDone, on this same thread.
  std::vector<std::string> calls;
  auto request = Http::Get(Url("/text"));
  request->OnDone([&](HttpRequest& r) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_TRUE(r.isDone());
    calls.push_back("first:" + r.text());
    // An exception in one callback must be logged and must not keep the next from running, nor
    // escape from the drain.
    throw std::runtime_error("callback failure");
  });
  request->OnDone([&](HttpRequest&) { calls.push_back("second"); });
  LogCapture log;
  ASSERT_TRUE(DrainUntilDone(request));
  EXPECT_EQ(calls, (std::vector<std::string>{std::string("first:") + kText, "second"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "callback failure"), 1);

  // Added after completion: runs straight away.
  request->OnDone([&](HttpRequest&) { calls.push_back("late"); });
  // No drain lies between the registration and this check, so the callback must have run inside
  // OnDone itself.
  EXPECT_EQ(calls.back(), "late");
}

}  // namespace
}  // namespace eng
