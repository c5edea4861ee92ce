#pragma once
// Assets by path under assets/. Lookup ignores case; one path gives one shared asset.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"

namespace eng {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;  // file base name
  std::string path;  // path under assets/, as found
};

// An asset type T provides:
//   static std::vector<std::string> Extensions();     // e.g. {".png"}
//   static std::string Folder();                       // e.g. "textures"
//   static std::shared_ptr<T> LoadFromFile(const std::string& fullPath);
template <class T>
concept AssetType = requires(const std::string& p) {
  T::Extensions();
  T::Folder();
  T::LoadFromFile(p);
};

class Resources {
 public:
  // Indexes every file under the assets folder. Two files whose paths differ only in case are an
  // error (returns false and logs both).
  static bool Init(const std::string& assetsDir);
  static const std::string& assetsDir();
  // Full path of an asset path (case-insensitive, '/' separated, under assets/), or "".
  static std::string Resolve(std::string_view relativePath);
  // Tries the path as given, then each extension, then the same under `folder`.
  static std::string Resolve(std::string_view relativePath, const std::vector<std::string>& extensions,
                             const std::string& folder);
  static std::optional<std::string> ReadText(std::string_view relativePath);
  // Paths under `folder` (relative to assets/), sorted.
  static std::vector<std::string> List(std::string_view folder);

  template <AssetType T>
  static std::shared_ptr<T> Load(std::string_view path) {
    auto& cache = Cache();
    // A spelling seen before skips resolving; the asset itself is keyed by the file found, so
    // every spelling of a path shares the one asset.
    std::string spelling = std::string(typeid(T).name()) + "|?" + Lower(path);
    if (auto it = cache.find(spelling); it != cache.end()) return std::static_pointer_cast<T>(it->second);
    std::string full = Resolve(path, T::Extensions(), T::Folder());
    if (full.empty()) {
      Log::Warning("resource not found: " + std::string(path));
      return nullptr;
    }
    std::string key = std::string(typeid(T).name()) + "|" + full;
    std::shared_ptr<T> asset;
    if (auto it = cache.find(key); it != cache.end()) {
      asset = std::static_pointer_cast<T>(it->second);
    } else {
      // Read in the background already (Prefetch), or being read there now: that reading's result.
      std::shared_ptr<void> read;
      if (TakePrefetched(key, read))
        asset = std::static_pointer_cast<T>(read);
      else
        asset = T::LoadFromFile(full);
      if (!asset) return nullptr;
      asset->path = RelativeOf(full);
      if (asset->name.empty()) asset->name = BaseName(full);
      cache[key] = asset;
    }
    cache[spelling] = asset;
    return asset;
  }
  // Starts reading the asset of `path` on a background thread, for a type whose LoadFromFile
  // reads and decodes a file without touching the engine (textures, sounds, fonts). The first
  // Load of it then takes that reading's result (waiting for it if it is under way, reading
  // itself if it has not begun), so it gives what a Load alone would, once; a failed reading logs
  // as it would. False when there is nothing to start (no such file, loaded or started already).
  template <AssetType T>
  static bool Prefetch(std::string_view path) {
    std::string full = Resolve(path, T::Extensions(), T::Folder());
    if (full.empty()) return false;
    std::string key = std::string(typeid(T).name()) + "|" + full;
    if (Cache().count(key)) return false;
    return StartPrefetch(key, [full]() -> std::shared_ptr<void> { return T::LoadFromFile(full); });
  }
  // Prefetch by a path's extension, for the types registered with AddPrefetcher (a scene's
  // textures, sounds and fonts, whatever field names them). False when no type reads it.
  static bool PrefetchByExtension(std::string_view path);
  static bool AddPrefetcher(std::vector<std::string> extensions, std::function<bool(std::string_view)> prefetch);
  // Drops readings no Load has taken yet (asset cache resets do, too).
  static void DropPrefetches();
  // Readings started and not yet taken by a Load.
  static size_t PendingPrefetches();

  static void ClearCache();
  // Grows whenever the index or the asset cache is reset; caches of parsed files compare it.
  static uint64_t generation();

  static std::string Lower(std::string_view s);
  static std::string BaseName(std::string_view path);  // no folder, no extension
  static std::string RelativeOf(const std::string& fullPath);

 private:
  static std::map<std::string, std::shared_ptr<void>>& Cache();
  static bool StartPrefetch(const std::string& key, std::function<std::shared_ptr<void>()> read);
  static bool TakePrefetched(const std::string& key, std::shared_ptr<void>& out);
};

}  // namespace eng
