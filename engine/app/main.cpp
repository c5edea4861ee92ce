/*
 * Passes the arguments after the program name to RunApp and exits with its result.
 */
#include <string>
#include <vector>

#include "engine/app/app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return eng::RunApp(args);
}
