#include "engine/app/app.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/app/app_hooks.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/options.h"
#include "engine/app/window_host.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/io/http.h"
#include "engine/io/prefs.h"
#include "engine/render/render_module.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// Per-frame game rules are tuned for this rate; windowed runs keep it whatever the display.
constexpr double kFramesPerSecond = 60.0;
}  // namespace

bool SetWindowFactory(WindowFactory factory) {
  const_cast<WindowFactory&>(GetWindowFactory()) = std::move(factory);
  return true;
}
const WindowFactory& GetWindowFactory() {
  static WindowFactory f;
  return f;
}

std::vector<AppHook>& BeforeFirstSceneHooks() {
  static std::vector<AppHook> hooks;
  return hooks;
}
bool AddBeforeFirstSceneHook(AppHook hook) {
  BeforeFirstSceneHooks().push_back(std::move(hook));
  return true;
}

std::string FindAssetsDir() {
  if (const char* env = std::getenv("VELTRANO_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
      if (fs::is_regular_file(p / "assets" / "scenes" / "build.json")) return (p / "assets").string();
  }
  return std::string(VELTRANO_SOURCE_DIR) + "/assets";
}

namespace {
// Opens the preference store on a thread of its own; Wait (or leaving the scope) joins it.
class PrefsOpening {
 public:
  explicit PrefsOpening(const std::string& dataDir) : thread_([dataDir] { Prefs::Open(dataDir); }) {}
  ~PrefsOpening() { Wait(); }
  PrefsOpening(const PrefsOpening&) = delete;
  PrefsOpening& operator=(const PrefsOpening&) = delete;
  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace

int RunApp(const std::vector<std::string>& args) {
  std::string error;
  auto parsed = ParseOptions(args, error);
  if (!parsed) {
    std::fprintf(stderr, "veltrano: %s\n%s", error.c_str(), UsageText().c_str());
    return 2;
  }
  AppOptions opts = *parsed;
  if (opts.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  LogLevel level = LogLevel::Info;
  Log::ParseLevel(opts.logLevel, level);
  Log::SetLevel(level);

  std::string assets = FindAssetsDir();
  Application::LoadInfo(assets);
  std::string dataDir = opts.dataDir.empty() ? DefaultDataDir(Application::identifier()) : opts.dataDir;
  std::error_code ec;
  fs::create_directories(dataDir + "/logs", ec);
  if (ec) Log::Warning("cannot create the data folder " + dataDir + ": " + ec.message());
  if (!Log::SetFile(dataDir + "/logs/" + Application::productName() + ".log"))
    Log::Warning("cannot write the log file in " + dataDir + "/logs");
  Log::Info("data folder: " + dataDir);
  // Opening the preference store waits on the disk; it goes on while the assets are indexed and
  // the runtime and the window come up, none of which reads preferences. The start-up hooks and
  // the first scene do, so it is done before them.
  PrefsOpening prefsOpening(dataDir);
  Http::SetOffline(opts.offline);

  if (!Project::Load(assets)) Log::Warning("project settings missing; defaults in use");
  if (!Resources::Init(assets) || !SceneManager::LoadBuildList()) {
    std::fprintf(stderr, "veltrano: the assets folder %s is incomplete\n", assets.c_str());
    return 1;
  }
  // Scene names match without regard to case; everything after this sees the build list's own
  // spelling.
  if (int index = SceneManager::BuildIndexOf(opts.scene); !opts.scene.empty() && index >= 0)
    opts.scene = Resources::BaseName(SceneManager::ScenePathByBuildIndex(index));

  std::unique_ptr<WindowHost> window;
  if (!opts.headless) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
      Log::Info("no display found; running headless");
      opts.headless = true;
    } else if (!GetWindowFactory()) {
      Log::Info("this build has no window layer; running headless");
      opts.headless = true;
    }
  }

  RuntimeOptions ro;
  ro.assetsDir = assets;
  ro.dataDir = dataDir;
  ro.headless = opts.headless;
  ro.screenWidth = opts.windowWidth;
  ro.screenHeight = opts.windowHeight;
  ro.seed = opts.seed;
  ro.options = opts.all;
  std::unique_ptr<Clock> clock;
  if (opts.headless)
    clock = std::make_unique<TestClock>(1.0 / 60.0);
  else
    clock = std::make_unique<SystemClock>();
  Runtime& rt = Runtime::Create(ro, std::move(clock));
  rt.t.fixedDeltaTime = Project::fixedDeltaTime();

  if (!opts.headless) {
    std::string why;
    window = GetWindowFactory()(opts, why);
    if (!window) {
      Log::Info("cannot open a window (" + why + "); running headless");
    }
  }
  if (opts.headless) Log::Info("running headless");

  prefsOpening.Wait();
  std::string first = RunBeforeFirstSceneHooks(opts);
  if (SceneManager::BuildIndexOf(first) < 0) {
    std::fprintf(stderr, "veltrano: unknown scene \"%s\"\n", first.c_str());
    Runtime::Destroy();
    Prefs::Close();
    return 1;
  }
  if (!SceneManager::LoadSceneNow(first)) {
    std::fprintf(stderr, "veltrano: the scene \"%s\" could not be loaded (see the log)\n", first.c_str());
    Runtime::Destroy();
    Prefs::Close();
    return 1;
  }

  std::optional<FramePacer> pacer;
  if (window) pacer.emplace(FramePacer::System(1.0 / kFramesPerSecond));
  int frames = 0;
  while (!rt.quitRequested && (opts.frames < 0 || frames < opts.frames)) {
    if (window && !window->PumpEvents()) {
      Application::Quit();
      break;
    }
    rt.Frame();
    ++frames;
    if (window) {
      window->Present();
      pacer->Wait();
    }
  }
  int code = rt.exitCode;
  if (auto* render = RenderModule::Current()) {
    render->FinishScreenshot();
    if (render->screenshotFailed() && code == 0) code = 1;
  }
  SceneInfo finalScene = SceneManager::GetActiveScene();
  double gameTime = rt.t.time;
  window.reset();
  Runtime::Destroy();
  Http::Shutdown();
  Prefs::Close();
  if (opts.headless)
    std::fprintf(stderr, "veltrano: ran %d frames, %.2f s of game time, final scene %s\n", frames, gameTime,
                 finalScene.name.c_str());
  return code;
}

}  // namespace eng
