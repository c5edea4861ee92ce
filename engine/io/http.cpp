/*
 * Turns each Http::Get into either an immediate refusal or a Job, and both end in PostResult,
 * which queues HttpAccess::Finish for the main thread. A worker of the Pool takes a Job, runs it
 * as a blocking curl transfer in Perform and posts the Result. Workers use only the Job's own
 * copies and pass the request pointer along, so the request's fields need no lock as long as they
 * are used on the main thread. One lazily built HttpState holds the pool, the offline switch and
 * the CA path. Net::IsReachable shares that state but only inspects local network interfaces.
 */
#include "engine/io/http.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"

namespace eng {

namespace {
// A long, because curl_easy_setopt is variadic and reads this option as a long; an int would be
// passed with the wrong size.
constexpr long kMaxRedirects = 5;
constexpr int kWorkers = 4;

struct Result {
  std::string error;
  long responseCode = 0;
  std::string body;
};

// Query strings can carry keys, and a hostile URL could forge log lines, so neither is shown.
std::string ForLog(std::string_view url) {
  constexpr std::size_t kShown = 200;
  // Without a '?', find gives npos and the whole URL stays. The cut comes before the length test,
  // so a short path with a long query gets no "...".
  url = url.substr(0, url.find('?'));
  std::string out;
  for (char c : url.substr(0, kShown)) {
    // Where char is signed, UTF-8 bytes would compare as negative and be replaced too; as unsigned
    // they pass through.
    auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x20 || u == 0x7f ? '?' : c);
  }
  if (url.size() > kShown) out += "...";
  return out;
}
}  // namespace

namespace detail {
struct HttpAccess {
  static std::shared_ptr<HttpRequest> Make(std::string url) {
    // The constructor is private and only HttpAccess is a friend, so std::make_shared could not
    // call it.
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
  }

  // Main thread only.
  static void Finish(HttpRequest& r, Result result) {
    r.error_ = std::move(result.error);
    r.responseCode_ = result.responseCode;
    r.body_ = std::move(result.body);
    r.done_ = true;
    if (!r.error_.empty()) {
      Log::Info("HTTP GET " + ForLog(r.url_) + " failed: " + r.error_);
    }
    // done_ is already true here, so an OnDone call made inside a callback runs its function at
    // once instead of growing this list. Moving the list out also destroys the callbacks when
    // Finish returns, so one that captured the request's own shared_ptr stops keeping it alive.
    auto callbacks = std::move(r.onDone_);
    r.onDone_.clear();
    for (auto& fn : callbacks) RunCallback(r, fn);
  }

  static void RunCallback(HttpRequest& r, const std::function<void(HttpRequest&)>& fn) {
    try {
      fn(r);
    } catch (const std::exception& e) {
      Log::Error(std::string("HTTP completion callback threw: ") + e.what());
    } catch (...) {
      Log::Error("HTTP completion callback threw an unknown exception");
    }
  }
};
}  // namespace detail

namespace {
using detail::HttpAccess;

// The queued closure owns a reference to the request, so completion still works when the caller
// has dropped its pointer.
void PostResult(std::shared_ptr<HttpRequest> request, Result result) {
  MainThread::Post([request = std::move(request), result = std::move(result)]() mutable {
    HttpAccess::Finish(*request, std::move(result));
  });
}

struct Job {
  std::shared_ptr<HttpRequest> request;
  std::string url;
  long timeoutMs = 30000;
  std::size_t maxBody = HttpOptions::kMaxBody;
  std::string caFile;
};

struct Body {
  std::string data;
  std::size_t cap = HttpOptions::kMaxBody;
  bool overflow = false;
};

// "16 MB", "256 KB" or "1000 bytes": the cap as the error line names it.
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKb = 1024, kMb = 1024 * 1024;
  // A unit is used only when it divides the size exactly, so the text is never rounded: 262144
  // gives "256 KB", 1572864 gives "1536 KB" and 1536 gives "1536 bytes".
  if (bytes >= kMb && bytes % kMb == 0) return std::to_string(bytes / kMb) + " MB";
  if (bytes >= kKb && bytes % kKb == 0) return std::to_string(bytes / kKb) + " KB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

size_t WriteBody(char* ptr, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  size_t n = size * count;
  // data.size() never exceeds cap, so the subtraction cannot wrap, while adding n to the size
  // could. With a cap of 1000 and 900 bytes held, a chunk of 100 is taken and one of 101 is
  // refused whole.
  if (n > body->cap - body->data.size()) {
    body->overflow = true;
    return 0;  // anything but n makes curl stop with a write error
  }
  body->data.append(ptr, n);
  return n;
}

// Curl calls this repeatedly during a transfer; a nonzero return ends it with
// CURLE_ABORTED_BY_CALLBACK, which Perform reports as "shut down".
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

bool IsTlsError(CURLcode rc) {
  switch (rc) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

Result Perform(const Job& job, const std::atomic<bool>& abort) {
  Result out;
  CURL* curl = curl_easy_init();
  if (!curl) {
    out.error = "could not start a transfer";
    return out;
  }
  // Curl keeps plain pointers to errbuf, body and abort, so all three must outlive
  // curl_easy_perform.
  char errbuf[CURL_ERROR_SIZE] = {};
  Body body;
  body.cap = job.maxBody;
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // SchemeAllowed sees only the first URL; this limit covers the addresses that redirects lead to.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, job.caFile.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.timeoutMs);
  // Worker threads must not get curl's SIGALRM-based resolver timeouts.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  // Refuses early when the length is announced; WriteBody enforces the cap on what arrives.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // Progress reporting is off by default, and without this line curl would never call Progress, so
  // Shutdown would have to wait for transfers to end by themselves.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);

  CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.responseCode);
  curl_easy_cleanup(curl);

  std::string detail = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  // Tested first because a refusal by WriteBody comes back as a general write error, which would
  // otherwise be reported with curl's own text.
  if (body.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
    out.error = "response body exceeds " + SizeText(job.maxBody);
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    out.error = "shut down";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    out.error = "timed out: " + detail;
  } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
    out.error = "too many redirects";
  } else if (rc == CURLE_UNSUPPORTED_PROTOCOL) {
    out.error = "unsupported URL scheme";  // a redirect to another scheme
  } else if (IsTlsError(rc)) {
    out.error = "TLS: " + detail;
  } else if (rc != CURLE_OK) {
    out.error = detail;
  } else if (out.responseCode < 200 || out.responseCode > 299) {
    // Redirects were followed, so a 3xx here has nowhere to go (300, 304, a 302 without a
    // Location): not a success any more than a 4xx or 5xx.
    out.error = "HTTP " + std::to_string(out.responseCode);
  }
  // A 404 page is kept along with the error "HTTP 404", but a transfer that broke off leaves the
  // body empty, even if a status had already arrived.
  if (rc == CURLE_OK) out.body = std::move(body.data);
  return out;
}

class Pool {
 public:
  Pool() {
    // Touch the main-thread queue first so that it is built before, and so destroyed after, this
    // pool: workers joined during exit may still post to it.
    MainThread::Pending();
  }
  ~Pool() { Shutdown(); }

  void Submit(Job job) {
    std::lock_guard lock(mutex_);
    // Threads start with the first job, and again with the first job after a Shutdown, which
    // leaves workers_ empty.
    if (workers_.empty()) {
      for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
    }
    jobs_.push_back(std::move(job));
    wake_.notify_one();
  }

  // Takes the threads and the waiting jobs out under the lock, then joins without it, because a
  // waking worker needs mutex_ to see stopping_. A running transfer ends through abort_ and its
  // worker still posts the result; jobs that no worker took are posted here.
  void Shutdown() {
    std::vector<std::thread> workers;
    std::deque<Job> queued;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      abort_ = true;
      workers.swap(workers_);
      queued.swap(jobs_);
    }
    wake_.notify_all();
    for (auto& t : workers) t.join();
    for (auto& job : queued) PostResult(std::move(job.request), Result{"shut down", 0, {}});
    std::lock_guard lock(mutex_);
    // The flags may drop only after the joins: a worker that had not yet seen them would go back
    // to waiting and its join would never return. Clearing them lets a later Submit start workers
    // that stay.
    stopping_ = false;
    abort_ = false;
  }

 private:
  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tested before the queue is touched, so a stopping worker never begins another job.
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs without the lock, so other workers can take jobs and Submit does not wait for a
      // transfer.
      Result result = Perform(job, abort_);
      PostResult(std::move(job.request), std::move(result));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
  // Atomic because Progress reads it in the middle of a transfer without holding mutex_.
  std::atomic<bool> abort_{false};
};

struct HttpState {
  std::atomic<bool> offline{false};
  std::atomic<int> reachableForTests{-1};  // -1: read the interfaces
  std::mutex mutex;
  std::string caFile;
  std::once_flag curlInit;
  Pool pool;
};

HttpState& State() {
  static HttpState state;
  return state;
}

bool SchemeAllowed(std::string_view url) {
  auto end = url.find("://");
  if (end == std::string_view::npos) return false;
  std::string scheme(url.substr(0, end));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

// This includes NUL, which would cut the URL short when Perform hands it to curl as a C string.
bool HasControlCharacters(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::size_t BodyCap(std::size_t requested) {
  if (requested == 0 || requested > HttpOptions::kMaxBody) {
    Log::Warning("Http::Get: the body cap must be 1 byte to 16 MB, using 16 MB");
    return HttpOptions::kMaxBody;
  }
  return requested;
}

long TimeoutMs(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) {
    Log::Warning("Http::Get: timeout must be a positive number of seconds, using 30 s");
    seconds = 30.0;
  }
  // curl takes a long; a day is already far beyond any use.
  return static_cast<long>(std::clamp(std::llround(seconds * 1000.0), 1LL, 86400000LL));
}

}  // namespace

// onDone_ and done_ have no lock, so this belongs on the main thread, where Finish runs. An empty
// function is ignored.
void HttpRequest::OnDone(std::function<void(HttpRequest&)> fn) {
  if (!fn) return;
  if (done_) {
    HttpAccess::RunCallback(*this, fn);
    return;
  }
  onDone_.push_back(std::move(fn));
}

std::shared_ptr<HttpRequest> Http::Get(std::string_view url, HttpOptions options) {
  HttpState& s = State();
  auto request = HttpAccess::Make(std::string(url));
  // Comes before the URL checks, so in offline mode even a malformed URL reports "offline".
  // Refusals are posted rather than finished here, which gives a main-thread caller time to add
  // callbacks first.
  if (s.offline) {
    PostResult(request, Result{"offline", 0, {}});
    return request;
  }
  if (!SchemeAllowed(url)) {
    Log::Warning("Http::Get: only http and https URLs are fetched");
    PostResult(request, Result{"unsupported URL scheme", 0, {}});
    return request;
  }
  if (HasControlCharacters(url)) {
    Log::Warning("Http::Get: URL contains control characters");
    PostResult(request, Result{"malformed URL", 0, {}});
    return request;
  }
  // Must precede the first curl_easy_init, which would otherwise do the global setup itself,
  // possibly on several workers at once.
  std::call_once(s.curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  Job job;
  job.request = request;
  job.url = std::string(url);
  job.timeoutMs = TimeoutMs(options.timeout);
  job.maxBody = BodyCap(options.maxBody);
  {
    std::lock_guard lock(s.mutex);
    // The job carries its own copy, so a later SetCaFile does not affect it and workers never need
    // this mutex.
    job.caFile = s.caFile;
  }
  s.pool.Submit(std::move(job));
  return request;
}

// Read only when a request starts; jobs already submitted carry on.
void Http::SetOffline(bool offline) { State().offline = offline; }
bool Http::IsOffline() { return State().offline; }

void Http::SetCaFile(std::string path) {
  HttpState& s = State();
  std::lock_guard lock(s.mutex);
  s.caFile = std::move(path);
}

void Http::Shutdown() { State().pool.Shutdown(); }

void Net::SetReachableForTests(std::optional<bool> reachable) {
  State().reachableForTests = reachable ? (*reachable ? 1 : 0) : -1;
}

bool Net::IsReachable() {
  if (Http::IsOffline()) return false;
  if (int forced = State().reachableForTests; forced >= 0) return forced == 1;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warning("Net::IsReachable: cannot list network interfaces");
    return false;
  }
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // getifaddrs may list an interface without an address, so the pointer is checked before the
    // family is read.
    if (!a->ifa_addr) continue;
    int family = a->ifa_addr->sa_family;
    unsigned flags = a->ifa_flags;
    // An interface appears once per address, and the loop ends at the first entry that passes.
    // Both flags are required: IFF_UP means it is enabled, IFF_RUNNING that it is operational.
    up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
         !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace eng
