#pragma once
// Shared by the platform tests: a runtime on the test clock with an 800 x 600 screen, and the 2D
// list as the render step saw it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/draw2d.h"
#include "support/runtime_test.h"

namespace platformtest {

inline std::vector<eng::Draw2DCommand>& CapturedDraws() {
  static std::vector<eng::Draw2DCommand> list;
  return list;
}

// Registered once by platform_test_support.cpp.
class DrawCaptureModule : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep step) override {
    if (step == eng::FrameStep::Render) CapturedDraws() = eng::Draw2D::Commands();
  }
};

class PlatformTest : public testsupport::RuntimeTest {
 protected:
  static constexpr int kW = 800, kH = 600;
  static constexpr double kFrame = 1.0 / 60.0;

  eng::RuntimeOptions Options() const override {
    eng::RuntimeOptions o;
    o.assetsDir = testsupport::AssetsDir();
    o.screenWidth = kW;
    o.screenHeight = kH;
    return o;
  }
  void BeforeRuntime() override { eng::Resources::Init(Options().assetsDir); }
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    eng::Input::SetScreenSize(kW, kH);
    CapturedDraws().clear();
  }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    CapturedDraws().clear();
  }
  static double Now() { return rt().clock().Now(); }
  // Texts of the last frame's 2D list in the overlay layer, in drawing order.
  static std::vector<std::string> OverlayTexts() {
    std::vector<std::string> out;
    std::vector<eng::Draw2DCommand> sorted = CapturedDraws();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto& a, auto& b) { return a.layer != b.layer ? a.layer < b.layer : a.order < b.order; });
    for (auto& c : sorted)
      if (c.layer == eng::DrawLayer::Overlay && c.kind == eng::Draw2DCommand::Kind::Text) out.push_back(c.text);
    return out;
  }
};

}  // namespace platformtest
