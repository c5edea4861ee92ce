#pragma once
// Shared by the app tests: a fresh runtime on the test clock, and a base for components that
// write the application messages they receive into a trace (each test program registers its own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace apptest {

inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class MessageRecorder : public eng::MonoBehaviour {
 public:
  void OnApplicationPause(bool paused) override { Note("pause", paused); }
  void OnApplicationFocus(bool hasFocus) override { Note("focus", hasFocus); }

 private:
  void Note(const char* what, bool value) {
    Trace().push_back(gameObject()->name + ":" + GetClass().name + " " + what + " " + (value ? "true" : "false"));
  }
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Trace().clear();
    eng::Runtime::Create(eng::RuntimeOptions{});
  }
  void TearDown() override {
    eng::Runtime::Destroy();
    Trace().clear();
  }
};

}  // namespace apptest
