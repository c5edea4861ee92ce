#include "engine/sdk/sdk_module.h"

#include <algorithm>

#include "engine/core/main_thread.h"
#include "engine/sdk/network2.h"

namespace eng::sdk::detail {

ENG_MODULE(SdkModule, 280)

SdkModule::SdkModule() {
  const std::string& dataDir = Runtime::Get().options().dataDir;
  if (!dataDir.empty()) settingsPath = dataDir + "/services.json";
  settings = ServicesSettings::Read(settingsPath);
}

SdkModule* SdkModule::Current() { return Runtime::Exists() ? Runtime::Get().GetModule<SdkModule>() : nullptr; }

void SdkModule::OnStep(FrameStep step) {
  if (step != FrameStep::Present) return;
  // Worker continuations are short; each is done by the end of the frame that started it, so
  // nothing of theirs outlives the frame (log captures of tests included).
  for (std::thread& t : workers)
    if (t.joinable()) t.join();
  workers.clear();
  // Clock deltas are whole frames; the slack keeps 0.5 s from slipping a frame on rounding.
  const double now = Runtime::Get().clock().Now() + 1e-9;
  std::vector<Timer> due;
  std::stable_partition(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due > now; });
  auto firstDue = std::find_if(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due <= now; });
  due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(timers_.end()));
  timers_.erase(firstDue, timers_.end());
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
  for (Timer& t : due)
    if (auto u = t.unit.lock(); u && !u->destroyed()) t.fn(*u);
  std::vector<std::function<void()>> out;
  out.swap(outbox_);
  for (auto& fn : out) MainThread::Post(std::move(fn));
}

void SdkModule::OnShutdown() {
  for (std::thread& t : workers)
    if (t.joinable()) t.join();
  workers.clear();
  network2Rewarded.reset();
  network3 = Network3{};
  timers_.clear();
  outbox_.clear();
}

void SdkModule::After(double seconds, std::weak_ptr<AdUnit> unit, std::function<void(AdUnit&)> fn) {
  timers_.push_back(Timer{Runtime::Get().clock().Now() + seconds, std::move(unit), std::move(fn)});
}

void SdkModule::Deliver(std::weak_ptr<AdUnit> unit, std::function<void(AdUnit&)> fn) {
  outbox_.push_back([unit = std::move(unit), fn = std::move(fn)] {
    if (auto u = unit.lock(); u && !u->destroyed()) fn(*u);
  });
}

void SdkModule::Deliver(std::function<void()> fn) { outbox_.push_back(std::move(fn)); }

}  // namespace eng::sdk::detail
