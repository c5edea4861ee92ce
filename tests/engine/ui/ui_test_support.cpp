#include "ui_test_support.h"

namespace uitest {
// Runs after every engine module, so the Draw2D list of the frame is complete.
ENG_MODULE(DrawCaptureModule, 1000)
}  // namespace uitest
