#pragma once
// Scene and prefab files (JSON) into objects, and deep copies of live objects.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/quaternion.h"
#include "engine/core/resources.h"
#include "engine/core/vector.h"

namespace eng {

class GameObject;
class Scene;
class Transform;

// A prefab file: one root object. Instantiate builds a fresh copy from it each time.
class Prefab : public Asset {
 public:
  static std::vector<std::string> Extensions() { return {".json"}; }
  static std::string Folder() { return "prefabs"; }
  static std::shared_ptr<Prefab> LoadFromFile(const std::string& fullPath);
  nlohmann::json document;
};

// Objects nested deeper than this make the scene or prefab refused. Children count one level
// each, a prefab instance two (the instance entry and the prefab's root). Real files reach 11.
inline constexpr int kMaxObjectDepth = 64;

// Parsed files by asset path, so that a background load can read them on a worker first.
using DocumentCache = std::map<std::string, nlohmann::json>;

struct LoadResult {
  bool ok = false;
  std::vector<std::string> errors;  // each names file, object path, component and field
  std::vector<GameObject*> roots;
};

// Builds the objects of a scene file into `scene`, inactive and unattached until `Activate`.
// On errors nothing is left behind.
LoadResult BuildSceneObjects(const std::string& assetPath, const nlohmann::json& doc, Scene* scene,
                             const DocumentCache* cache = nullptr);
// Parses a file; a syntax error is reported in `errors`.
bool ReadDocument(const std::string& assetPath, nlohmann::json& out, std::vector<std::string>& errors,
                  const DocumentCache* cache = nullptr);
// Asset paths of every prefab a document refers to (directly).
std::vector<std::string> PrefabPathsOf(const nlohmann::json& doc);
// Makes built objects active (one activation batch for all of them).
void ActivateLoaded(const std::vector<GameObject*>& roots);

// Instantiates a prefab; null (with the errors logged) when the file has errors.
GameObject* InstantiatePrefab(const Prefab& prefab, Transform* parent = nullptr, const Vector3* position = nullptr,
                              const Quaternion* rotation = nullptr);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Deep copy of a live object (Instantiate of a GameObject).
GameObject* CloneObject(const GameObject* original, Transform* parent, const Vector3* position,
                        const Quaternion* rotation);

}  // namespace eng
