/*
 * Plays keyframed poses on a tree of transforms, with a state machine choosing the state. Build
 * turns the authored lists, which refer to each other by name, into tables linked by index, and
 * the first call that needs them triggers it. Each frame the module calls Evaluate on the active
 * animators, which picks a transition, advances the clocks, samples the states and writes the
 * result to the transforms. Setters, Play and CrossFade only change the stored state, so their
 * effect on the objects appears at the next Evaluate.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

// These lists name the fields of the authored data. The parameter's defaultValue is stored as
// "default", a C++ keyword that no member can be called.
ENG_RECORD_DEF(AnimatorPose)
ENG_FIELD(path)
ENG_FIELD(position)
ENG_FIELD(rotation)
ENG_FIELD(scale)
ENG_END()

ENG_RECORD_DEF(AnimatorKeyframe)
ENG_FIELD(time)
ENG_FIELD(poses)
ENG_END()

ENG_RECORD_DEF(AnimatorState)
ENG_FIELD(name)
ENG_FIELD(poses)
ENG_FIELD(keyframes)
ENG_FIELD(loop)
ENG_FIELD(length)
ENG_FIELD(speed)
ENG_END()

ENG_RECORD_DEF(AnimatorParameter)
ENG_FIELD(name)
ENG_FIELD(type)
ENG_FIELD_NAMED("default", defaultValue)
ENG_END()

ENG_RECORD_DEF(AnimatorCondition)
ENG_FIELD(parameter)
ENG_FIELD(mode)
ENG_FIELD(threshold)
ENG_END()

ENG_RECORD_DEF(AnimatorTransition)
ENG_FIELD(from)
ENG_FIELD(to)
ENG_FIELD(conditions)
ENG_FIELD(duration)
ENG_FIELD(hasExitTime)
ENG_FIELD(exitTime)
ENG_END()

ENG_CLASS_NAMED(Animator, "Animator", Behaviour)
ENG_FIELD(states)
ENG_FIELD(parameters)
ENG_FIELD(transitions)
ENG_FIELD(defaultState)
ENG_FIELD(speed)
ENG_END()

namespace {

// Drives every live animator in step 14, in the order they woke.
class AnimatorModule : public EngineModule {
 public:
  AnimatorModule() { animators_.reserve(64); }
  // The module of the current runtime, or null when there is none.
  static AnimatorModule* Current() { return Runtime::Exists() ? Runtime::Get().GetModule<AnimatorModule>() : nullptr; }

  void OnStep(FrameStep step) override {
    if (step != FrameStep::Animators) return;
    const float dt = Time::deltaTime();
    // Goes by index and reads the size each time, so the list may grow during the loop. Remove
    // only empties a slot, which keeps the indices valid; empty slots are swept out after the
    // loop.
    for (size_t i = 0; i < animators_.size(); ++i) {
      Animator* a = animators_[i].Get();
      // A disabled animator is not evaluated, so its state time and any fade stand still until it
      // is enabled again.
      if (!a || a->IsPendingDestroy() || !a->IsActiveAndEnabled()) continue;
      a->Evaluate(dt);
    }
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h.Get(); });
  }
  void OnShutdown() override { animators_.clear(); }

  void Add(Animator* a) {
    // A second entry for the same animator would advance it twice per frame.
    for (auto& h : animators_)
      if (h.Get() == a) return;
    animators_.emplace_back(a);
  }
  void Remove(Animator* a) {
    for (auto& h : animators_)
      if (h.Get() == a) h = nullptr;
  }

 private:
  std::vector<Handle<Animator>> animators_;
};

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "unknown";
}

}  // namespace

ENG_MODULE(AnimatorModule, 210)

void Animator::Awake() {
  // Awake only registers the animator; its tables wait for the first use.
  if (AnimatorModule* m = AnimatorModule::Current()) m->Add(this);
}

void Animator::OnDestroy() {
  if (AnimatorModule* m = AnimatorModule::Current()) m->Remove(this);
}

// Messages are told apart by their full text, so the same fault on two names logs twice. The list
// outlives Rebuild, which therefore does not repeat old warnings.
void Animator::WarnOnce(const std::string& what) const {
  for (auto& w : warned_)
    if (w == what) return;
  warned_.push_back(what);
  Log::Warning(what, this);
}

// Lets const getters build the tables on first use; the cast relies on the animator itself not
// being a const object.
void Animator::EnsureBuilt() const {
  if (!built_) const_cast<Animator*>(this)->Build();
}

// Needed after the authored lists change once the tables exist. It restarts the machine:
// parameters return to their defaults, a running fade is dropped and the default state begins at
// time 0.
void Animator::Rebuild() {
  built_ = false;
  Build();
}

// The first match wins, so a later state of the same name cannot be reached. Returns -1 when there
// is none.
int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < compiled_.size(); ++i)
    if (compiled_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Build() {
  built_ = true;
  bindings_.clear();
  compiled_.clear();
  params_.clear();
  links_.clear();
  current_ = -1;
  time_ = 0;
  fading_ = false;
  fadeFrom_ = -1;

  Transform* root = transform();
  std::vector<std::string> paths;  // one binding per distinct path; -1 remembered for missing ones
  std::vector<int> pathBinding;
  // Returns the index of the path's object in bindings_, which is also its index in the three
  // sample lists. The empty path is the animator's own object.
  auto bind = [&](const std::string& path) -> int {
    for (size_t i = 0; i < paths.size(); ++i)
      if (paths[i] == path) return pathBinding[i];
    Transform* t = path.empty() ? root : root->Find(path);
    int index = -1;
    if (t) {
      index = static_cast<int>(bindings_.size());
      bindings_.emplace_back(t);
    } else {
      WarnOnce("Animator: no object at \"" + path + "\" under " + gameObject()->name + "; its poses are skipped");
    }
    paths.push_back(path);
    pathBinding.push_back(index);
    return index;
  };

  compiled_.reserve(states.size());
  for (const AnimatorState& st : states) {
    Compiled c;
    c.name = st.name;
    c.loop = st.loop;
    c.speed = st.speed;
    // Adds one key to the state's track for that object, making the track on first use. Poses of
    // "Arm" at 0 and 0.5 thus share one track with two keys. A pose whose object is missing is
    // left out.
    auto add = [&](float time, const AnimatorPose& pose) {
      int b = bind(pose.path);
      if (b < 0) return;
      Track* track = nullptr;
      for (Track& tr : c.tracks)
        if (tr.binding == b) track = &tr;
      if (!track) {
        c.tracks.push_back(Track{b, {}});
        track = &c.tracks.back();
      }
      Key k;
      k.time = time;
      k.position = pose.position;
      k.scale = pose.scale;
      k.hasRotation = pose.rotation.set;
      // Converted here once, so that sampling can slerp between quaternions.
      if (k.hasRotation) k.rotation = Quaternion::Euler(pose.rotation.value);
      track->keys.push_back(k);
    };
    float lastTime = 0;
    // Keyframes take precedence: when there are any, the state's own poses are ignored. Otherwise
    // those poses become single keys at time 0.
    if (!st.keyframes.empty()) {
      for (const AnimatorKeyframe& kf : st.keyframes) {
        lastTime = std::max(lastTime, kf.time);
        for (const AnimatorPose& p : kf.poses) add(kf.time, p);
      }
    } else {
      for (const AnimatorPose& p : st.poses) add(0, p);
    }
    // Sampling needs keys in time order. The stable sort keeps keys of equal time as authored,
    // which makes a jump possible: with two keys at 0.5, the value blends toward the first and
    // continues from the second.
    for (Track& tr : c.tracks)
      std::stable_sort(tr.keys.begin(), tr.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    // A length that is not positive falls back to the last key time, then to 1, so normalizedTime
    // does not divide by zero. Keys at 0 and 0.4 with no length give 0.4; a state with only poses
    // gives 1.
    c.length = st.length > 0 ? st.length : (lastTime > 0 ? lastTime : 1.0f);
    // Tested before the state is added, or it would find itself.
    if (FindState(c.name) >= 0) WarnOnce("Animator: two states named \"" + c.name + "\"; the first one is used");
    compiled_.push_back(std::move(c));
  }

  for (const AnimatorParameter& p : parameters) {
    bool duplicate = false;
    for (const Param& q : params_) duplicate = duplicate || q.name == p.name;
    if (duplicate) {
      WarnOnce("Animator: two parameters named \"" + p.name + "\"; the first one is used");
      continue;
    }
    // All types share one float value. An int default is rounded, so 2.5 becomes 3, and any
    // nonzero bool or trigger default becomes 1.
    Param q{p.name, p.type, p.defaultValue.value};
    if (p.type == AnimatorParameterType::Int) q.value = std::round(q.value);
    if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
      q.value = q.value != 0 ? 1.0f : 0.0f;
    params_.push_back(q);
  }

  for (const AnimatorTransition& t : transitions) {
    Link link;
    // -1 stands for any state here but is also FindState's answer for an unknown name, so the
    // check below looks at the text "Any" again.
    link.from = t.from == "Any" ? -1 : FindState(t.from);
    link.to = FindState(t.to);
    link.duration = t.duration;
    link.hasExitTime = t.hasExitTime;
    link.exitTime = t.exitTime;
    bool ok = true;
    if (link.to < 0 || (t.from != "Any" && link.from < 0)) {
      WarnOnce("Animator: transition \"" + t.from + "\" -> \"" + t.to + "\" names an unknown state; dropped");
      ok = false;
    }
    // One unknown parameter drops the whole transition; leaving out just that condition would let
    // it fire too easily.
    for (const AnimatorCondition& c : t.conditions) {
      int index = -1;
      for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == c.parameter) index = static_cast<int>(i);
      if (index < 0) {
        WarnOnce("Animator: transition \"" + t.from + "\" -> \"" + t.to + "\" tests unknown parameter \"" +
                 c.parameter + "\"; dropped");
        ok = false;
        break;
      }
      link.conditions.push_back(Condition{index, c.mode, c.threshold});
    }
    if (ok) links_.push_back(std::move(link));
  }
  // Transitions from any state are tried first, as in the component engines this mirrors.
  std::stable_sort(links_.begin(), links_.end(),
                   [](const Link& a, const Link& b) { return a.from < 0 && b.from >= 0; });

  // Sized only now, when the states have added all their bindings.
  sampleA_.assign(bindings_.size(), Sample{});
  sampleB_.assign(bindings_.size(), Sample{});
  snapshot_.assign(bindings_.size(), Sample{});

  // With no states current_ stays -1, which the getters and Evaluate test for.
  if (!compiled_.empty()) {
    current_ = defaultState.empty() ? 0 : FindState(defaultState);
    if (current_ < 0) {
      WarnOnce("Animator: default state \"" + defaultState + "\" not found; starting in \"" + compiled_[0].name + "\"");
      current_ = 0;
    }
  }
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* call) {
  // The static_cast selects the const overload; without it this function would call itself.
  return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type, call));
}

// Returns null after a warning when the name is unknown or the type does not fit; setters then do
// nothing and getters return 0 or false. `call` is not only warning text: the exact string
// "GetBool" is what allows a trigger to be read, while SetBool on a trigger is refused.
const Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* call) const {
  EnsureBuilt();
  for (const Param& p : params_) {
    if (p.name != name) continue;
    // Bool reads also serve triggers.
    bool fits = p.type == type || (type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger &&
                                   std::string_view(call) == "GetBool");
    if (fits) return &p;
    WarnOnce(std::string("Animator.") + call + ": parameter \"" + p.name + "\" is " + TypeName(p.type));
    return nullptr;
  }
  WarnOnce(std::string("Animator.") + call + ": no parameter \"" + std::string(name) + "\"");
  return nullptr;
}

void Animator::SetInteger(std::string_view name, int value) {
  // The float storage holds whole numbers exactly up to 16777216.
  if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  // A refused value leaves the previous one in place.
  if (!std::isfinite(value)) {
    WarnOnce("Animator.SetFloat: non-finite value for \"" + std::string(name) + "\" ignored");
    return;
  }
  if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->value : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
  return p && p->value != 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  // The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
  // Setting it twice before that counts once.
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0.0f;
}

std::string Animator::GetCurrentStateName() const {
  EnsureBuilt();
  // During a fade this is already the state being faded to.
  return current_ >= 0 ? compiled_[current_].name : std::string();
}

bool Animator::IsInState(std::string_view name) const {
  EnsureBuilt();
  return current_ >= 0 && compiled_[current_].name == name;
}

bool Animator::IsInTransition() const { return fading_; }

// Not wrapped for loops: 5 s into a state of length 2 gives 2.5, so the whole part counts the
// finished rounds.
float Animator::normalizedTime() const {
  EnsureBuilt();
  return current_ >= 0 ? time_ / compiled_[current_].length : 0.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  EnsureBuilt();
  int s = FindState(state);
  if (s < 0) {
    WarnOnce("Animator.Play: no state \"" + std::string(state) + "\"");
    return;
  }
  current_ = s;
  // normalizedTime is a fraction of the state's length: 0.5 in a state of length 2 starts at 1 s.
  time_ = (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * compiled_[s].length;
  fading_ = false;
}

void Animator::CrossFade(std::string_view state, float durationSeconds) {
  EnsureBuilt();
  int s = FindState(state);
  if (s < 0) {
    WarnOnce("Animator.CrossFade: no state \"" + std::string(state) + "\"");
    return;
  }
  // A duration that is not finite becomes 0, which switches at once.
  StartFade(s, std::isfinite(durationSeconds) ? durationSeconds : 0.0f);
}

// Makes `state` current right away; the fade only concerns how its pose is mixed in. A duration of
// 0 or less switches without a fade, which also keeps Write from dividing by zero.
void Animator::StartFade(int state, float durationSeconds) {
  if (durationSeconds <= 0 || current_ < 0) {
    current_ = state;
    time_ = 0;
    fading_ = false;
    return;
  }
  // Channels one side leaves out blend against where the objects are now.
  for (size_t b = 0; b < bindings_.size(); ++b) {
    Sample& s = snapshot_[b];
    Transform* t = bindings_[b].Get();
    s.hasPosition = s.hasRotation = s.hasScale = t != nullptr;
    if (!t) continue;
    s.position = t->localPosition();
    s.rotation = t->localRotation();
    s.scale = t->localScale();
  }
  // Interrupting a fade continues from the blended pose, frozen.
  fadeFrom_ = fading_ ? -1 : current_;
  // The outgoing state's index and time must be saved before current_ and time_ are overwritten
  // below.
  fadeFromTime_ = time_;
  current_ = state;
  time_ = 0;
  fadeDuration_ = durationSeconds;
  fadeElapsed_ = 0;
  fading_ = true;
}

bool Animator::ConditionHolds(const Condition& c) const {
  const Param& p = params_[c.param];
  const bool isInt = p.type == AnimatorParameterType::Int;
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return p.value != 0.0f;
    case AnimatorConditionMode::IfNot:
      return p.value == 0.0f;
    case AnimatorConditionMode::Greater:
      return p.value > c.threshold;
    case AnimatorConditionMode::Less:
      return p.value < c.threshold;
    case AnimatorConditionMode::Equals:
      // Ints compare with the rounded threshold, so 2.6 matches 3. Floats must be exactly equal.
      return isInt ? std::lround(p.value) == std::lround(c.threshold) : p.value == c.threshold;
    case AnimatorConditionMode::NotEqual:
      return isInt ? std::lround(p.value) != std::lround(c.threshold) : p.value != c.threshold;
  }
  return false;
}

// Takes at most one transition, the first in list order that qualifies. None is taken during a
// fade, so a trigger set meanwhile waits for its end.
void Animator::CheckTransitions() {
  if (fading_ || current_ < 0) return;
  const float nt = normalizedTime();
  for (const Link& link : links_) {
    // A named source must be the current state, and may lead back to itself as a restart. A
    // transition from any state is skipped when its target is already current, or it could restart
    // that state again and again.
    if (link.from >= 0 ? link.from != current_ : link.to == current_) continue;
    // Compared with the unwrapped time: with exit time 0.75 and length 2, a looping state played
    // forward qualifies from 1.5 s on, in later rounds too.
    if (link.hasExitTime && nt < link.exitTime) continue;
    bool holds = true;
    for (const Condition& c : link.conditions) holds = holds && ConditionHolds(c);
    if (!holds) continue;
    // Triggers are used up only once all conditions hold, so a transition that fails leaves them
    // set for others.
    for (const Condition& c : link.conditions)
      if (params_[c.param].type == AnimatorParameterType::Trigger) params_[c.param].value = 0.0f;
    StartFade(link.to, link.duration);
    return;
  }
}

// Fills `out`, one sample per binding; a channel the state has no key for is marked absent, and
// its old value must not be read.
void Animator::SampleState(int state, float time, std::vector<Sample>& out) const {
  for (Sample& s : out) s.hasPosition = s.hasRotation = s.hasScale = false;
  const Compiled& c = compiled_[state];
  // At 2.5 s in a state of length 2, a loop samples 0.5 s and a state without loop holds at 2 s.
  const float t = c.loop ? Mathf::Repeat(time, c.length) : Mathf::Clamp(time, 0.0f, c.length);
  for (const Track& track : c.tracks) {
    Sample& o = out[track.binding];
    // Per channel: the last key at or before t and the next key after it that set the channel.
    auto sample = [&](auto has, auto get, auto blend, bool& present, auto& value) {
      const Key* a = nullptr;
      const Key* b = nullptr;
      for (const Key& k : track.keys) {
        // Keys without this channel are passed over, so positions at 0 and 1 blend straight across
        // a key at 0.5 that sets only scale.
        if (!has(k)) continue;
        if (k.time <= t)
          a = &k;
        else if (!b)
          b = &k;
      }
      if (!a && !b) return;
      present = true;
      if (a && b) {
        // The divisor is above 0, because a's time is at most t and b's is later. Keys at 1 and 3
        // with t = 1.5 give u = 0.25.
        float u = (t - a->time) / (b->time - a->time);
        value = blend(get(*a), get(*b), u);
      } else {
        // Before the first key and after the last the nearest key's value holds; a loop does not
        // blend from its last key back to its first.
        value = get(a ? *a : *b);
      }
    };
    sample([](const Key& k) { return k.position.set; }, [](const Key& k) { return k.position.value; },
           [](const Vector3& x, const Vector3& y, float u) { return Vector3::LerpUnclamped(x, y, u); }, o.hasPosition,
           o.position);
    sample([](const Key& k) { return k.hasRotation; }, [](const Key& k) { return k.rotation; },
           [](const Quaternion& x, const Quaternion& y, float u) { return Quaternion::Slerp(x, y, u); }, o.hasRotation,
           o.rotation);
    sample([](const Key& k) { return k.scale.set; }, [](const Key& k) { return k.scale.value; },
           [](const Vector3& x, const Vector3& y, float u) { return Vector3::LerpUnclamped(x, y, u); }, o.hasScale,
           o.scale);
  }
}

// Needs a valid current_, which Evaluate checks. Samples the current state and, during a fade,
// mixes it with the outgoing state or, if that fade interrupted another, with the frozen snapshot.
void Animator::Write() {
  SampleState(current_, time_, sampleB_);
  const bool blend = fading_;
  if (blend && fadeFrom_ >= 0) SampleState(fadeFrom_, fadeFromTime_, sampleA_);
  // Weight of the incoming state: 0.1 s into a fade of 0.4 s it is 0.25.
  const float w = blend ? Mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
  for (size_t b = 0; b < bindings_.size(); ++b) {
    Transform* t = bindings_[b].Get();
    if (!t) continue;
    const Sample& to = sampleB_[b];
    Sample out = to;
    if (blend) {
      const Sample& from = fadeFrom_ >= 0 ? sampleA_[b] : snapshot_[b];
      const Sample& now = snapshot_[b];
      // A channel set by either side is blended, with the snapshot standing in for the side that
      // lacks it. If only the old state moves an object, the object glides back to where it was
      // when the fade began. A channel neither side sets is left alone.
      out.hasPosition = from.hasPosition || to.hasPosition;
      out.hasRotation = from.hasRotation || to.hasRotation;
      out.hasScale = from.hasScale || to.hasScale;
      if (out.hasPosition)
        out.position = Vector3::Lerp(from.hasPosition ? from.position : now.position,
                                     to.hasPosition ? to.position : now.position, w);
      if (out.hasRotation)
        out.rotation = Quaternion::Slerp(from.hasRotation ? from.rotation : now.rotation,
                                         to.hasRotation ? to.rotation : now.rotation, w);
      if (out.hasScale)
        out.scale = Vector3::Lerp(from.hasScale ? from.scale : now.scale, to.hasScale ? to.scale : now.scale, w);
    }
    // Unchanged poses are not rewritten, so a resting rig does not look moved to physics.
    if (out.hasPosition && !(t->localPosition() == out.position)) t->SetLocalPosition(out.position);
    if (out.hasRotation && !(t->localRotation() == out.rotation)) t->SetLocalRotation(out.rotation);
    if (out.hasScale && !(t->localScale() == out.scale)) t->SetLocalScale(out.scale);
  }
}

void Animator::Evaluate(float deltaSeconds) {
  EnsureBuilt();
  if (current_ < 0 || !std::isfinite(deltaSeconds)) return;
  // Runs before the clocks move, so exit times are tested against the time last shown, and a newly
  // chosen state already advances in this frame.
  CheckTransitions();
  const float step = deltaSeconds * speed;
  // With a delta of 0.02, animator speed 0.5 and state speed 2, the step is 0.01 and the state
  // advances by 0.02. The fade clock below follows the animator's speed but not the state's.
  time_ += step * compiled_[current_].speed;
  if (fading_) {
    // The outgoing state keeps playing while it fades out, unless the fade started from a frozen
    // pose.
    if (fadeFrom_ >= 0) fadeFromTime_ += step * compiled_[fadeFrom_].speed;
    fadeElapsed_ += std::fabs(step);  // a reversed animator still finishes its fades
  }
  Write();
  // Cleared only after Write, so the last frame still blends at weight 1. That brings channels
  // only the old state sets to their snapshot value; ended earlier, the fade would leave them
  // partway.
  if (fading_ && fadeElapsed_ >= fadeDuration_) fading_ = false;
}

}  // namespace eng
