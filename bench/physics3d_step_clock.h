#pragma once
// Shared by the classic benches (include from one file of a bench program only: it registers two
// engine modules). Loads the project's assets, and times the 3D physics step of each frame: the
// span from the first module's call at FixedStep3D to the last module's at the same step, summed
// into `Physics3DStepClock::seconds` while `on` is set.
#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"

namespace benchsupport {

inline bool LoadProject() {
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::Prefs::OpenInMemory();
  return eng::Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets") &&
         eng::Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets") && eng::SceneManager::LoadBuildList();
}

struct Physics3DStepClock {
  static inline bool on = false;
  static inline std::chrono::steady_clock::time_point began;
  static inline double seconds = 0;
};

class Physics3DStepFirst : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep) override {
    if (Physics3DStepClock::on) Physics3DStepClock::began = std::chrono::steady_clock::now();
  }
};
class Physics3DStepLast : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep step) override {
    if (Physics3DStepClock::on && step == eng::FrameStep::FixedStep3D)
      Physics3DStepClock::seconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - Physics3DStepClock::began).count();
  }
};
ENG_MODULE(Physics3DStepFirst, -1000001)
ENG_MODULE(Physics3DStepLast, 1000001)

}  // namespace benchsupport
