#include "engine/core/time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/runtime.h"

namespace eng {
namespace {
Runtime::TimeState& T() { return Runtime::Get().t; }
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

float Time::time() { return static_cast<float>(T().time); }
float Time::deltaTime() { return static_cast<float>(T().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::Get().clock().Now()); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().requestedTimeScale; }
void Time::SetTimeScale(float s) { T().requestedTimeScale = s < 0 || s != s ? 0.0f : s; }
int64_t Time::frameCount() { return T().frameCount; }
// The switch sets the level clock to the frame's time at step 2; the fixed steps of that frame
// run at step times up to one fixed delta earlier, and read 0 rather than a negative time.
float Time::timeSinceLevelLoad() { return static_cast<float>(std::max(0.0, T().time - Runtime::Get().levelLoadTime)); }
bool Time::inFixedTimeStep() { return T().inFixed; }

SystemClock::SystemClock() : start_(SteadySeconds()), last_(start_) {}
double SystemClock::NextFrameDelta() {
  double now = SteadySeconds();
  double d = now - last_;
  last_ = now;
  return d;
}
double SystemClock::Now() const { return SteadySeconds() - start_; }

}  // namespace eng
