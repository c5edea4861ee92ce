/*
 * Runs the tweens behind the public Tween calls. Each call goes through Start to
 * TweenModule::Create, which reads the argument table into a TweenState kept in tweens_. OnStep
 * feeds frame time to Advance, which waits out the delay, opens a pass with BeginPass, writes
 * values with ApplyAt and closes it with EndPass. Start values are read at the first pass, though
 * a From form already writes to the object in Create. A tween ends by setting `done`; Compact
 * erases it once nothing is being advanced, because callbacks may create or stop tweens midway.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color_target.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/named_path.h"

namespace eng {

namespace {

// The values index kKinds. A new kind needs its row at the same position, and Value must stay last
// because KindsInOpOrder takes the count from it.
enum class Op : uint8_t {
  MoveTo,
  MoveBy,
  MoveAdd,
  RotateTo,
  RotateBy,
  RotateAdd,
  ScaleTo,
  ScaleBy,
  ScaleAdd,
  ColorTo,
  FadeTo,
  PunchPosition,
  PunchRotation,
  PunchScale,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  Value,
};

// Coarser than Op: it selects which argument keys ParseTargets reads and what Stop matches by
// family. ColorTo and FadeTo share Color.
enum class Family : uint8_t { Move, Rotate, Scale, Color, Punch, Shake, Value };

// Every tween kind in one row, in the order of Op: its name in calls and log lines, the name of
// its From form (a From runs as its To), its family, and whether it moves by an offset from
// wherever the object is, frame by frame, so it adds up with other motion instead of overwriting it.
struct KindInfo {
  Op op;
  const char* name;
  const char* fromName;  // null when the kind has no From form
  Family family;
  bool incremental;
};

// ScaleBy and ScaleAdd are not incremental, because ReadStart turns them into a fixed end scale;
// PunchScale and ShakeScale add a difference each frame.
constexpr KindInfo kKinds[] = {
    {Op::MoveTo, "MoveTo", "MoveFrom", Family::Move, false},
    {Op::MoveBy, "MoveBy", nullptr, Family::Move, true},
    {Op::MoveAdd, "MoveAdd", nullptr, Family::Move, true},
    {Op::RotateTo, "RotateTo", "RotateFrom", Family::Rotate, false},
    {Op::RotateBy, "RotateBy", nullptr, Family::Rotate, true},
    {Op::RotateAdd, "RotateAdd", nullptr, Family::Rotate, true},
    {Op::ScaleTo, "ScaleTo", "ScaleFrom", Family::Scale, false},
    {Op::ScaleBy, "ScaleBy", nullptr, Family::Scale, false},
    {Op::ScaleAdd, "ScaleAdd", nullptr, Family::Scale, false},
    {Op::ColorTo, "ColorTo", "ColorFrom", Family::Color, false},
    {Op::FadeTo, "FadeTo", "FadeFrom", Family::Color, false},
    {Op::PunchPosition, "PunchPosition", nullptr, Family::Punch, true},
    {Op::PunchRotation, "PunchRotation", nullptr, Family::Punch, true},
    {Op::PunchScale, "PunchScale", nullptr, Family::Punch, true},
    {Op::ShakePosition, "ShakePosition", nullptr, Family::Shake, true},
    {Op::ShakeRotation, "ShakeRotation", nullptr, Family::Shake, true},
    {Op::ShakeScale, "ShakeScale", nullptr, Family::Shake, true},
    {Op::Value, "ValueTo", nullptr, Family::Value, false},
};

constexpr bool KindsInOpOrder() {
  for (size_t i = 0; i < std::size(kKinds); ++i)
    if (static_cast<size_t>(kKinds[i].op) != i) return false;
  return std::size(kKinds) == static_cast<size_t>(Op::Value) + 1;
}
static_assert(KindsInOpOrder(), "kKinds has one row per Op, in the order of Op");

const KindInfo& Kind(Op op) { return kKinds[static_cast<size_t>(op)]; }
Family FamilyOf(Op op) { return Kind(op).family; }
bool IsIncremental(Op op) { return Kind(op).incremental; }
const char* OpName(Op op) { return Kind(op).name; }

// Bounds the work of a loop much shorter than a frame. Time left over when the cap is reached is
// dropped.
constexpr int kMaxPassesPerFrame = 1000;

// One coloured component with its own start and end colour. `target` is a raw pointer into the
// object that `component` tracks, so check the handle before using it.
struct ColorSlot {
  Handle<Component> component;
  ColorTarget* target = nullptr;
  Color from, to;
};

// What to call on an event: a function, or a method name sent as a message to an object.
struct Callback {
  std::string method;
  Handle<GameObject> target;
  // Kept apart from the handle so that a named target that has died is not mistaken for none
  // given.
  bool hasTarget = false;
  eng::Value params;
  std::function<void()> fn;
};

// Everything about one tween: the arguments as given, the values resolved from them when it
// starts, and its progress.
struct TweenState {
  Op op = Op::MoveTo;
  bool fromKind = false;
  Handle<GameObject> object;
  std::string name;
  // OnStep compares this with the current frame, so a new tween is not charged for time that
  // passed before it existed.
  int64_t createdFrame = 0;

  // `givenTime` stays as asked, for Identical and the set-value test; `time` is the working
  // duration, which ReadStart replaces when a speed is given.
  float givenTime = 1, speed = 0;
  double time = 1, delay = 0;
  EaseType ease = kDefaultEase;
  LoopType loop = LoopType::none;
  bool ignoreTimeScale = false, isLocal = false, includeChildren = true;
  bool moveToPath = true, orientToPath = false;
  Space space = Space::Self;

  // `begun`: start values have been read, which happens once. `inPass`: the delay is over and a
  // pass is running. `reverse`: the way back of a ping-pong. `done`: finished, waiting for
  // Compact.
  bool begun = false, inPass = false, reverse = false, done = false;
  double waited = 0, elapsed = 0;

  // Targets as given.
  bool hasWhole = false;
  Vector3 whole;
  Handle<Transform> wholeTransform;
  bool hasWholeTransform = false;
  Vector3 axes;
  // Bit i stands for axis i, so 2 is y alone and 7 all three. The colour mask works alike, with 8
  // for alpha and 15 for all channels.
  uint8_t axisMask = 0;
  Color color;
  uint8_t colorMask = 0;
  bool hasPath = false;
  std::vector<Vector3> points;

  // Resolved when the tween starts.
  Vector3 target;  // the resolved given target or amount (also what identity compares)
  uint8_t mask = 0;
  // `applied` is the offset an incremental tween has put on the object so far. It carries over
  // between passes, so a plain loop of MoveBy takes the offset back as its next pass begins.
  Vector3 from, to, applied;
  std::vector<ColorSlot> colors;
  // Set by SwapFrom when the slots already hold their end colours, so ReadStart must not collect
  // them anew.
  bool colorsReady = false;
  std::vector<Vector3> controls;

  // Value tweens.
  bool valueIsVector = false;
  float valueFrom = 0, valueTo = 0;

  Callback onStart, onComplete, onUpdate;
  std::function<void(float)> onUpdateFloat;
  std::function<void(Vector3)> onUpdateVector;
};

// Relative tolerance with a floor: 0.00001 for values up to 1, about 0.01 at 1000.
bool Close(float a, float b) {
  return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

// Axes outside the mask hold no request and are not compared.
bool SameVector(const Vector3& a, const Vector3& b, uint8_t mask) {
  for (int i = 0; i < 3; ++i)
    if ((mask & (1u << i)) && !Close(a[i], b[i])) return false;
  return true;
}

bool SameColor(const Color& a, const Color& b, uint8_t mask) {
  for (int i = 0; i < 4; ++i)
    if ((mask & (1u << i)) && !Close(a[i], b[i])) return false;
  return true;
}

Vector3 PositionOf(Transform* t, bool local) { return local ? t->localPosition() : t->position(); }
Vector3 EulerOf(Transform* t, bool local) { return local ? t->localEulerAngles() : t->eulerAngles(); }

// Walks depth first and adds one slot for each live colour component. The first object counts
// whatever its active state; a child switched off is skipped together with everything below it.
void CollectColorTargets(GameObject* g, bool includeChildren, std::vector<ColorSlot>& out) {
  for (auto& c : g->components())
    if (!c->IsPendingDestroy())
      if (auto* ct = dynamic_cast<ColorTarget*>(c.get())) {
        ColorSlot slot;
        slot.component = Handle<Component>(c.get());
        slot.target = ct;
        slot.from = slot.to = ct->GetTargetColor();
        out.push_back(slot);
      }
  if (!includeChildren) return;
  // By activeSelf rather than activeInHierarchy: a from-tween may be set up on an object that
  // is about to be shown.
  for (Transform* child : g->transform()->children())
    if (child->gameObject()->activeSelf()) CollectColorTargets(child->gameObject(), true, out);
}

class TweenModule : public EngineModule {
 public:
  // Seeded from the runtime options, so shakes follow the seed of the run.
  TweenModule() : rng_(Runtime::Get().options().seed) { tweens_.reserve(256); }
  // The module of the current runtime, or null when there is none.
  static TweenModule* Current() { return Runtime::Exists() ? Runtime::Get().GetModule<TweenModule>() : nullptr; }

  uint32_t Steps() const override { return StepBit(FrameStep::Tweens); }
  void OnStep(FrameStep step) override {
    if (step != FrameStep::Tweens) return;
    const int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Holds off Compact while the loop runs. The reference to a state stays good even if a
    // callback adds a tween, since the vector holds pointers and the states themselves do not
    // move.
    ++busy_;
    const size_t n = tweens_.size();  // tweens made by callbacks wait for the next frame
    for (size_t i = 0; i < n; ++i) {
      TweenState& s = *tweens_[i];
      if (s.done) continue;
      GameObject* g = s.object.Get();
      if (!g || g->IsPendingDestroy()) {
        s.done = true;
        continue;
      }
      // An inactive object pauses its tweens, delay included; they resume where they were.
      if (!g->activeInHierarchy()) continue;
      // In its creation frame a tween gets zero time, so it starts without skipping part of its
      // curve.
      double dt = s.createdFrame == frame ? 0.0 : (s.ignoreTimeScale ? unscaled : scaled);
      Advance(s, dt);
    }
    --busy_;
    Compact();
  }

  // Tweens whose object went with the old scene end here; those on surviving objects carry on.
  void OnSceneSwitched() override {
    for (auto& s : tweens_)
      if (!s->object) s->done = true;
    Compact();
  }

  void OnShutdown() override { tweens_.clear(); }

  bool Create(Op op, bool fromKind, GameObject* g, const Args& args);

  // Ends the matching tweens where they stand: no final value is written and no onComplete fires.
  // Called from a callback, it marks them and leaves the erasing to the end of the step.
  void Stop(const std::function<bool(const TweenState&)>& match) {
    for (auto& s : tweens_)
      if (!s->done && match(*s)) s->done = true;
    Compact();
  }

  // A null object counts the tweens of all live objects.
  int Count(GameObject* g) const {
    int n = 0;
    for (auto& s : tweens_) {
      if (s->done) continue;
      GameObject* owner = s->object.Get();
      // A destroy request ends the tweens at once, even before the tween step notices.
      if (owner && !owner->IsPendingDestroy() && (!g || owner == g)) ++n;
    }
    return n;
  }

 private:
  bool ParseCommon(TweenState& s, const Args& args, GameObject* g);
  bool ParseTargets(TweenState& s, const Args& args, GameObject* g);
  void SwapFrom(TweenState& s, GameObject* g);
  void ResolveGiven(TweenState& s);
  bool ResolveConflicts(TweenState& s);
  bool ReadStart(TweenState& s, GameObject* g);
  bool BeginPass(TweenState& s);
  void Advance(TweenState& s, double dt);
  void ApplyAt(TweenState& s, float progress);
  void EndPass(TweenState& s);
  void Fire(TweenState& s, Callback& cb, const eng::Value* arg = nullptr);
  static bool Identical(const TweenState& a, const TweenState& b);
  // The amount that changes nothing: 1 for a multiplication, 0 for an addition.
  static Vector3 DefaultAmount(Op op) { return op == Op::ScaleBy ? Vector3::one() : Vector3::zero(); }

  void Compact() {
    if (busy_ == 0) std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& s) { return s->done; });
  }

  std::vector<std::unique_ptr<TweenState>> tweens_;
  int busy_ = 0;  // >0 while tweens are being advanced; removal waits until it is 0
  Rng rng_;
};

// The tween module of the current runtime; its absence is an error worth a log line.
TweenModule* RequiredModule() {
  TweenModule* m = TweenModule::Current();
  if (!m) Log::Error("tweens: the tween module is missing from this runtime");
  return m;
}

void WarnType(const char* call, const char* key, const char* expected, const TweenValue& v, GameObject* g) {
  Log::Warning(std::string("Tween.") + call + ": key \"" + key + "\" expects " + expected + ", got " + v.TypeName() +
                   "; ignored",
               g);
}

// A missing key returns false silently, while a value of the wrong type also logs. Callers assign
// only after true, so defaults stay.
bool ReadFloat(const Args& args, const char* key, float& out, const char* call, GameObject* g) {
  const TweenValue* v = args.Find(key);
  if (!v) return false;
  if (v->GetFloat(out)) return true;
  WarnType(call, key, "a number", *v, g);
  return false;
}

bool ReadBool(const Args& args, const char* key, bool& out, const char* call, GameObject* g) {
  const TweenValue* v = args.Find(key);
  if (!v) return false;
  if (v->GetBool(out)) return true;
  WarnType(call, key, "a bool", *v, g);
  return false;
}

// Reads up to three keys for one event, for example "onstart", "onstarttarget" and
// "onstartparams".
void ReadCallback(const Args& args, const char* key, Callback& cb, const char* call, GameObject* g) {
  std::string base = key;
  // Functions taking a float or a vector raise no warning here, because ParseCommon picks them up
  // itself for "onupdate".
  if (const TweenValue* v = args.Find(base)) {
    if (auto* fn = std::get_if<std::function<void()>>(&v->storage()))
      cb.fn = *fn;
    else if (!v->GetString(cb.method) && !std::get_if<std::function<void(float)>>(&v->storage()) &&
             !std::get_if<std::function<void(Vector3)>>(&v->storage()))
      WarnType(call, key, "a method name", *v, g);
  }
  if (const TweenValue* v = args.Find(base + "target")) {
    GameObject* t = v->GetGameObject();
    if (t) {
      cb.target = Handle<GameObject>(t);
      cb.hasTarget = true;
    } else {
      WarnType(call, (base + "target").c_str(), "a game object", *v, g);
    }
  }
  if (const TweenValue* v = args.Find(base + "params"))
    if (!v->ToValue(cb.params)) WarnType(call, (base + "params").c_str(), "a bool, number, string or handle", *v, g);
}

// Reads the options shared by all kinds. A bad option logs and keeps its default rather than
// stopping the tween, so the result is true on every path.
bool TweenModule::ParseCommon(TweenState& s, const Args& args, GameObject* g) {
  const char* call = OpName(s.op);
  float f = 0;
  // A negative time becomes 0, which makes the tween a set-value if no speed is given.
  if (ReadFloat(args, "time", f, call, g)) s.givenTime = std::max(0.0f, f);
  // A rejected speed leaves the field at 0, which ReadStart takes as no speed given.
  if (ReadFloat(args, "speed", f, call, g)) {
    if (f > 0)
      s.speed = f;
    else
      Log::Warning(std::string("Tween.") + call + ": \"speed\" must be positive; using \"time\"", g);
  }
  if (ReadFloat(args, "delay", f, call, g)) s.delay = std::max(0.0f, f);
  s.time = s.givenTime;

  if (const TweenValue* v = args.Find("easetype")) {
    std::string text;
    EaseType e = kDefaultEase;
    bool ok = false;
    if (v->GetFloat(f))
      ok = Easing::FromNumber(static_cast<int>(std::lround(f)), e);
    else if (v->GetString(text))
      ok = Easing::FromName(text, e);
    if (ok) {
      s.ease = e;
    } else {
      std::string what = v->IsString()   ? "\"" + text + "\""
                         : v->IsNumber() ? std::to_string(std::lround(f))
                                         : v->TypeName();
      Log::Warning(std::string("Tween.") + call + ": unknown ease " + what + "; using easeOutExpo", g);
    }
  }
  if (const TweenValue* v = args.Find("looptype")) {
    std::string text;
    bool ok = true;
    if (v->GetFloat(f)) {
      int n = static_cast<int>(std::lround(f));
      ok = n >= 0 && n <= 2;
      if (ok) s.loop = static_cast<LoopType>(n);
    } else if (v->GetString(text)) {
      if (Hash::KeyEquals(text, "none"))
        s.loop = LoopType::none;
      else if (Hash::KeyEquals(text, "loop"))
        s.loop = LoopType::loop;
      else if (Hash::KeyEquals(text, "pingpong"))
        s.loop = LoopType::pingPong;
      else
        ok = false;
    } else {
      ok = false;
    }
    if (!ok) Log::Warning(std::string("Tween.") + call + ": unknown loop type; using none", g);
  }
  if (const TweenValue* v = args.Find("space")) {
    std::string text;
    if (v->GetFloat(f))
      s.space = std::lround(f) == static_cast<long>(Space::World) ? Space::World : Space::Self;
    else if (v->GetString(text) && Hash::KeyEquals(text, "world"))
      s.space = Space::World;
    else if (v->GetString(text) && Hash::KeyEquals(text, "self"))
      s.space = Space::Self;
    else
      WarnType(call, "space", "\"self\" or \"world\"", *v, g);
  }
  ReadBool(args, "ignoretimescale", s.ignoreTimeScale, call, g);
  ReadBool(args, "islocal", s.isLocal, call, g);
  ReadBool(args, "includechildren", s.includeChildren, call, g);
  ReadBool(args, "movetopath", s.moveToPath, call, g);
  ReadBool(args, "orienttopath", s.orientToPath, call, g);
  if (const TweenValue* v = args.Find("name"))
    if (!v->GetString(s.name)) WarnType(call, "name", "a string", *v, g);

  ReadCallback(args, "onstart", s.onStart, call, g);
  ReadCallback(args, "oncomplete", s.onComplete, call, g);
  ReadCallback(args, "onupdate", s.onUpdate, call, g);
  // Looks at "onupdate" a second time for the function forms that receive the current value.
  if (const TweenValue* v = args.Find("onupdate")) {
    if (auto* fn = std::get_if<std::function<void(float)>>(&v->storage())) s.onUpdateFloat = *fn;
    if (auto* fn = std::get_if<std::function<void(Vector3)>>(&v->storage())) s.onUpdateVector = *fn;
  }
  return true;
}

// Stores the targets as given; ResolveGiven and ReadStart turn them into start and end values
// later. False means there is nothing to animate, and Create then drops the state before it is
// listed.
bool TweenModule::ParseTargets(TweenState& s, const Args& args, GameObject* g) {
  const char* call = OpName(s.op);
  const Family family = FamilyOf(s.op);
  float f = 0;

  if (family == Family::Value) {
    const TweenValue* from = args.Find("from");
    const TweenValue* to = args.Find("to");
    if (!from || !to) {
      Log::Warning(std::string("Tween.ValueTo: needs both \"from\" and \"to\""), g);
      return false;
    }
    Vector3 a, b;
    // Both ends must be of the same sort: a number paired with a vector falls through to the
    // warning below.
    if (from->GetFloat(s.valueFrom) && to->GetFloat(s.valueTo)) {
      s.target = Vector3(s.valueTo, 0, 0);
      return true;
    }
    if (from->GetVector(a) && to->GetVector(b)) {
      s.valueIsVector = true;
      s.from = a;
      s.to = b;
      s.target = b;
      if (!s.onUpdate.method.empty())
        Log::Warning("Tween.ValueTo: methods called by name take floats only; \"" + s.onUpdate.method +
                         "\" gets \"onupdateparams\" instead of the vector",
                     g);
      return true;
    }
    Log::Warning("Tween.ValueTo: \"from\" and \"to\" must both be numbers or both vectors", g);
    return false;
  }

  if (family == Family::Color) {
    if (s.op == Op::FadeTo) {
      // The first key holding a number wins, in this order; the rest are not read.
      const char* keys[] = {"alpha", "a", "amount"};
      for (const char* k : keys)
        if (ReadFloat(args, k, f, call, g)) {
          s.color.a = f;
          s.colorMask = 8;
          break;
        }
    } else {
      if (const TweenValue* v = args.Find("color")) {
        if (v->GetColor(s.color))
          s.colorMask = 0xF;
        else
          WarnType(call, "color", "a colour", *v, g);
      }
      // Single channels are laid over the whole colour: red with "a" at 0.5 gives half-transparent
      // red. Without "color", only the named channels animate.
      const char* channels[] = {"r", "g", "b", "a"};
      for (int i = 0; i < 4; ++i)
        if (ReadFloat(args, channels[i], f, call, g)) {
          s.color[i] = f;
          s.colorMask |= static_cast<uint8_t>(1u << i);
        }
    }
    if (!s.colorMask) {
      Log::Warning(std::string("Tween.") + call + ": no alpha or colour given; nothing to animate", g);
      return false;
    }
    return true;
  }

  if (s.op == Op::MoveTo) {
    // A path takes precedence: once it is accepted, "position" and the axis keys are not read.
    if (const TweenValue* v = args.Find("path")) {
      std::string pathName;
      if (auto* pts = std::get_if<std::vector<Vector3>>(&v->storage())) {
        s.points = *pts;
      } else if (v->GetString(pathName)) {
        if (!NamedPath::Find(pathName, s.points)) return false;
      } else {
        WarnType(call, "path", "points or a path name", *v, g);
        return false;
      }
      // A single point is enough when the object first moves to the path, since its own position
      // then serves as the other end.
      if (s.points.empty() || (s.points.size() < 2 && !s.moveToPath)) {
        Log::Warning("Tween.MoveTo: the path has too few points", g);
        return false;
      }
      s.hasPath = true;
      return true;
    }
  }

  // The key holding the whole vector: position / rotation / scale for To kinds, amount otherwise.
  const char* wholeKey = "amount";
  if (s.op == Op::MoveTo)
    wholeKey = "position";
  else if (s.op == Op::RotateTo)
    wholeKey = "rotation";
  else if (s.op == Op::ScaleTo)
    wholeKey = "scale";
  if (const TweenValue* v = args.Find(wholeKey)) {
    bool toKind = s.op == Op::MoveTo || s.op == Op::RotateTo || s.op == Op::ScaleTo;
    if (v->GetVector(s.whole)) {
      s.hasWhole = true;
    } else if (toKind && v->GetTransform()) {
      // Only the handle is kept. A To kind reads the transform when the tween starts, so after a
      // delay it aims at where the target is by then.
      s.wholeTransform = Handle<Transform>(v->GetTransform());
      s.hasWholeTransform = true;
    } else {
      WarnType(call, wholeKey, toKind ? "a vector or a transform" : "a vector", *v, g);
    }
  }
  // Axis keys are read in addition to the whole vector, and ResolveGiven lets them override it.
  const char* axisKeys[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i)
    if (ReadFloat(args, axisKeys[i], f, call, g)) {
      s.axes[i] = f;
      s.axisMask |= static_cast<uint8_t>(1u << i);
    }
  if (!s.hasWhole && !s.hasWholeTransform && !s.axisMask) {
    Log::Warning(std::string("Tween.") + call + ": no \"" + wholeKey + "\" or axis given; nothing to animate", g);
    return false;
  }
  return true;
}

// Combines the given values into `target` and `mask`. Position (1, 2, 3) with y = 5 gives (1, 5,
// 3) and mask 7; y = 5 alone on a MoveTo gives mask 2 and leaves x and z free. The mask stays 0
// when the target transform has died and no axis was given.
void TweenModule::ResolveGiven(TweenState& s) {
  Vector3 v = DefaultAmount(s.op);
  uint8_t mask = 0;
  if (s.hasWhole) {
    v = s.whole;
    mask = 7;
  } else if (s.hasWholeTransform) {
    if (Transform* t = s.wholeTransform.Get()) {
      if (s.op == Op::MoveTo)
        v = PositionOf(t, s.isLocal);
      else if (s.op == Op::RotateTo)
        v = EulerOf(t, s.isLocal);
      else
        v = t->localScale();
      mask = 7;
    }
  }
  for (int i = 0; i < 3; ++i)
    if (s.axisMask & (1u << i)) {
      v[i] = s.axes[i];
      mask |= static_cast<uint8_t>(1u << i);
    }
  // Amounts apply to every axis; the ones not given keep their neutral value.
  if (mask && (IsIncremental(s.op) || s.op == Op::ScaleBy || s.op == Op::ScaleAdd)) mask = 7;
  s.target = v;
  s.mask = mask;
}

// Writes the given values to the object at once, before any delay, and makes its former values the
// target. An object at x = 5 with MoveFrom x = 2 jumps to 2 and later eases back to 5.
void TweenModule::SwapFrom(TweenState& s, GameObject* g) {
  Transform* tr = g->transform();
  if (FamilyOf(s.op) == Family::Color) {
    CollectColorTargets(g, s.includeChildren, s.colors);
    for (ColorSlot& slot : s.colors) {
      // The end colour must be saved before the object is recoloured; the start colour is read
      // back later in ReadStart.
      slot.to = slot.target->GetTargetColor();
      Color c = slot.to;
      for (int i = 0; i < 4; ++i)
        if (s.colorMask & (1u << i)) c[i] = s.color[i];
      slot.target->SetTargetColor(c);
    }
    s.colorsReady = true;
    return;
  }
  ResolveGiven(s);
  Vector3 current;
  if (s.op == Op::MoveTo)
    current = PositionOf(tr, s.isLocal);
  else if (s.op == Op::RotateTo)
    current = EulerOf(tr, s.isLocal);
  else
    current = tr->localScale();
  // Starts from the current value so that axes not given are written back unchanged.
  Vector3 written = current;
  for (int i = 0; i < 3; ++i)
    if (s.mask & (1u << i)) written[i] = s.target[i];
  if (s.op == Op::MoveTo) {
    if (s.isLocal)
      tr->SetLocalPosition(written);
    else
      tr->SetPosition(written);
  } else if (s.op == Op::RotateTo) {
    if (s.isLocal)
      tr->SetLocalEulerAngles(written);
    else
      tr->SetEulerAngles(written);
  } else {
    tr->SetLocalScale(written);
  }
  // From here on it is a To toward where the object was.
  s.hasWhole = false;
  s.hasWholeTransform = false;
  s.wholeTransform = nullptr;
  // The mask moves over with the values, so only the axes that were displaced are animated back.
  s.axes = current;
  s.axisMask = s.mask;
}

// Tells whether two tweens of one kind ask for the same thing, judged by the arguments rather than
// by progress. Ease, loop type, delay, name and callbacks are not compared, so a repeated call
// differing only in those counts as the same.
bool TweenModule::Identical(const TweenState& a, const TweenState& b) {
  if (a.givenTime != b.givenTime || a.speed != b.speed || a.isLocal != b.isLocal || a.fromKind != b.fromKind)
    return false;
  if (FamilyOf(a.op) == Family::Color) return a.colorMask == b.colorMask && SameColor(a.color, b.color, a.colorMask);
  if (a.hasPath != b.hasPath) return false;
  if (a.hasPath) {
    if (a.points.size() != b.points.size() || a.moveToPath != b.moveToPath) return false;
    for (size_t i = 0; i < a.points.size(); ++i)
      if (!SameVector(a.points[i], b.points[i], 7)) return false;
    return true;
  }
  return a.mask == b.mask && SameVector(a.target, b.target, a.mask);
}

// Lets one tween of a kind run per object. If an identical one is already running, the new one
// gives way and the old keeps its progress; otherwise the running one ends. Different kinds
// coexist, such as MoveTo with MoveBy, but a MoveTo on y does end a MoveTo on x. Value tweens are
// exempt.
bool TweenModule::ResolveConflicts(TweenState& s) {
  if (FamilyOf(s.op) == Family::Value) return true;
  // Tweens still in their first delay have not begun and are no rivals yet; the contest takes
  // place when they start.
  for (auto& other : tweens_) {
    TweenState& o = *other;
    if (&o == &s || o.done || !o.begun || o.op != s.op || !(o.object == s.object)) continue;
    if (Identical(o, s)) return false;
  }
  // A separate loop, so nothing is ended before the search for an identical tween is complete.
  for (auto& other : tweens_) {
    TweenState& o = *other;
    if (&o == &s || o.done || !o.begun || o.op != s.op || !(o.object == s.object)) continue;
    o.done = true;
  }
  return true;
}

// Reads where the object is now and works out the end values. It runs once per tween, so later
// loop passes repeat the same start and end.
bool TweenModule::ReadStart(TweenState& s, GameObject* g) {
  Transform* tr = g->transform();
  // Negative means the kind has no length to measure: punches, shakes and colours keep "time" even
  // when a speed is given.
  float distance = -1;
  switch (s.op) {
    case Op::MoveTo:
      if (s.hasPath) {
        std::vector<Vector3> pts;
        pts.reserve(s.points.size() + 1);
        // Makes the object's own position the first point, so it travels to the path instead of
        // jumping onto it.
        if (s.moveToPath) pts.push_back(PositionOf(tr, s.isLocal));
        pts.insert(pts.end(), s.points.begin(), s.points.end());
        if (pts.size() < 2) pts.push_back(pts.back());
        TweenPath::MakeControlPoints(pts, s.controls);
        distance = TweenPath::Length(s.controls);
      } else {
        s.from = s.to = PositionOf(tr, s.isLocal);
        for (int i = 0; i < 3; ++i)
          if (s.mask & (1u << i)) s.to[i] = s.target[i];
        distance = (s.to - s.from).magnitude();
      }
      break;
    case Op::RotateTo:
      s.from = s.to = EulerOf(tr, s.isLocal);
      // Adds the wrapped difference, so the turn goes the short way: from 350 to 10 degrees the
      // end becomes 370, a turn of 20 and not of 340.
      for (int i = 0; i < 3; ++i)
        if (s.mask & (1u << i)) s.to[i] = s.from[i] + Mathf::DeltaAngle(s.from[i], s.target[i]);
      distance = (s.to - s.from).magnitude();
      break;
    case Op::ScaleTo:
    case Op::ScaleBy:
    case Op::ScaleAdd:
      s.from = s.to = tr->localScale();
      for (int i = 0; i < 3; ++i) {
        if (!(s.mask & (1u << i))) continue;
        if (s.op == Op::ScaleTo)
          s.to[i] = s.target[i];
        else if (s.op == Op::ScaleBy)
          s.to[i] = s.from[i] * s.target[i];
        else
          s.to[i] = s.from[i] + s.target[i];
      }
      distance = (s.to - s.from).magnitude();
      break;
    // RotateBy amounts are full turns: 0.25 becomes 90 degrees. RotateAdd below takes degrees.
    case Op::RotateBy:
      s.from = Vector3::zero();
      s.to = s.target * 360.0f;
      distance = s.to.magnitude();
      break;
    case Op::MoveBy:
    case Op::MoveAdd:
    case Op::RotateAdd:
      s.from = Vector3::zero();
      s.to = s.target;
      distance = s.to.magnitude();
      break;
    case Op::PunchPosition:
    case Op::PunchRotation:
    case Op::PunchScale:
    case Op::ShakePosition:
    case Op::ShakeRotation:
    case Op::ShakeScale:
      s.from = Vector3::zero();
      s.to = s.target;
      break;
    case Op::ColorTo:
    case Op::FadeTo:
      // A From already has its slots and end colours from SwapFrom, so only the start colours are
      // refreshed, which takes in changes made during the delay.
      if (!s.colorsReady) {
        s.colors.clear();
        CollectColorTargets(g, s.includeChildren, s.colors);
        for (ColorSlot& slot : s.colors)
          for (int i = 0; i < 4; ++i)
            if (s.colorMask & (1u << i)) slot.to[i] = s.color[i];
      } else {
        for (ColorSlot& slot : s.colors)
          if (Component* c = slot.component.Get(); c && !c->IsPendingDestroy())
            slot.from = slot.target->GetTargetColor();
      }
      break;
    case Op::Value:
      distance = s.valueIsVector ? (s.to - s.from).magnitude() : std::fabs(s.valueTo - s.valueFrom);
      break;
  }
  s.applied = Vector3::zero();
  // Speed is in units per second: 10 units at speed 5 take 2 seconds. A distance of 0 gives a time
  // of 0, and the pass ends as soon as it starts.
  if (s.speed > 0 && distance >= 0) s.time = distance / s.speed;
  return true;
}

// Opens a pass, resolving the targets on the first one. False tells Advance to stop, because the
// tween ended or lost its object.
bool TweenModule::BeginPass(TweenState& s) {
  GameObject* g = s.object.Get();
  if (!g) {
    s.done = true;
    return false;
  }
  if (!s.begun) {
    // Colours, values and paths do not go through the axis mask, so a zero mask there is no sign
    // of a lost target.
    if (FamilyOf(s.op) != Family::Color && FamilyOf(s.op) != Family::Value && !s.hasPath) {
      ResolveGiven(s);
      if (!s.mask) {
        Log::Warning(std::string("Tween.") + OpName(s.op) + ": the target transform is gone; nothing to animate", g);
        s.done = true;
        return false;
      }
    }
    // The order matters: Identical compares the target and mask that ResolveGiven has just set,
    // and rivals are ended before the start values are read.
    if (!ResolveConflicts(s) || !ReadStart(s, g)) {
      s.done = true;
      return false;
    }
    // Set before onStart fires, so a tween of the same kind made in that callback finds this one
    // as a rival.
    s.begun = true;
  }
  s.inPass = true;
  s.elapsed = 0;
  Fire(s, s.onStart);
  // onStart may have stopped this tween or removed its object.
  return !s.done && s.object.Get();
}

// Spends `dt` on delay and passes until it is used up, carrying the excess over. A loop of 0.1 s
// at 0.08 that receives 0.05 ends its pass and begins the next at 0.03, so loops do not drift with
// the frame rate.
void TweenModule::Advance(TweenState& s, double dt) {
  double budget = dt;
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    if (!s.inPass) {
      // EndPass clears `waited`, so a looping tween sits out its delay before each pass.
      s.waited += budget;
      budget = 0;
      if (s.waited < s.delay) return;
      // Only the time beyond the delay goes into the pass.
      budget = s.waited - s.delay;
      if (!BeginPass(s)) return;
    }
    s.elapsed += budget;
    budget = 0;
    // A zero time cannot get in here, which also keeps the division below from dividing by zero.
    if (s.elapsed < s.time) {
      ApplyAt(s, static_cast<float>(s.elapsed / s.time));
      return;
    }
    budget = s.elapsed - s.time;
    EndPass(s);
    GameObject* g = s.object.Get();
    // onComplete may have stopped the tween or destroyed or hidden the object; leftover time is
    // then dropped.
    if (s.done || !g || g->IsPendingDestroy() || !g->activeInHierarchy()) return;
    // A loop of zero length would never use up the frame.
    if (s.time <= 0 && s.delay <= 0) return;
  }
}

// Writes the state for `progress` (0..1) to the object, then fires the update callbacks.
void TweenModule::ApplyAt(TweenState& s, float progress) {
  GameObject* g = s.object.Get();
  if (!g) {
    s.done = true;
    return;
  }
  Transform* tr = g->transform();
  // The way back mirrors the progress, so it retraces the same curve: what eased out going there
  // eases in coming back.
  const float t = s.reverse ? 1.0f - progress : progress;
  auto eased = [&](int i) { return Easing::Evaluate(s.ease, s.from[i], s.to[i], t); };

  switch (s.op) {
    case Op::MoveTo:
      if (s.hasPath) {
        // The ease runs over 0..1 along the path. Eases that overshoot go past 1, where
        // Interpolate extends the last segment.
        float along = Easing::Evaluate(s.ease, 0.0f, 1.0f, t);
        Vector3 p = TweenPath::Interpolate(s.controls, along);
        // Lands exactly on the last point, free of rounding. It is the second-to-last control
        // because the end is doubled. A punch ends at its start and is left out.
        if (t >= 1.0f && s.ease != EaseType::punch) p = s.controls[s.controls.size() - 2];
        if (s.isLocal)
          tr->SetLocalPosition(p);
        else
          tr->SetPosition(p);
        if (s.orientToPath) {
          // Looks at a point 5% further along. At the end of the path nothing lies ahead, so the
          // point behind is mirrored through the position to keep the heading.
          float ahead = std::min(along + 0.05f, 1.0f);
          Vector3 q = TweenPath::Interpolate(s.controls, ahead);
          if (ahead <= along) q = p + (p - TweenPath::Interpolate(s.controls, along - 0.05f));
          // A local path gives points in the parent's space, which are converted before they go to
          // LookAt.
          if (s.isLocal && tr->parent()) q = tr->parent()->TransformPoint(q);
          tr->LookAt(q);
        }
      } else {
        // Reads the live position, so other motion on the axes not given is kept.
        Vector3 cur = PositionOf(tr, s.isLocal);
        for (int i = 0; i < 3; ++i)
          if (s.mask & (1u << i)) cur[i] = eased(i);
        if (s.isLocal)
          tr->SetLocalPosition(cur);
        else
          tr->SetPosition(cur);
      }
      break;
    case Op::RotateTo: {
      // Built on the stored start angles, so here the axes not given are held at their start
      // values instead of following the object.
      Vector3 cur = s.from;
      for (int i = 0; i < 3; ++i)
        if (s.mask & (1u << i)) cur[i] = eased(i);
      if (s.isLocal)
        tr->SetLocalEulerAngles(cur);
      else
        tr->SetEulerAngles(cur);
      break;
    }
    case Op::ScaleTo:
    case Op::ScaleBy:
    case Op::ScaleAdd: {
      Vector3 cur = tr->localScale();
      for (int i = 0; i < 3; ++i)
        if (s.mask & (1u << i)) cur[i] = eased(i);
      tr->SetLocalScale(cur);
      break;
    }
    case Op::MoveBy:
    case Op::MoveAdd:
    case Op::RotateBy:
    case Op::RotateAdd:
    case Op::PunchPosition:
    case Op::PunchRotation:
    case Op::PunchScale:
    case Op::ShakePosition:
    case Op::ShakeRotation:
    case Op::ShakeScale: {
      // The total offset due at this moment, not the step to take. A shake draws a random value
      // within a range that shrinks to nothing: an amount of 2 at t = 0.75 gives -0.5 to 0.5.
      Vector3 offset;
      for (int i = 0; i < 3; ++i) {
        const Family family = FamilyOf(s.op);
        if (family == Family::Punch)
          offset[i] = Easing::Punch(s.to[i], t);
        else if (family == Family::Shake)
          offset[i] = t < 1.0f ? rng_.Range(-1.0f, 1.0f) * s.to[i] * (1.0f - t) : 0.0f;
        else
          offset[i] = eased(i);
      }
      // Only the change since the last write is applied: an offset of 3 with 2 already applied
      // moves by 1. Motion from elsewhere therefore adds up.
      Vector3 delta = offset - s.applied;
      s.applied = offset;
      if (s.op == Op::MoveBy || s.op == Op::MoveAdd || s.op == Op::PunchPosition || s.op == Op::ShakePosition)
        tr->Translate(delta, s.space);
      else if (s.op == Op::PunchScale || s.op == Op::ShakeScale)
        tr->SetLocalScale(tr->localScale() + delta);
      else
        tr->Rotate(delta, s.space);
      break;
    }
    case Op::ColorTo:
    case Op::FadeTo:
      for (ColorSlot& slot : s.colors) {
        Component* c = slot.component.Get();
        // A component may die while its siblings live on; the other slots continue.
        if (!c || c->IsPendingDestroy()) continue;
        // Takes the live colour, so a FadeTo changes alpha and leaves the red, green and blue set
        // by other code.
        Color col = slot.target->GetTargetColor();
        for (int i = 0; i < 4; ++i)
          if (s.colorMask & (1u << i)) col[i] = Easing::Evaluate(s.ease, slot.from[i], slot.to[i], t);
        slot.target->SetTargetColor(col);
      }
      break;
    case Op::Value:
      if (s.valueIsVector) {
        Vector3 v(eased(0), eased(1), eased(2));
        if (s.onUpdateVector) {
          try {
            s.onUpdateVector(v);
          } catch (const std::exception& e) {
            Log::Error(std::string("tween onupdate threw: ") + e.what(), g);
          }
        }
        // Named methods cannot receive the vector, so they get "onupdateparams" here.
        Fire(s, s.onUpdate, &s.onUpdate.params);
      } else {
        float v = Easing::Evaluate(s.ease, s.valueFrom, s.valueTo, t);
        if (s.onUpdateFloat) {
          try {
            s.onUpdateFloat(v);
          } catch (const std::exception& e) {
            Log::Error(std::string("tween onupdate threw: ") + e.what(), g);
          }
        }
        // The current number is sent in place of "onupdateparams".
        const eng::Value arg(v);
        Fire(s, s.onUpdate, &arg);
      }
      // Leaves before the code below, which would call onUpdateFloat a second time, with the
      // progress instead of the value.
      return;
  }
  // For the other kinds the function receives progress before easing, counted downwards on the way
  // back of a ping-pong.
  if (s.onUpdateFloat) {
    try {
      s.onUpdateFloat(t);
    } catch (const std::exception& e) {
      Log::Error(std::string("tween onupdate threw: ") + e.what(), g);
    }
  }
  Fire(s, s.onUpdate);
}

// Writes the exact end state, then readies the tween for its next pass or finishes it. For a loop,
// onComplete fires after each pass.
void TweenModule::EndPass(TweenState& s) {
  ApplyAt(s, 1.0f);
  s.inPass = false;
  s.waited = 0;
  if (s.loop == LoopType::none)
    s.done = true;  // before the callback, so a chained tween sees no rival
  else if (s.loop == LoopType::pingPong)
    s.reverse = !s.reverse;
  Fire(s, s.onComplete);
}

// Runs the function if there is one, then sends the method message. A std::exception from the
// function is logged and goes no further, so the remaining tweens still get their step. `arg`
// replaces the stored params when given.
void TweenModule::Fire(TweenState& s, Callback& cb, const eng::Value* arg) {
  if (cb.fn) {
    GameObject* g = s.object.Get();
    try {
      cb.fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("tween callback threw: ") + e.what(), g);
    }
  }
  if (cb.method.empty()) return;
  // A named target that has died gets no message, and the tween's own object does not stand in for
  // it.
  GameObject* target = cb.hasTarget ? cb.target.Get() : s.object.Get();
  if (!target || target->IsPendingDestroy()) return;
  target->SendMessage(cb.method, arg ? *arg : cb.params);
}

// Builds a tween and, without a delay, starts it. True means the arguments were accepted; the
// tween may already have finished, or given way to an identical one.
bool TweenModule::Create(Op op, bool fromKind, GameObject* g, const Args& args) {
  const std::string call = OpName(op);
  if (!g) {
    Log::Warning("Tween." + call + ": no target object");
    return false;
  }
  if (g->IsPendingDestroy()) {
    Log::Warning("Tween." + call + ": the object is being destroyed; no tween", g);
    return false;
  }
  auto s = std::make_unique<TweenState>();
  s->op = op;
  s->fromKind = fromKind;
  s->object = Handle<GameObject>(g);
  s->createdFrame = Time::frameCount();
  if (!ParseCommon(*s, args, g) || !ParseTargets(*s, args, g)) return false;
  // Only after both parsers succeed, so a rejected From leaves the object untouched.
  if (fromKind) SwapFrom(*s, g);

  // The state lives on the heap, so this pointer stays good when a callback in Advance makes
  // tweens_ grow.
  TweenState* raw = s.get();
  tweens_.push_back(std::move(s));
  // With no delay the tween starts in this call (a zero time also ends here); otherwise its
  // delay counts from the next frame's tween step. An inactive object's tweens wait for its
  // activation, except one of zero time and no delay: a set-value, applied in this call all the
  // same, so a hidden page is set up before it is shown (docs/engine.md).
  bool setValue = raw->givenTime <= 0 && raw->speed <= 0;
  if (raw->delay <= 0 && (g->activeInHierarchy() || setValue)) {
    // Keeps a Stop or a nested Create in a callback from erasing this tween while Advance still
    // uses it.
    ++busy_;
    // Zero time opens the pass and writes the first value. A tween of zero time runs to its end
    // here, so its onComplete fires before this call returns.
    Advance(*raw, 0.0);
    --busy_;
    Compact();
  }
  return true;
}

// ---- the public calls ---------------------------------------------------------------------

bool Start(Op op, bool fromKind, GameObject* g, const Args& args) {
  TweenModule* m = RequiredModule();
  return m && m->Create(op, fromKind, g, args);
}

// Family or kind names accepted by Stop, matched without regard to case.
bool MatchesFamilyOrKind(const TweenState& s, std::string_view what, bool& known) {
  static const struct {
    const char* name;
    Family family;
  } families[] = {
      {"move", Family::Move},   {"rotate", Family::Rotate}, {"scale", Family::Scale},
      {"color", Family::Color}, {"colour", Family::Color},  {"fade", Family::Color},
      {"punch", Family::Punch}, {"shake", Family::Shake},   {"value", Family::Value},
  };
  for (const auto& f : families) {
    if (!Hash::KeyEquals(f.name, what)) continue;
    known = true;
    return FamilyOf(s.op) == f.family;
  }
  for (const KindInfo& k : kKinds) {
    // A From runs as its To, so "moveto" and "movefrom" name the same kind.
    if (!Hash::KeyEquals(k.name, what) && !(k.fromName && Hash::KeyEquals(k.fromName, what))) continue;
    known = true;
    return s.op == k.op;
  }
  return false;
}

}  // namespace

ENG_MODULE(TweenModule, 200)

bool Tween::MoveTo(GameObject* g, const Args& a) { return Start(Op::MoveTo, false, g, a); }
// From forms pass the To kind with the flag set, so a MoveFrom and a MoveTo on one object are
// rivals.
bool Tween::MoveFrom(GameObject* g, const Args& a) { return Start(Op::MoveTo, true, g, a); }
bool Tween::MoveBy(GameObject* g, const Args& a) { return Start(Op::MoveBy, false, g, a); }
bool Tween::MoveAdd(GameObject* g, const Args& a) { return Start(Op::MoveAdd, false, g, a); }
bool Tween::RotateTo(GameObject* g, const Args& a) { return Start(Op::RotateTo, false, g, a); }
bool Tween::RotateFrom(GameObject* g, const Args& a) { return Start(Op::RotateTo, true, g, a); }
bool Tween::RotateBy(GameObject* g, const Args& a) { return Start(Op::RotateBy, false, g, a); }
bool Tween::RotateAdd(GameObject* g, const Args& a) { return Start(Op::RotateAdd, false, g, a); }
bool Tween::ScaleTo(GameObject* g, const Args& a) { return Start(Op::ScaleTo, false, g, a); }
bool Tween::ScaleFrom(GameObject* g, const Args& a) { return Start(Op::ScaleTo, true, g, a); }
bool Tween::ScaleBy(GameObject* g, const Args& a) { return Start(Op::ScaleBy, false, g, a); }
bool Tween::ScaleAdd(GameObject* g, const Args& a) { return Start(Op::ScaleAdd, false, g, a); }
bool Tween::FadeTo(GameObject* g, const Args& a) { return Start(Op::FadeTo, false, g, a); }
bool Tween::FadeFrom(GameObject* g, const Args& a) { return Start(Op::FadeTo, true, g, a); }
bool Tween::ColorTo(GameObject* g, const Args& a) { return Start(Op::ColorTo, false, g, a); }
bool Tween::ColorFrom(GameObject* g, const Args& a) { return Start(Op::ColorTo, true, g, a); }
bool Tween::PunchPosition(GameObject* g, const Args& a) { return Start(Op::PunchPosition, false, g, a); }
bool Tween::PunchRotation(GameObject* g, const Args& a) { return Start(Op::PunchRotation, false, g, a); }
bool Tween::PunchScale(GameObject* g, const Args& a) { return Start(Op::PunchScale, false, g, a); }
bool Tween::ShakePosition(GameObject* g, const Args& a) { return Start(Op::ShakePosition, false, g, a); }
bool Tween::ShakeRotation(GameObject* g, const Args& a) { return Start(Op::ShakeRotation, false, g, a); }
bool Tween::ShakeScale(GameObject* g, const Args& a) { return Start(Op::ShakeScale, false, g, a); }
bool Tween::ValueTo(GameObject* g, const Args& a) { return Start(Op::Value, false, g, a); }

void Tween::Stop(GameObject* g) {
  if (!g) return;
  if (TweenModule* m = RequiredModule()) m->Stop([g](const TweenState& s) { return s.object.Get() == g; });
}

void Tween::Stop(GameObject* g, std::string_view familyOrKind) {
  if (!g) return;
  TweenModule* m = RequiredModule();
  if (!m) return;
  bool known = false;
  // A default state serves only to learn whether the name is known. Without it, a misspelt name
  // would look like an object with no such tween.
  TweenState probe;
  MatchesFamilyOrKind(probe, familyOrKind, known);
  if (!known) {
    Log::Warning("Tween.Stop: unknown tween family \"" + std::string(familyOrKind) + "\"", g);
    return;
  }
  m->Stop([&](const TweenState& s) {
    bool k = false;
    return s.object.Get() == g && MatchesFamilyOrKind(s, familyOrKind, k);
  });
}

// The name must match exactly, case included. Unnamed tweens are left out, so an empty name stops
// nothing.
void Tween::StopByName(std::string_view name) {
  if (TweenModule* m = RequiredModule())
    m->Stop([&](const TweenState& s) { return !s.name.empty() && s.name == name; });
}

void Tween::StopAll() {
  if (TweenModule* m = RequiredModule()) m->Stop([](const TweenState&) { return true; });
}

int Tween::Count(GameObject* g) {
  // Returned here because a null object would make the module count all tweens.
  if (!g) return 0;
  TweenModule* m = RequiredModule();
  return m ? m->Count(g) : 0;
}

int Tween::Count() {
  TweenModule* m = RequiredModule();
  return m ? m->Count(nullptr) : 0;
}

}  // namespace eng
