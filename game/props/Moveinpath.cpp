/*
 * Moves one object by tweens on "Startnow", either along a scene path or up and across to a goal
 * object. Start looks for the trigger zone under the same parent. In the goal mode a run may
 * schedule Resettrigger, which messages that zone, and Count carries over between runs to limit
 * how often this happens.
 */
#include "game/props/Moveinpath.h"

#include "engine/core/log.h"
#include "engine/tween/named_path.h"
#include "engine/tween/tween.h"
#include "game/props/Checktriggeraction.h"

ENG_CLASS(Moveinpath, eng::MonoBehaviour)
ENG_FIELD(Triggerobj)
ENG_FIELD(Timetofinish)
ENG_FIELD(Pointmove)
ENG_FIELD(Heightvalue)
ENG_FIELD(Movepos)
ENG_FIELD(Ismove)
ENG_FIELD(Pathstring)
ENG_FIELD(Count)
ENG_METHOD(Startnow)
ENG_METHOD(Resettrigger)
ENG_END()

namespace {
constexpr float kLiftTime = 0.15f;
}

void Moveinpath::Start() {
  // A zone found here replaces the value set on the field; without a parent or a zone that value
  // stays.
  if (eng::Transform* parent = transform()->parent())
    if (auto* zone = parent->GetComponentInChildren<Checktriggeraction>()) Triggerobj = zone->gameObject();
}

void Moveinpath::Startnow() {
  if (!Ismove) {
    std::vector<eng::Vector3> points;
    if (!eng::NamedPath::Find(Pathstring, points)) {
      eng::Log::Warning("no path named \"" + Pathstring + "\"; the mover stays", this);
      return;
    }
    eng::Tween::MoveTo(
        gameObject(),
        eng::Args{{"path", std::move(points)}, {"time", Timetofinish}, {"islocal", true}, {"easetype", "linear"}});
    return;
  }
  eng::GameObject* goal = Pointmove.Get();
  if (!goal) return;
  // The world height is written as the local y, as the lift has always done.
  eng::Tween::MoveTo(gameObject(), eng::Args{{"y", transform()->position().y + Heightvalue},
                                             {"time", kLiftTime},
                                             {"easetype", "Linear"},
                                             {"islocal", true}});
  // The delay equals the lift time, so the two tweens run one after the other.
  eng::Tween::MoveTo(gameObject(), eng::Args{{"position", goal->transform()->position()},
                                             {"time", Timetofinish},
                                             {"delay", kLiftTime},
                                             {"easetype", "Linear"},
                                             {"islocal", false}});
  // Signed: an empty or one-point list re-arms nothing.
  if (Count < static_cast<int>(Movepos.size()) - 1) {
    // With three entries in Movepos and Count at 0, two runs raise it to 2 and re-arm the zone;
    // later runs still move the object but leave the zone alone.
    ++Count;
    // Waits for both tweens: with the default 3 seconds the zone is re-armed after 3.15.
    Invoke("Resettrigger", Timetofinish + kLiftTime);
  }
}

void Moveinpath::Resettrigger() {
  if (eng::GameObject* zone = Triggerobj.Get()) zone->SendMessageUpwards("Reset");
}
