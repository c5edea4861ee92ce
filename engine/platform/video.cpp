/*
 * Stands in for a video with a timed card that shows a background and an optional image.
 * PlayFullScreen turns away the cases that show nothing, reads the clip's description and hands a
 * VideoCard to Cards. From then on the card ends in one of two ways: Done reports that its time is
 * up, or a press or key closes it. A weak pointer to the last card is what IsPlaying goes by.
 */
#include "engine/platform/video.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/platform/cards.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

bool g_playWhenHeadless = false;

struct Clip {
  double length = Video::kDefaultSeconds;
  std::shared_ptr<Texture2D> image;
};

// "SplashVideo.mp4" -> "video/SplashVideo.json".
std::string DescriptionPath(std::string_view path) {
  // The dot must come after the last slash to count as an extension: "a.b/clip" keeps its folder
  // name and gives "video/a.b/clip.json".
  std::string p(path);
  size_t slash = p.rfind('/');
  size_t dot = p.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p.resize(dot);
  return "video/" + p + ".json";
}

// Each failure leaves the default of its own field, so a bad length does not cost the image. A
// missing file is no error and is not logged.
Clip ReadClip(std::string_view path) {
  Clip clip;
  const std::string file = DescriptionPath(path);
  auto text = Resources::ReadText(file);
  if (!text) return clip;
  nlohmann::json j;
  std::string error;
  if (!ParseJson(*text, j, error) || !j.is_object()) {
    Log::Warning("video " + file + ": " + (error.empty() ? "not a JSON object" : error) + "; showing it for 3 s");
    return clip;
  }
  if (j.contains("length")) {
    const auto& v = j["length"];
    // A length that is not a number becomes -1, so the range test below refuses it along with 0
    // and 60.5; 60 itself passes.
    double s = v.is_number() ? v.get<double>() : -1;
    if (std::isfinite(s) && s > 0 && s <= Video::kMaxSeconds)
      clip.length = s;
    else
      Log::Warning("video " + file + ": length must be a number of seconds above 0 and at most 60; using 3 s");
  }
  if (j.contains("image")) {
    if (j["image"].is_string())
      clip.image = Resources::Load<Texture2D>(j["image"].get<std::string>());
    else
      Log::Warning("video " + file + ": image must be a texture path; showing no image");
  }
  return clip;
}

class VideoCard : public Card {
 public:
  VideoCard(std::string name, Clip clip, Color background, double start)
      : name_(std::move(name)), clip_(std::move(clip)), background_(background), end_(start + clip_.length) {
    holdsGame = true;
  }
  CardView View(double) override {
    CardView v;
    v.background = background_;
    v.image = clip_.image;
    return v;
  }
  void OnPress() override { Skip(); }
  void OnKey() override { Skip(); }
  bool Done(double now) override {
    // The clock advances in whole frames; the slack keeps the last frame from rounding away.
    if (now < end_ - 1e-9) return false;
    Log::Info("video: " + name_ + " finished");
    return true;
  }

 private:
  void Skip() {
    Log::Info("video: " + name_ + " skipped");
    Cards::Close(this);
  }
  std::string name_;
  Clip clip_;
  Color background_;
  // Declared after clip_ because the constructor computes it from clip_.length, and members are
  // initialised in declaration order. A start of 10 s and a length of 3 s end the card at 13 s.
  double end_;
};

// Weak, so this does not keep a closed card and its image alive.
std::weak_ptr<Card> g_playing;

}  // namespace

bool Video::PlayFullScreen(std::string_view path, const Color& background) {
  if (path.empty()) {
    Log::Warning("Video::PlayFullScreen: empty path; nothing shown");
    return false;
  }
  if (!Runtime::Exists()) {
    Log::Warning("Video::PlayFullScreen: no runtime; nothing shown");
    return false;
  }
  const std::string name(path);
  if (Runtime::Get().options().headless && !g_playWhenHeadless) {
    Log::Info("video: " + name + " skipped (headless run)");
    return false;
  }
  if (IsPlaying()) {
    Log::Warning("Video::PlayFullScreen: a video is already showing; " + name + " not shown");
    return false;
  }
  Clip clip = ReadClip(path);
  // Taken before the clip is moved into the card, for the log line below.
  const double length = clip.length;
  auto card = std::make_shared<VideoCard>(name, std::move(clip), background, Runtime::Get().clock().Now());
  if (!Cards::Show(card)) return false;
  g_playing = card;
  std::ostringstream text;
  text << "video: " << name << " shows for " << length << " s";
  Log::Info(text.str());
  return true;
}

bool Video::IsPlaying() {
  // Both tests are needed: the card may be destroyed already, or still be referenced somewhere
  // though no longer shown.
  auto card = g_playing.lock();
  return card && Cards::IsShown(card.get());
}

void Video::SetPlayWhenHeadlessForTests(bool play) { g_playWhenHeadless = play; }

}  // namespace eng
