#pragma once
// Animator: a small state machine of poses for the named descendants of its object, given in
// the scene file. States hold a pose or keyframes; parameters (int, float, bool, trigger) drive
// transitions, which may crossfade. It runs in frame step 14 on scaled time and writes local
// positions (metres), rotations (Euler degrees) and scales; disabled, it writes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace eng {

class Transform;

// A pose channel that may be left out of the scene file; a left-out channel is not written.
struct PoseVector {
  bool set = false;
  Vector3 value;
  PoseVector() = default;
  PoseVector(const Vector3& v) : set(true), value(v) {}  // NOLINT: implicit so code reads like data
};

template <>
struct FieldTraits<PoseVector> : DefaultCopy<PoseVector> {
  static bool Read(const nlohmann::json& j, PoseVector& out, FieldContext& ctx) {
    if (j.is_null()) {
      out = PoseVector();
      return true;
    }
    if (!FieldTraits<Vector3>::Read(j, out.value, ctx)) return false;
    out.set = true;
    return true;
  }
};

// A parameter's default: a number, or a bool (true reads as 1).
struct AnimatorScalar {
  float value = 0;
  AnimatorScalar() = default;
  AnimatorScalar(float v) : value(v) {}  // NOLINT
};

template <>
struct FieldTraits<AnimatorScalar> : DefaultCopy<AnimatorScalar> {
  static bool Read(const nlohmann::json& j, AnimatorScalar& out, FieldContext& ctx) {
    if (j.is_boolean()) {
      out.value = j.get<bool>() ? 1.0f : 0.0f;
      return true;
    }
    return FieldTraits<float>::Read(j, out.value, ctx);
  }
};

struct AnimatorPose {
  ENG_RECORD(AnimatorPose)
  std::string path;     // '/'-separated descendant path from the animator's object; "" is the object
  PoseVector position;  // local position, metres
  PoseVector rotation;  // local Euler angles, degrees
  PoseVector scale;     // local scale
};

struct AnimatorKeyframe {
  ENG_RECORD(AnimatorKeyframe)
  float time = 0;  // seconds from the state's start
  std::vector<AnimatorPose> poses;
};

struct AnimatorState {
  ENG_RECORD(AnimatorState)
  std::string name;
  std::vector<AnimatorPose> poses;          // a still pose
  std::vector<AnimatorKeyframe> keyframes;  // or poses over time
  bool loop = true;
  float length = 0;  // seconds; 0 takes the last keyframe's time (1 for a still pose)
  float speed = 1;
};

enum class AnimatorParameterType { Int = 0, Float = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

ENG_ENUM_NAMES(AnimatorParameterType, Int, Float, Bool, Trigger)
ENG_ENUM_ALIASES(AnimatorParameterType, {"int", AnimatorParameterType::Int}, {"float", AnimatorParameterType::Float},
                 {"bool", AnimatorParameterType::Bool}, {"trigger", AnimatorParameterType::Trigger})
ENG_ENUM_NAMES(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameter {
  ENG_RECORD(AnimatorParameter)
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  AnimatorScalar defaultValue;  // "default" in scene files
};

struct AnimatorCondition {
  ENG_RECORD(AnimatorCondition)
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  ENG_RECORD(AnimatorTransition)
  std::string from;  // a state name, or "Any" (never into the state already playing)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  float duration = 0;                         // crossfade, seconds
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state (1 = one full length)
};

class Animator : public Behaviour {
  ENG_COMPONENT(Animator)
 public:
  // The controller, as read from the scene file. After changing it in code, call Rebuild.
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
  float speed = 1;           // multiplies time and crossfades

  // Switches at once (the pose is written at the next animator step). normalizedTime 0..1.
  void Play(std::string_view state, float normalizedTime = 0);
  // Blends from the current pose to the state over `durationSeconds`.
  void CrossFade(std::string_view state, float durationSeconds);

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Stays set until a transition uses it or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // The state playing (during a crossfade, the one faded to); "" without states.
  std::string GetCurrentStateName() const;
  bool IsInState(std::string_view name) const;
  bool IsInTransition() const;
  // Time in the current state over its length (grows past 1 on loops).
  float normalizedTime() const;

  // Re-reads the controller: parameters back to their defaults, the default state playing.
  void Rebuild();
  // One animator step of `deltaSeconds` scaled seconds (the engine calls it in step 14).
  void Evaluate(float deltaSeconds);

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Sample {
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vector3 position, scale;
    Quaternion rotation;
  };
  struct Key {
    float time = 0;
    PoseVector position, scale;
    bool hasRotation = false;
    Quaternion rotation;
  };
  struct Track {
    int binding = -1;
    std::vector<Key> keys;  // by time
  };
  struct Compiled {
    std::string name;
    std::vector<Track> tracks;
    float length = 1;
    bool loop = true;
    float speed = 1;
  };
  struct Param {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0;
  };
  struct Condition {
    int param = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
  };
  struct Link {
    int from = -1;  // -1: any state
    int to = -1;
    float duration = 0;
    bool hasExitTime = false;
    float exitTime = 1;
    std::vector<Condition> conditions;
  };

  void EnsureBuilt() const;
  void Build();
  int FindState(std::string_view name) const;
  Param* FindParam(std::string_view name, AnimatorParameterType type, const char* call);
  const Param* FindParam(std::string_view name, AnimatorParameterType type, const char* call) const;
  void WarnOnce(const std::string& what) const;
  void StartFade(int state, float durationSeconds);
  void CheckTransitions();
  bool ConditionHolds(const Condition& c) const;
  void SampleState(int state, float time, std::vector<Sample>& out) const;
  void Write();

  bool built_ = false;
  std::vector<Handle<Transform>> bindings_;
  std::vector<Compiled> compiled_;
  std::vector<Param> params_;
  std::vector<Link> links_;
  int current_ = -1;
  float time_ = 0;
  int fadeFrom_ = -1;  // -1 during a fade: from the pose captured when it began
  float fadeFromTime_ = 0;
  float fadeDuration_ = 0, fadeElapsed_ = 0;
  bool fading_ = false;
  std::vector<Sample> sampleA_, sampleB_, snapshot_;
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
