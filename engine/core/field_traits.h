/*
 * Chooses at compile time, by a field's type, how its JSON value is read and how it is copied.
 * Read checks the form of the value, then fills the field, or reports through FieldError and
 * returns false. Lists, arrays and records pass each part on to the traits of its own type, so
 * they nest freely. References to objects are only noted during Read and are filled in later
 * through a deferred callback. Copy takes a remap function, which matters only where a handle is
 * reached; other values are simply assigned.
 */
#pragma once
// How scene-file values are read into C++ fields, and how fields are copied by Instantiate.
// Extend by specialising FieldTraits<T> next to the type (assets do this in their own headers).
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/core/quaternion.h"
#include "engine/core/resources.h"
#include "engine/core/vector.h"

namespace eng {

class GameObject;
class Component;
class Transform;
class FieldContext;
class RecordInfo;
using HandleRemap = std::function<Object*(Object*)>;

// A type counts as a record when it has a static Record() function, whose result describes its
// fields.
template <class T>
concept IsRecord = requires {
  T::Record();
};

std::string JsonTypeName(const nlohmann::json& j);
void FieldError(FieldContext& ctx, const std::string& message);
// Callers pass an array with room for maxCount floats that already holds the defaults for the
// optional trailing ones.
bool ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, FieldContext& ctx, const char* what);

// Enable exists only so that the enable_if specialisations below can cover whole families of
// types, such as all integers or all enums.
template <class T, class Enable = void>
struct FieldTraits;  // a field of an unsupported type does not compile

// Copy by plain assignment, for types that hold no object handles. A type containing handles needs
// its own Copy, or the clone would keep pointing at the source's objects.
template <class T>
struct DefaultCopy {
  static void Copy(T& dst, const T& src, const HandleRemap&) { dst = src; }
};

template <>
struct FieldTraits<bool> : DefaultCopy<bool> {
  // Only true and false are taken; 1 or "true" is an error and leaves the field as it was.
  static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) {
      FieldError(ctx, "expected a bool, got " + JsonTypeName(j));
      return false;
    }
    out = j.get<bool>();
    return true;
  }
};

// Whole numbers out of the field's range are refused, never wrapped or clamped.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : DefaultCopy<T> {
  static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    using Limits = std::numeric_limits<T>;
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values. A 300 read into a uint8_t fails the test against 255 and falls through to the range
    // error at the end.
    if (j.is_number_unsigned()) {
      auto v = j.get<unsigned long long>();
      if (v <= static_cast<unsigned long long>(Limits::max())) {
        out = static_cast<T>(v);
        return true;
      }
    } else if (j.is_number_integer()) {
      auto v = j.get<long long>();
      // The std::cmp functions compare by mathematical value. With plain operators -1 could turn
      // into a huge unsigned number and pass the lower bound of an unsigned field.
      if (std::cmp_greater_equal(v, Limits::min()) && std::cmp_less_equal(v, Limits::max())) {
        out = static_cast<T>(v);
        return true;
      }
    } else if (j.is_number_float()) {
      // Floats with a whole value are accepted, so 3.0 reads as 3. The upper limit is 2 to the
      // power of digits, exclusive, because a 64-bit maximum is not exact as a double and would
      // round up to a value already out of range.
      double d = j.get<double>();
      // Compared as doubles before any conversion, which would be undefined out of range.
      if (std::trunc(d) == d && d >= static_cast<double>(Limits::min()) && d < std::ldexp(1.0, Limits::digits)) {
        out = static_cast<T>(d);
        return true;
      }
      // Separates the two errors: 2.5 is reported as not whole, while 3e9 for a 32-bit int is
      // whole and goes on to the range error.
      if (std::trunc(d) != d) {
        FieldError(ctx, "expected a whole number, got " + JsonTypeName(j));
        return false;
      }
    } else {
      FieldError(ctx, "expected a whole number, got " + JsonTypeName(j));
      return false;
    }
    FieldError(ctx, "the whole number " + j.dump() + " is out of range");
    return false;
  }
};

// Numbers beyond the type's range are refused, so no infinity comes from a file.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : DefaultCopy<T> {
  static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    if (!j.is_number()) {
      FieldError(ctx, "expected a number, got " + JsonTypeName(j));
      return false;
    }
    double d = j.get<double>();
    // Written as a negated "within range" so that a NaN, which fails every comparison, is refused
    // too. For a float field 1e39 is refused and 1e38 is accepted.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
      FieldError(ctx, "the number " + j.dump() + " is beyond the float range");
      return false;
    }
    out = static_cast<T>(d);
    return true;
  }
};

template <>
struct FieldTraits<std::string> : DefaultCopy<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) {
      FieldError(ctx, "expected a string, got " + JsonTypeName(j));
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : DefaultCopy<E> {
  static bool Read(const nlohmann::json& j, E& out, FieldContext& ctx) {
    // Numbers go through the int reader and so get its range check. A float such as 2.0 is refused
    // here, although an int field would take it.
    if (j.is_number_integer()) {
      int v = 0;
      if (!FieldTraits<int>::Read(j, v, ctx)) return false;
      out = static_cast<E>(v);
      return true;
    }
    // Names work only for enums with a name table; for others a string ends in the error below.
    if constexpr (HasEnumTable<E>) {
      if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (EnumFromName(s, out)) return true;
        FieldError(ctx, "unknown enum value \"" + s + "\"");
        return false;
      }
    }
    FieldError(ctx, "expected an enum name or number, got " + JsonTypeName(j));
    return false;
  }
};

template <>
struct FieldTraits<Vector2> : DefaultCopy<Vector2> {
  static bool Read(const nlohmann::json& j, Vector2& out, FieldContext& ctx) {
    float f[2] = {0, 0};
    if (!ReadFloats(j, f, 2, 2, ctx, "a vector of 2 numbers")) return false;
    out = Vector2(f[0], f[1]);
    return true;
  }
};
template <>
struct FieldTraits<Vector3> : DefaultCopy<Vector3> {
  static bool Read(const nlohmann::json& j, Vector3& out, FieldContext& ctx) {
    // The third number is optional and starts at 0, so [1, 2] reads as (1, 2, 0).
    float f[3] = {0, 0, 0};
    if (!ReadFloats(j, f, 2, 3, ctx, "a vector of 2 or 3 numbers")) return false;
    out = Vector3(f[0], f[1], f[2]);
    return true;
  }
};
template <>
struct FieldTraits<Vector4> : DefaultCopy<Vector4> {
  static bool Read(const nlohmann::json& j, Vector4& out, FieldContext& ctx) {
    float f[4] = {0, 0, 0, 0};
    if (!ReadFloats(j, f, 4, 4, ctx, "a vector of 4 numbers")) return false;
    out = Vector4(f[0], f[1], f[2], f[3]);
    return true;
  }
};
// Quaternions are written as Euler angles in degrees [x, y, z] or as [x, y, z, w].
template <>
struct FieldTraits<Quaternion> : DefaultCopy<Quaternion> {
  static bool Read(const nlohmann::json& j, Quaternion& out, FieldContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, f, 3, 4, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]")) return false;
    // The length of the list decides the meaning: three numbers are angles, four are a quaternion.
    // The latter is normalised, so [0, 0, 0, 2] becomes the identity rotation.
    out = j.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]).normalized();
    return true;
  }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB[AA]".
template <>
struct FieldTraits<Color> : DefaultCopy<Color> {
  static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
      if (Color::TryParseHex(j.get<std::string>(), out)) return true;
      FieldError(ctx, "bad colour text \"" + j.get<std::string>() + "\"");
      return false;
    }
    // Alpha starts at 1, so a colour given as three numbers is opaque.
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, f, 3, 4, ctx, "a colour [r, g, b(, a)]")) return false;
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
  }
};
template <>
struct FieldTraits<Rect> : DefaultCopy<Rect> {
  static bool Read(const nlohmann::json& j, Rect& out, FieldContext& ctx) {
    float f[4] = {0, 0, 0, 0};
    if (!ReadFloats(j, f, 4, 4, ctx, "a rect [x, y, width, height]")) return false;
    out = Rect(f[0], f[1], f[2], f[3]);
    return true;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) {
      FieldError(ctx, "expected a list, got " + JsonTypeName(j));
      return false;
    }
    // Clearing first makes every element start from its default, so a bad entry does not keep an
    // old value. The full size is set before any element is read because handle elements leave
    // their address behind for later, and growing the list would move them.
    out.clear();
    out.resize(j.size());
    bool ok = true;
    // Read stands to the left of && so that it runs for every element, even after a failure, and
    // each bad entry gets its own error.
    for (size_t i = 0; i < j.size(); ++i) ok = FieldTraits<T>::Read(j[i], out[i], ctx) && ok;
    return ok;
  }
  // Copies element by element rather than assigning the whole list, so that handles inside it are
  // remapped.
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const HandleRemap& remap) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], remap);
  }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  // A shorter list is allowed and leaves the remaining elements alone: [1, 2] read into {9, 9, 9}
  // gives {1, 2, 9}. A longer one is refused before anything is written.
  static bool Read(const nlohmann::json& j, std::array<T, N>& out, FieldContext& ctx) {
    if (!j.is_array() || j.size() > N) {
      FieldError(ctx, "expected a list of at most " + std::to_string(N) + " values");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) ok = FieldTraits<T>::Read(j[i], out[i], ctx) && ok;
    return ok;
  }
  static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, const HandleRemap& remap) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(dst[i], src[i], remap);
  }
};

// Records: {"field": value, ...}.
bool ReadRecordFields(const RecordInfo& info, void* record, const nlohmann::json& j, FieldContext& ctx);
void CopyRecordFields(const RecordInfo& info, void* dst, const void* src, const HandleRemap& remap);

template <IsRecord T>
struct FieldTraits<T> {
  // The record is passed on as a bare pointer, so T::Record() must describe exactly the type T.
  static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    return ReadRecordFields(T::Record(), &out, j, ctx);
  }
  static void Copy(T& dst, const T& src, const HandleRemap& remap) { CopyRecordFields(T::Record(), &dst, &src, remap); }
};

// Object and component references: {"ref": "/Path/To/Object[:Type[#n]]"} or null.
namespace detail {
bool ReadReferenceSyntax(const nlohmann::json& j, std::string& path, FieldContext& ctx);
// The callback receives the target object and, if the reference names one, the component. It
// returns an error text, or an empty string on success.
void DeferReference(FieldContext& ctx, const std::string& path,
                    std::function<std::string(GameObject*, Component*)> apply);
// The object itself if it matches, else its first matching component (in component order).
Object* FirstMatching(GameObject* target, const std::function<bool(Object*)>& match);
}  // namespace detail

template <class T>
struct FieldTraits<Handle<T>> {
  static bool Read(const nlohmann::json& j, Handle<T>& out, FieldContext& ctx) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    std::string path;
    if (!detail::ReadReferenceSyntax(j, path, ctx)) return false;
    // The target may not exist yet while the file is being read, so only the address of the field
    // is kept. The field must therefore stay in place until the callback has run. The true
    // returned below means that the reference is well formed, not that it was resolved.
    Handle<T>* slot = &out;
    detail::DeferReference(ctx, path, [slot](GameObject* target, Component* named) -> std::string {
      T* found = FindInTarget(target, named);
      if (!found) return "the referenced object has no matching component";
      *slot = Handle<T>(found);
      return "";
    });
    return true;
  }
  static void Copy(Handle<T>& dst, const Handle<T>& src, const HandleRemap& remap) {
    // A handle that is empty or whose object is gone copies as empty, without calling remap. The
    // static_cast is unchecked, so remap must return an object of the same type or null.
    T* p = src.Get();
    dst = p ? Handle<T>(static_cast<T*>(remap(p))) : Handle<T>();
  }
  static T* FindInTarget(GameObject* target, Component* named) {
    // A component named in the reference is the only candidate: if it is not a T the result is
    // null, and the object's other components are not tried.
    if (named) return dynamic_cast<T*>(static_cast<Object*>(named));
    Object* o = detail::FirstMatching(target, [](Object* c) { return dynamic_cast<T*>(c) != nullptr; });
    // When nothing matched, o is null and the cast passes the null on.
    return static_cast<T*>(dynamic_cast<T*>(o));
  }
};

// Asset references: {"asset": "textures/seat.png"} or null. T provides its loading through
// Resources::Load<T>. Sprites and other special forms specialise FieldTraits themselves.
std::string ReadAssetPath(const nlohmann::json& j, FieldContext& ctx, bool& isNull);
// The default copy shares the asset: a clone's field points to the same loaded asset as its
// source.
template <AssetType T>
struct FieldTraits<std::shared_ptr<T>> : DefaultCopy<std::shared_ptr<T>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<T>& out, FieldContext& ctx) {
    bool isNull = false;
    std::string path = ReadAssetPath(j, ctx, isNull);
    if (isNull) {
      out.reset();
      return true;
    }
    // Reached only when the value was not null, so an empty path means that no usable reference
    // was read; the field keeps its value.
    if (path.empty()) return false;
    // The field is overwritten before the check, so a failed load leaves it null rather than
    // holding its former asset.
    out = Resources::Load<T>(path);
    if (!out) {
      FieldError(ctx, "asset \"" + path + "\" could not be loaded");
      return false;
    }
    return true;
  }
};

}  // namespace eng
