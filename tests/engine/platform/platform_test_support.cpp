/*
 * Holds the module's registration in one source file, so that the header can be included by
 * several tests without repeating it.
 */
#include "platform_test_support.h"

namespace platformtest {
ENG_MODULE(DrawCaptureModule, 299)
}  // namespace platformtest
