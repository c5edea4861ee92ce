#pragma once
// Shared by the input tests: the runtime fixture and a locator that places named controls at ten
// pixels per world unit.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "support/runtime_test.h"

namespace inputtest {

class InputTest : public testsupport::RuntimeTest {
 protected:
  void TearDown() override {
    if (locator_) eng::Input::RemoveControlLocator(locator_);
    testsupport::RuntimeTest::TearDown();
  }
  // Controls sit at (10 x, 10 y) pixels of their world position; the camera names asked for are
  // kept in `askedCameras`.
  void UseTestLocator() {
    if (locator_) eng::Input::RemoveControlLocator(locator_);
    locator_ = eng::Input::AddControlLocator([this](eng::GameObject* g, const std::string& camera) {
      askedCameras.push_back(camera);
      eng::Vector3 p = g->transform()->position();
      return std::optional<eng::Vector2>(eng::Vector2(p.x * 10, p.y * 10));
    });
  }
  std::vector<std::string> askedCameras;

 private:
  int locator_ = 0;
};

}  // namespace inputtest
