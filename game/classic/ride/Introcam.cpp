/*
 * Start picks one of two openings from isskiped: the flight, with the main camera switched off
 * shortly after, or the ride at once. Update moves the object from waypoint to waypoint until
 * HandOver ends the intro and removes the component. Leveltarget::skipIt carries a replay's wish
 * to skip across the scene load, and nowstart tells Leveltarget::OnGUI that the clock may be
 * drawn.
 */
#include "game/classic/ride/Introcam.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/gui_element.h"
#include "game/classic/ride/Leveltarget.h"

using eng::GameObject;

// After the follow camera, whose start decides `isskiped` for this level.
ENG_CLASS(Introcam, eng::MonoBehaviour)
ENG_ORDER(20)
ENG_FIELD(waypoints)
ENG_FIELD(waypointRadius)
ENG_FIELD(loop)
ENG_FIELD(speed)
ENG_FIELD(targetwaypoint)
ENG_METHOD(Createplayer)
ENG_END()

namespace {

void SetCameraTagged(const char* tag, bool on) {
  if (GameObject* g = GameObject::FindWithTag(tag))
    if (auto* cam = g->GetComponent<eng::Camera>()) cam->SetEnabled(on);
}

void SetControls(bool on) {
  GameObject* controls = GameObject::Find("Controls");
  if (!controls) return;
  eng::Transform* t = controls->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* tex = t->GetChild(i)->GetComponent<eng::GuiTexture>()) tex->SetEnabled(on);
}

eng::GuiTexture* SkipTexture() {
  GameObject* g = GameObject::Find("Skip");
  return g ? g->GetComponent<eng::GuiTexture>() : nullptr;
}

void SetSkip(bool on) {
  if (auto* t = SkipTexture()) t->SetEnabled(on);
}

}  // namespace

// A level's intro is set up as the level is built: the ride of an earlier level is over, so the
// clock waits for this intro's hand-over (or for Start, when the intro is skipped).
void Introcam::Awake() { nowstart = false; }

void Introcam::Start() {
  transform_ = eng::Handle<eng::Transform>(transform());
  eng::Log::Info(std::string("aa ") + (Leveltarget::isreset ? "True" : "False"), this);
  SetControls(false);
  if (!isskiped) {
    Invoke("Createplayer", 0.1f);
    SetSkip(true);
    nowstart = false;
  } else {
    SetCameraTagged("MainCamera", true);
    SetCameraTagged("Cam2", false);
    SetControls(true);
    SetSkip(false);
    nowstart = true;
  }
  // Copied after the branch above, so a replay that finds isskiped false still opens as a flight,
  // and the first Update then sees the flag and hands over. Clearing skipIt makes it count for one
  // start.
  if (Leveltarget::skipIt) isskiped = true;
  Leveltarget::skipIt = false;
}

void Introcam::Createplayer() { SetCameraTagged("MainCamera", false); }

void Introcam::HandOver() {
  SetCameraTagged("MainCamera", true);
  SetCameraTagged("Cam2", false);
  SetControls(true);
  SetSkip(false);
  nowstart = true;
  // The countdown starts here, so the seconds spent on the flight are not taken from it.
  Leveltarget::ResetTimer();
  Destroy(this);
}

void Introcam::Update() {
  if (waypoints.empty() || !waypoints[0]) {
    // Without a path there is nothing to fly: the ride starts at once.
    eng::Log::Warning("Introcam: no waypoints; the intro ends", this);
    HandOver();
    return;
  }
  const int n = static_cast<int>(waypoints.size());
  if (targetwaypoint < 0 || targetwaypoint >= n) targetwaypoint = 0;
  eng::Transform* self = transform();
  // Looks the index up at each call, because it can change between the two uses. A waypoint that
  // no longer exists yields the camera's own position, so its distance is 0 and it is passed as
  // reached.
  auto targetPos = [&] {
    eng::Transform* t = waypoints[targetwaypoint].Get();
    return t ? t->position() : self->position();
  };
  if ((targetPos() - self->position()).magnitude() <= waypointRadius) {
    ++targetwaypoint;
    if (targetwaypoint >= n) {
      targetwaypoint = 0;
      if (!loop) {
        SetEnabled(false);
        return;
      }
    }
  }
  // At speed 2 a frame of 0.02 seconds moves the camera 0.04 units.
  const float step = speed * eng::Time::deltaTime() * (isskiped ? 2.0f : 1.0f);
  self->SetPosition(eng::Vector3::MoveTowards(self->position(), targetPos(), step));
  if ((self->position() - waypoints[0]->position()).magnitude() <= 0.00001f || isskiped) {
    HandOver();
    return;
  }
  // The tap sets the flag alone; the hand-over follows in the next Update.
  if (eng::Input::GetMouseButtonDown(0))
    if (auto* skip = SkipTexture(); skip && skip->HitTest(eng::Input::mousePosition())) isskiped = true;
}
