#pragma once
#include <string>
#include <vector>

namespace eng {
// Runs the program: parses options, sets up the engine, loads the first scene and runs frames.
// Returns the process exit code (2 for bad options, 1 for an unknown scene or a --screenshot that
// could not be written).
int RunApp(const std::vector<std::string>& args);
}  // namespace eng
