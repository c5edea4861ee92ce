#pragma once
// An asset reference that is read on first use. In a scene or prefab file it is written like any
// asset field ({"asset": path} or null); the load checks that the file exists, so a path naming
// nothing is a load error as for an ordinary asset field, but the file is read and parsed only
// when Get() is first called, through Resources::Load (one shared asset per path). A file that
// then fails to read gives null, logged once by Resources. Use it for lists of large assets of
// which a scene needs one or two (level templates), so that loading the scene does not parse them
// all.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/field_traits.h"
#include "engine/core/resources.h"

namespace eng {

template <AssetType T>
class LazyAsset {
 public:
  LazyAsset() = default;
  explicit LazyAsset(std::string path) : path_(std::move(path)) {}

  // The asset path as written; "" for a null reference.
  const std::string& path() const { return path_; }
  // True when an asset is named (whether or not it loads).
  explicit operator bool() const { return !path_.empty(); }
  // True once Get() has been called (successfully or not).
  bool tried() const { return tried_; }
  // The asset, read on the first call; null for a null reference or a file that does not load.
  std::shared_ptr<T> Get() const {
    if (!tried_ && !path_.empty()) {
      tried_ = true;
      asset_ = Resources::Load<T>(path_);
    }
    return asset_;
  }

 private:
  std::string path_;
  mutable std::shared_ptr<T> asset_;
  mutable bool tried_ = false;
};

template <AssetType T>
struct FieldTraits<LazyAsset<T>> : DefaultCopy<LazyAsset<T>> {
  static bool Read(const nlohmann::json& j, LazyAsset<T>& out, FieldContext& ctx) {
    bool isNull = false;
    std::string path = ReadAssetPath(j, ctx, isNull);
    if (isNull) {
      out = LazyAsset<T>();
      return true;
    }
    if (path.empty()) return false;
    if (Resources::Resolve(path, T::Extensions(), T::Folder()).empty()) {
      FieldError(ctx, "asset \"" + path + "\" not found");
      return false;
    }
    out = LazyAsset<T>(path);
    return true;
  }
};

}  // namespace eng
