#pragma once
// Full-screen video, as a splash card: the desktop plays no video files. The card shows for the
// clip's length and holds the game while it shows (no game phase runs, game time stands still;
// see Runtime::holdGame); a click, tap or key skips it. The clip is described by a JSON file next
// to where the clip would be, under assets/video/: "SplashVideo.mp4" reads
// assets/video/SplashVideo.json, {"length": seconds, "image": "textures/…"}, both optional.
// Without the file, or for a bad value (logged), the card shows the background colour for 3 s.
// Headless runs skip the video (logged).
#include <string_view>

#include "engine/core/color.h"

namespace eng {

class Video {
 public:
  static constexpr double kDefaultSeconds = 3.0;
  static constexpr double kMaxSeconds = 60.0;  // longer lengths are refused as bad values

  // Puts up the card from the next frame on; the rest of the calling frame runs as usual. False
  // (and logged) when it shows nothing: a headless run, an empty path, no runtime, or a video
  // already showing.
  static bool PlayFullScreen(std::string_view path, const Color& background = Color::black());
  static bool IsPlaying();

  // Tests: headless runtimes show the card as a window would. Off by default.
  static void SetPlayWhenHeadlessForTests(bool play);
};

}  // namespace eng
