#include "game/pages/PageRestPoses.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

bool PageRestPoses::Has(const eng::GameObject* element) const {
  for (const Pose& p : poses_)
    if (p.element.Get() == element) return true;
  return false;
}

void PageRestPoses::Restore(eng::GameObject* element) {
  if (!element) return;
  eng::Tween::Stop(element);
  // A canvas element shown this frame may not be laid out yet: place it (and its canvas) first,
  // so its pose and the world position its tween starts from are those of the screen.
  if (auto* rt = element->GetComponent<eng::RectTransform>()) rt->SyncChain();
  eng::Transform* t = element->transform();
  for (const Pose& p : poses_) {
    if (p.element.Get() != element) continue;
    t->SetLocalPosition(p.localPosition);
    t->SetLocalScale(p.localScale);
    return;
  }
  poses_.push_back({eng::Handle<eng::GameObject>(element), t->localPosition(), t->localScale()});
}
