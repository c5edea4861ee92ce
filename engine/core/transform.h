#pragma once
// Transform: local pose, parent and children, and the world pose derived from them.
// Angles are degrees; Euler angles rotate about z, then x, then y.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace eng {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
 public:
  const ClassInfo& GetClass() const override;
  static const ClassInfo& StaticClass();

  // Local pose (relative to the parent).
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  // Whether the world position, rotation and scale are all finite. Finite local values can still
  // add up to an infinite world pose; physics checks this before making a body.
  bool HasFinitePose() const;
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  const Matrix4x4& localToWorldMatrix() const {
    if (worldDirty_) UpdateWorld();
    return world_;
  }
  Matrix4x4 worldToLocalMatrix() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // Child by name, or a '/'-separated path of names; inactive children included.
  Transform* Find(std::string_view nameOrPath) const;

  // Operations.
  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  // Grows between two reads whenever this transform's world pose may have changed in between
  // (its own or an ancestor's change), and is never shared with another transform. Physics compares it with the stamp
  // it saw last to detect teleports; renderers keep their world boxes while it stays.
  uint64_t changeStamp() const {
    Watch();
    return changeStamp_;
  }
  // Whether the change stamp differs from one read from it earlier. Cheaper than comparing with
  // changeStamp() in a loop: a stamp once read keeps its transform looked at until it changes, so
  // the comparison needs no Watch. Read the new stamp with changeStamp() before keeping it.
  bool changedSince(uint64_t stamp) const { return changeStamp_ != stamp; }
  // The change stamp of the last change made by code (its own or an ancestor's): poses that a
  // physics layer writes silently move descendants without growing it. At most changeStamp().
  // (Reading it needs no Watch: only changes by code move it, and those reach every descendant.)
  uint64_t codeStamp() const { return codeStamp_; }
  // The newest stamp handed out to any transform: it grows with every change anywhere (and with
  // every new transform), so a layer that saw it unchanged since its last look knows that no
  // transform's stamp has changed in between.
  static uint64_t LastIssuedStamp();
  // Engine use: sets the world pose without it counting as a change made by code.
  void SetWorldPoseSilently(const Vector3& p, const Quaternion& q);
  // Set on every change; cleared by whoever watches it.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) {
    if (!changed) Watch();
    hasChanged_ = changed;
  }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class SceneBuilder;
  // byCode false: a silent pose write, which leaves codeStamp alone.
  void MarkDirty(bool byCode = true);
  template <bool kByCode>
  void MarkTree(uint64_t stamp);  // MarkDirty's walk over the descendants
  void AttachTo(Transform* parent, int index);
  void Detach();
  // Whether anything looked at this transform (its change stamp, its world matrix, a clear of
  // hasChanged) since it was last marked. A silent mark skips the subtree of a child nobody
  // looked at: that child and all below it are still marked from before (dirty, with stamps no
  // reader has seen), so marking them again would change nothing anyone can see. Looking sets
  // the flag up the ancestor chain, so a set flag means every ancestor's is set too.
  void Watch() const {
    if (!watched_) WatchChain();
  }
  void WatchChain() const;

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The matrix of the local pose, kept while only ancestors move (as physics pose writes do).
  // Every write of the local pose goes through MarkDirty on this transform, which drops it.
  mutable Matrix4x4 local_ = Matrix4x4::identity();
  mutable bool localDirty_ = true;
  mutable Matrix4x4 world_ = Matrix4x4::identity();
  mutable Quaternion worldRotation_{};
  mutable bool worldDirty_ = true;
  mutable bool rotationDirty_ = true;  // worldRotation_ is older than world_
  void UpdateWorld() const;            // works out world_ (and local_ when dirty) once worldDirty_ is set
  const Quaternion& WorldRotation() const;
  mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity();
  mutable Quaternion inverseRotation_{};
  mutable bool inverseValid_ = false;
  const Matrix4x4& CachedWorldToLocal() const;
  // Stamps come from one process-wide count, so no two transforms ever show the same stamp.
  static uint64_t NewStamp();
  uint64_t changeStamp_ = NewStamp();
  uint64_t codeStamp_ = changeStamp_;
  bool hasChanged_ = false;
  mutable bool watched_ = false;  // a new transform is dirty and unseen, as after a mark
};

}  // namespace eng
