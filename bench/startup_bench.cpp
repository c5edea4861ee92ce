// Start-up to the menu: wall time from starting the program to the frame that shows the menu scene
// ("loaded scene "MENU_VELTRANO"" in its log), headless and in a window, offline and served by a
// local server whose common file says the main menu shows no menu ad (MenuAdInPages 0_...), so the
// menu opens as soon as that file is read. Counters: `menu_ms` from the start, `waits_ms` the
// waits the start-up sets (in a window the 3 s splash card and, offline, the 8 s wait; headless
// runs skip the card and run the 8 s on the test clock; served, the time the server took from the
// common file's request to its answer), `beyond_ms` = menu_ms - waits_ms, and served runs'
// `file_ms`, when the program logged that it read the file (`file_read` 1). Window runs need a display (xvfb-run)
// and are skipped without.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// tools/remote/ on 127.0.0.1 with the files' port made this server's, and the common file's
// MenuAdInPages starting with 0.
class Server {
 public:
  Server() {
    server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      const bool common = req.path.ends_with("/allcomman.xml");
      if (common) requested_ = Clock::now();
      std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tools/remote" + req.path, std::ios::binary);
      if (!in) {
        res.status = 404;
        return;
      }
      std::stringstream s;
      s << in.rdbuf();
      std::string body = s.str();
      Replace(body, "127.0.0.1:8765", "127.0.0.1:" + std::to_string(port_));
      Replace(body, "MenuAdInPages=\"1_0_0_0_0\"", "MenuAdInPages=\"0_0_0_0_0\"");
      res.set_content(body, req.path.ends_with(".png") ? "image/png" : "application/xml");
      if (common) answered_ = Clock::now();
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    server_.stop();
    thread_.join();
  }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // How long the last answer to the common file took, in milliseconds (-1: not asked for).
  double commonFileMs() const {
    Clock::time_point a = answered_, r = requested_;
    return a < r || a == Clock::time_point{} ? -1 : std::chrono::duration<double, std::milli>(a - r).count();
  }

 private:
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<Clock::time_point> requested_{}, answered_{};
};

struct Timing {
  double menuMs = -1, fileMs = -1;
};

// Starts the program, reads its log from stderr and notes when the menu loaded and when the
// common file was read; stops the program once the menu is there.
Timing Run(std::vector<std::string> args) {
  std::string dir = (fs::temp_directory_path() / ("veltrano_startup_bench_" + std::to_string(::getpid()))).string();
  fs::remove_all(dir);
  args.insert(args.begin(), std::string(VELTRANO_BINARY_DIR) + "/veltrano");
  for (const char* a : {"--frames", "3000", "--data-dir"}) args.push_back(a);
  args.push_back(dir);
  int pipefd[2];
  if (pipe(pipefd) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipefd[1]);
  Timing t;
  if (rc != 0) {
    close(pipefd[0]);
    return t;
  }
  std::string pending;
  char buf[4096];
  const auto deadline = start + std::chrono::seconds(30);
  while (t.menuMs < 0 && Clock::now() < deadline) {
    pollfd p{pipefd[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(pipefd[0], buf, sizeof buf);
    if (n <= 0) break;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    pending.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      const std::string line = pending.substr(0, nl);
      if (t.fileMs < 0 && line.find("menuscene medu ad disabled case") != std::string::npos) t.fileMs = ms;
      if (line.find("loaded scene \"MENU_VELTRANO\"") != std::string::npos) t.menuMs = ms;
    }
  }
  kill(pid, SIGTERM);
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  fs::remove_all(dir);
  return t;
}

void BM_StartupToMenu(benchmark::State& state) {
  const bool window = state.range(0) != 0, served = state.range(1) != 0;
  const char* display = std::getenv("DISPLAY");
  if (window && (!display || !*display)) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  Server server;
  std::vector<std::string> args;
  if (!window) args.push_back("--headless");
  if (served) {
    args.push_back("--config-host");
    args.push_back(server.host());
  } else {
    args.push_back("--offline");
  }
  Timing t;
  for (auto _ : state) t = Run(args);
  if (t.menuMs < 0) {
    state.SkipWithError("the menu did not open");
    return;
  }
  double waits = window ? 3000.0 : 0.0;
  if (served) {
    // The file is asked for after the card (window) or at once (headless); only the time the
    // answer took is the file's, the frames around it are the program's own.
    // Headless, a loaded machine may answer after the test clock's 8 s have run out (a few
    // milliseconds of wall time): the menu then opens without the file (file_read 0).
    const double answer = server.commonFileMs();
    const bool read = answer >= 0 && t.fileMs >= 0;
    if (read) waits += answer;
    if (!read && window) waits += 8000.0;
    state.counters["file_read"] = read ? 1 : 0;
    state.counters["file_ms"] = t.fileMs;
  } else if (window) {
    waits += 8000.0;
  }
  state.counters["menu_ms"] = t.menuMs;
  state.counters["waits_ms"] = waits;
  state.counters["beyond_ms"] = t.menuMs - waits;
}
BENCHMARK(BM_StartupToMenu)
    ->ArgNames({"window", "served"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
