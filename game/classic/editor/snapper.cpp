/*
 * Only the component whose own object is iammoving does any work; all others return at the top of
 * Update. The active one rebuilds its four rays from the current marker positions each frame, so
 * they follow the piece, and reports hits through the log alone.
 */
#include "game/classic/editor/snapper.h"

#include "engine/core/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"

ENG_CLASS(snapper, eng::MonoBehaviour)
ENG_FIELD(ch1)
ENG_FIELD(ch2)
ENG_FIELD(snapGap)
ENG_END()

using eng::Vector3;

void snapper::Update() {
  eng::GameObject* moving = iammoving.Get();
  // Comparing with gameObject() lets many pieces share one static handle; a null handle stops them
  // all.
  if (!moving || moving != gameObject()) return;
  eng::Log::Info("Iam alive..." + moving->name + " ", this);
  if (!ch1 || !ch2) {
    // The warning appears once per component, but the return is taken every frame the markers are
    // missing.
    if (!warnedNoMarkers_) eng::Log::Warning("snapper has no end markers: no neighbour rays", this);
    warnedNoMarkers_ = true;
    return;
  }
  const Vector3 left = ch1->transform()->position();
  const Vector3 right = ch2->transform()->position();
  // The directions are world axes, so turning the piece moves the ray origins but not their
  // headings. Up and down start from the left marker only.
  myrayLeft = eng::Ray(left, Vector3(-1, 0, 0));
  myrayTop = eng::Ray(left, Vector3(0, 1, 0));
  myrayDown = eng::Ray(left, Vector3(0, -1, 0));
  myrayRight = eng::Ray(right, Vector3(1, 0, 0));
  const std::pair<const eng::Ray*, const char*> rays[] = {{&myrayLeft, "Near Left..=="},
                                                          {&myrayTop, "Near TOP..=="},
                                                          {&myrayDown, "Near Down..=="},
                                                          {&myrayRight, "Near Right..=="}};
  for (const auto& [ray, text] : rays) {
    // snapGap is the ray length in world units. rayHit is shared by the four casts, so each hit
    // must be read before the next cast.
    if (!eng::Physics::Raycast(*ray, rayHit, static_cast<float>(snapGap))) continue;
    if (rayHit.collider && rayHit.collider->gameObject()->CompareTag("oponents"))
      eng::Log::Info(std::string(text) + rayHit.collider->gameObject()->name, this);
  }
}
