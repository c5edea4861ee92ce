#pragma once
// Scenes: named groups of root objects. The persistent scene holds DontDestroyOnLoad roots.
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  std::string name;
  std::string path;  // under assets/
  int buildIndex = -1;
  bool isLoaded = false;
  std::vector<GameObject*> roots;  // in sibling order

  int rootCount() const { return static_cast<int>(roots.size()); }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots; }
};

// What GetActiveScene returns: a value that stays valid after the scene is gone.
struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return buildIndex >= 0 || !name.empty(); }
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

}  // namespace eng
