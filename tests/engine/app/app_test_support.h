#pragma once
// Shared by the app tests: the runtime fixture, and a base for components that write the
// application messages they receive into its trace (each test program registers its own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "support/runtime_test.h"

namespace apptest {

using testsupport::Trace;

class MessageRecorder : public eng::MonoBehaviour {
 public:
  void OnApplicationPause(bool paused) override { Note("pause", paused); }
  void OnApplicationFocus(bool hasFocus) override { Note("focus", hasFocus); }

 private:
  void Note(const char* what, bool value) {
    Trace().push_back(gameObject()->name + ":" + GetClass().name + " " + what + " " + (value ? "true" : "false"));
  }
};

using AppTest = testsupport::RuntimeTest;

}  // namespace apptest
