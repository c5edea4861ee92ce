/*
 * Turns scene and prefab JSON into trees of GameObjects, and copies live trees. SceneBuilder walks
 * a document recursively, creating objects, transforms and components as it goes, while references
 * wait in a list until the objects they may name exist. Errors are collected with their place
 * instead of stopping the walk, and a single one discards everything built. Surviving roots are
 * then attached to a scene or parent, and activation comes last: at once for instances and clones,
 * through a separate ActivateLoaded call for scenes. Parsed prefab documents are shared between
 * loads, and the helpers at the end read and copy field values for the builder.
 */
#include "engine/core/scene_loader.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/runtime.h"

namespace eng {
using nlohmann::json;

// Checks only that the file parses; a missing "root" is found when the prefab is instantiated. The
// path member is not set here, though InstantiateImpl uses it to name the file in errors.
std::shared_ptr<Prefab> Prefab::LoadFromFile(const std::string& fullPath) {
  auto p = std::make_shared<Prefab>();
  std::string error;
  if (!ReadJsonFile(fullPath, p->document, error)) {
    Log::Error("prefab " + fullPath + ": " + error);
    return nullptr;
  }
  return p;
}

// The cache is asked first and wins over the disk. Its keys are lower-cased asset paths, so the
// lookup ignores the case in which a document spells a path. A path missing from the cache falls
// through to the file. Errors are appended, so a caller can gather those of several reads in one
// list.
bool ReadDocument(const std::string& assetPath, json& out, std::vector<std::string>& errors,
                  const DocumentCache* cache) {
  if (cache) {
    auto it = cache->find(Resources::Lower(assetPath));
    if (it != cache->end()) {
      // A deep copy of the parsed document; PrefabDocument avoids it by pointing into the cache.
      out = it->second;
      return true;
    }
  }
  std::string full = Resources::Resolve(assetPath);
  if (full.empty()) {
    errors.push_back(assetPath + ": file not found");
    return false;
  }
  std::string error;
  if (!ReadJsonFile(full, out, error)) {
    errors.push_back(assetPath + ": " + error);
    return false;
  }
  return true;
}

namespace {
// Prefab files parsed on the main thread, kept while the asset index stays the same: a scene
// instancing one prefab many times (or loaded again) parses it once.
struct ParsedPrefabs {
  uint64_t generation = 0;
  // Keyed by resolved file path, so different spellings of one asset path that resolve to the same
  // file share an entry.
  std::map<std::string, std::shared_ptr<const json>> byFile;
};
ParsedPrefabs& Parsed() {
  static ParsedPrefabs p;
  return p;
}

// Returns the document without copying it, or null with the reason in errors. Looks in the
// caller's cache, then among the prefabs parsed before, then on disk.
std::shared_ptr<const json> PrefabDocument(const std::string& assetPath, std::vector<std::string>& errors,
                                           const DocumentCache* cache) {
  if (cache) {
    auto it = cache->find(Resources::Lower(assetPath));
    // Points into the cache without owning anything: the pointer is built on an empty owner, so it
    // tests true but keeps nothing alive. The cache must outlive every use of the result.
    if (it != cache->end()) return std::shared_ptr<const json>(std::shared_ptr<const json>(), &it->second);
  }
  std::string full = Resources::Resolve(assetPath);
  ParsedPrefabs& parsed = Parsed();
  // A changed asset index may resolve the same path to another file or to new contents, so all
  // parsed documents are dropped together. A build still holding one keeps it alive through its
  // shared_ptr.
  if (parsed.generation != Resources::generation()) {
    parsed.byFile.clear();
    parsed.generation = Resources::generation();
  }
  if (!full.empty()) {
    auto it = parsed.byFile.find(full);
    if (it != parsed.byFile.end()) return it->second;
  }
  auto doc = std::make_shared<json>();
  // An unresolved path also comes through here, so that ReadDocument words the "file not found"
  // error. A failed read is not remembered, and the next request tries the file again.
  if (!ReadDocument(assetPath, *doc, errors)) return nullptr;
  parsed.byFile[full] = doc;
  return doc;
}
}  // namespace

// Collects the string value of each "prefab" key at any depth, component fields included, in walk
// order and with duplicates kept. The named files are not opened, so prefabs nested inside them
// need a further call on their own documents.
std::vector<std::string> PrefabPathsOf(const json& doc) {
  std::vector<std::string> out;
  std::function<void(const json&)> walk = [&](const json& j) {
    if (j.is_object()) {
      auto it = j.find("prefab");
      if (it != j.end() && it->is_string()) out.push_back(it->get<std::string>());
      for (auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (auto& v : j) walk(v);
    }
  };
  walk(doc);
  return out;
}

// ---- the builder --------------------------------------------------------------------------

class SceneBuilder : public FieldContext {
 public:
  // Keeps a reference to the result and a bare pointer to the cache, so both must outlive the
  // builder. The cache may be null.
  SceneBuilder(LoadResult& result, const DocumentCache* cache) : result_(result), cache_(cache) {}

  // One per file being read, and one per instance when a prefab is used several times. An absolute
  // reference is looked up among the top objects of its own scope, so "/Gun" in a prefab cannot
  // reach a "Gun" of the scene around it.
  struct Scope {
    std::string file;
    std::string via;  // the prefab instances this file was reached through, outermost last
    std::vector<GameObject*> top;
  };

  // Records the error and lets reading go on, so one load reports as many problems as it can find.
  // The entry points treat a non-empty list as failure.
  void Error(const std::string& message) override { result_.errors.push_back(Where() + ": " + message); }
  // Called while a field is being read. Scope, holder, place and field are captured now, because
  // the builder will have moved on to other objects when the reference is resolved.
  void DeferReference(const std::string& path, RefApply apply) override {
    deferred_.push_back({scope_, holder_, path, std::move(apply), Where(), fieldOwner_, fieldName_});
  }
  std::string CurrentFile() const override { return scope_ ? scope_->file : ""; }

  Scope* NewScope(const std::string& file, const std::string& via = {}) {
    // Scopes are held by pointer and kept until the builder ends: scope_ and the deferred
    // references store their addresses, which must survive growth of this vector.
    scopes_.push_back(std::make_unique<Scope>());
    scopes_.back()->file = file;
    scopes_.back()->via = via;
    return scopes_.back().get();
  }

  // Builds one object entry (plain or prefab instance) under `parent`.
  GameObject* Build(const json& j, Transform* parent, const std::string& parentPath) {
    if (depth_ >= kMaxObjectDepth) {
      // Reported once: the load fails anyway, and every sibling at this depth would repeat it.
      if (!tooDeep_) {
        tooDeep_ = true;
        SetWhere(parentPath, "", "children");
        Error("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      }
      return nullptr;
    }
    ++depth_;
    GameObject* built = BuildAtDepth(j, parent, parentPath);
    --depth_;
    return built;
  }

  // Order matters: the object exists first, then gets its properties, its components and last its
  // children, which need its transform as parent. A bad part is reported and the rest still read.
  // Null comes back only for an entry that is not an object or for a prefab instance that could
  // not be built.
  GameObject* BuildAtDepth(const json& j, Transform* parent, const std::string& parentPath) {
    if (!j.is_object()) {
      SetWhere(parentPath, "", "");
      Error("an object entry must be a JSON object");
      return nullptr;
    }
    if (j.contains("prefab")) return BuildPrefabInstance(j, parent, parentPath);
    std::string name = "GameObject";
    if (j.contains("name")) {
      if (j["name"].is_string()) {
        name = j["name"].get<std::string>();
      } else {
        SetWhere(parentPath + "/?", "", "name");
        Error("name must be a string");
      }
    }
    std::string path = parentPath + "/" + name;
    GameObject* g = NewObject(name, parent);
    SetWhere(path, "", "");
    ReadObjectProperties(j, g, path);
    if (j.contains("components")) {
      if (!j["components"].is_array()) {
        Error("components must be a list");
      } else {
        for (auto& cj : j["components"]) BuildComponent(cj, g, path);
      }
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        SetWhere(path, "", "children");
        Error("children must be a list");
      } else {
        for (auto& ch : j["children"]) Build(ch, g->transform(), path);
      }
    }
    // A misspelt key such as "childs" is an error, and so fails the load, rather than leaving out
    // part of the tree unnoticed.
    static const char* known[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
    for (auto& [k, v] : j.items()) {
      bool ok = false;
      for (auto* kk : known) ok = ok || k == kk;
      if (!ok) {
        SetWhere(path, "", k);
        Error("unknown object key");
      }
    }
    return g;
  }

  // Resolves the references read so far; with a scope, only those of that file.
  void ResolveReferences(const Scope* only = nullptr) {
    std::vector<Deferred> pending;
    // The list is emptied before the loop so that references of other scopes can be put back into
    // it while the old one is walked. With three waiting, two of them from the prefab just
    // finished, two are resolved and the scene's own stays for later.
    pending.swap(deferred_);
    for (auto& d : pending) {
      if (only && d.scope != only) {
        deferred_.push_back(std::move(d));
        continue;
      }
      std::string error;
      GameObject* target = nullptr;
      Component* named = nullptr;
      if (!Resolve(d, target, named, error)) {
        result_.errors.push_back(d.where + ": dangling reference \"" + d.path + "\"" +
                                 (error.empty() ? "" : " (" + error + ")"));
        continue;
      }
      // The path was found, but the field may still refuse the target; apply then returns the
      // reason as text, and empty text means success.
      std::string applyError = d.apply(target, named);
      if (!applyError.empty()) result_.errors.push_back(d.where + ": reference \"" + d.path + "\": " + applyError);
    }
  }

  std::vector<GameObject*> created;
  Scope* scope_ = nullptr;

  static GameObject* CloneImpl(const GameObject* original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation);
  static GameObject* InstantiateImpl(const Prefab& prefab, Transform* parent, const Vector3* position,
                                     const Quaternion* rotation, bool cloneName);

 private:
  // All that is needed to resolve a reference after reading has moved on. A relative path starts
  // at holder, an absolute one at the top objects of scope.
  struct Deferred {
    Scope* scope;
    GameObject* holder;
    std::string path;
    RefApply apply;
    std::string where;
    // The field being read: reading it again (an override) replaces its storage, so the
    // references read before into it must go.
    const Component* fieldOwner;
    std::string fieldName;
  };

  GameObject* NewObject(const std::string& name, Transform* parent) {
    // The runtime owns the object from Adopt on. The constructing mark is set before a parent or a
    // component is added, so both meet an object already marked as under construction.
    auto* g = new GameObject(name);
    Runtime::Get().Adopt(g);
    g->constructing_ = true;
    created.push_back(g);
    if (parent) g->transform_->AttachTo(parent, -1);
    return g;
  }

  // Every key read sets the place; the text is only built for errors and references.
  void SetWhere(const std::string& object, const std::string& component, const std::string& field) {
    whereObject_ = object;
    whereComponent_ = component;
    whereField_ = field;
  }
  // Gives for example "level.json: /Player/Gun:Weapon.damage", with the chain of instances added
  // when the file was reached through a prefab. Paths inside a prefab start again at its root, so
  // without that chain the text would not tell which instance is meant.
  std::string Where() const {
    std::string w = (scope_ ? scope_->file : std::string("?")) + ": " + (whereObject_.empty() ? "/" : whereObject_);
    if (!whereComponent_.empty()) w += ":" + whereComponent_;
    if (!whereField_.empty()) w += "." + whereField_;
    if (scope_ && !scope_->via.empty()) w += " (instance " + scope_->via + ")";
    return w;
  }

  // Touches only the keys present, which lets instances and overrides pass a small object holding
  // just what they replace. A value that cannot be read or is not allowed leaves the old one in
  // place.
  void ReadObjectProperties(const json& j, GameObject* g, const std::string& path) {
    holder_ = g;
    if (j.contains("tag")) {
      SetWhere(path, "", "tag");
      std::string tag;
      if (FieldTraits<std::string>::Read(j["tag"], tag, *this)) {
        if (!Project::IsTagDefined(tag))
          Error("tag \"" + tag + "\" is not defined in project.json");
        else
          g->tag = tag;
      }
    }
    if (j.contains("layer")) {
      SetWhere(path, "", "layer");
      const json& l = j["layer"];
      // Kept as long long until the range check: 4294967296 cut to a 32-bit int would become 0 and
      // pass as a valid layer. A number written as 3.0 is not an integer in JSON terms, becomes -1
      // and is refused.
      long long layer = l.is_string() ? Project::NameToLayer(l.get<std::string>())
                                      : (l.is_number_integer() ? l.get<long long>() : -1);
      if (layer < 0 || layer > 31)
        Error("unknown layer " + l.dump());
      else
        g->layer_ = static_cast<int>(layer);
    }
    if (j.contains("active")) {
      SetWhere(path, "", "active");
      bool a = true;
      // Written straight to the member, so nothing is activated or deactivated here; that waits
      // for ActivateNew, when the whole tree is in place.
      if (FieldTraits<bool>::Read(j["active"], a, *this)) g->activeSelf_ = a;
    }
    if (j.contains("transform")) ReadTransform(j["transform"], g, path);
  }

  // Each value is read into a local and stored only if the read succeeded, so a bad vector leaves
  // the previous one. Keys left out keep their values too, which is how an override of "position"
  // alone preserves rotation and scale.
  void ReadTransform(const json& t, GameObject* g, const std::string& path) {
    SetWhere(path, "Transform", "");
    if (!t.is_object()) {
      Error("transform must be an object");
      return;
    }
    Transform* tr = g->transform();
    for (auto& [k, v] : t.items()) {
      SetWhere(path, "Transform", k);
      if (k == "position") {
        Vector3 p;
        if (FieldTraits<Vector3>::Read(v, p, *this)) tr->localPosition_ = p;
      } else if (k == "rotation") {
        Vector3 e;
        if (FieldTraits<Vector3>::Read(v, e, *this)) tr->localRotation_ = Quaternion::Euler(e);
      } else if (k == "scale") {
        Vector3 s;
        if (FieldTraits<Vector3>::Read(v, s, *this)) tr->localScale_ = s;
      } else {
        Error("unknown transform key");
      }
    }
    // The local values were written directly to the members, past the setters, so the transform
    // has to be told that they changed.
    tr->MarkDirty();
  }

  void BuildComponent(const json& cj, GameObject* g, const std::string& path) {
    holder_ = g;
    SetWhere(path, "", "components");
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Error("a component entry needs a \"type\" name");
      return;
    }
    std::string type = cj["type"].get<std::string>();
    SetWhere(path, type, "");
    const ClassInfo* cls = ClassRegistry::Find(type);
    if (!cls) {
      Error("unknown component type");
      return;
    }
    Component* c = nullptr;
    // An object has its transform from the moment it is constructed, so listing one as a component
    // is refused before AddComponent is tried.
    if (cls == &Transform::StaticClass()) {
      Error("the transform is set by the object's \"transform\" key");
      return;
    }
    c = g->AddComponent(*cls);
    if (!c) {
      Error("cannot add this component");
      return;
    }
    for (auto& [k, v] : cj.items()) {
      if (k == "type") continue;
      if (k == "enabled") {
        SetWhere(path, type, "enabled");
        bool on = true;
        if (FieldTraits<bool>::Read(v, on, *this)) {
          if (auto* b = dynamic_cast<Behaviour*>(c))
            b->SetEnabled(on);
          else
            Error("this component has no enabled flag");
        }
      } else if (k == "fields") {
        if (!v.is_object()) {
          SetWhere(path, type, "fields");
          Error("fields must be an object");
          continue;
        }
        // The JSON library keeps an object's keys sorted, so fields are read in alphabetical order
        // whatever their order in the file. No field's reader can count on another having been
        // read first.
        for (auto& [fname, fv] : v.items()) ReadField(c, fname, fv, path, type);
      } else {
        SetWhere(path, type, k);
        Error("unknown component key");
      }
    }
  }

  // Finds the field by name in the component's class and lets its reader store the value.
  // References met inside the value come back through DeferReference.
  void ReadField(Component* c, const std::string& fname, const json& value, const std::string& path,
                 const std::string& type) {
    SetWhere(path, type, fname);
    const FieldInfo* f = c->GetClass().FindField(fname);
    if (!f) {
      Error("unknown field");
      return;
    }
    // Two overrides of one field in the same list both leave their references waiting, since these
    // are resolved only when the enclosing file is done. Dropping the first one's entries keeps
    // them from being written into storage that the second has replaced.
    if (overriding_)
      std::erase_if(deferred_, [&](const Deferred& d) { return d.fieldOwner == c && d.fieldName == fname; });
    // Set only while the reader runs, so that DeferReference can note which field a reference
    // belongs to.
    fieldOwner_ = c;
    fieldName_ = fname;
    f->read(static_cast<void*>(c), value, *this);
    fieldOwner_ = nullptr;
    fieldName_.clear();
  }

  // Builds the prefab's root under the parent in a scope of its own, then applies the instance's
  // name, its properties and its overrides, in that order; a later step wins over an earlier one.
  GameObject* BuildPrefabInstance(const json& j, Transform* parent, const std::string& parentPath) {
    std::string prefabPath = j["prefab"].is_string() ? j["prefab"].get<std::string>() : "";
    bool named = j.contains("name") && j["name"].is_string();
    if (j.contains("name") && !named) {
      SetWhere(parentPath + "/?", "", "name");
      Error("the prefab instance's name must be a string");
    }
    // Until the root is built, an unnamed instance goes by its file's base name.
    std::string shownName = named ? j["name"].get<std::string>() : Resources::BaseName(prefabPath);
    SetWhere(parentPath + "/" + shownName, "", "prefab");
    if (prefabPath.empty()) {
      Error("prefab must be an asset path");
      return nullptr;
    }
    std::string key = Resources::Lower(prefabPath);
    // Only prefabs still being built are on the stack, so two sibling instances of one prefab are
    // fine, while a prefab that contains itself through another is caught. Comparing lower-cased
    // paths finds the cycle even when the spellings differ in case.
    for (auto& p : prefabStack_)
      if (p == key) {
        Error("prefab cycle through \"" + prefabPath + "\"");
        return nullptr;
      }
    std::vector<std::string> errs;
    // This pointer holds the document for the whole recursive build below, during which the table
    // of parsed prefabs may be cleared.
    std::shared_ptr<const json> docHolder = PrefabDocument(prefabPath, errs, cache_);
    if (!docHolder) {
      for (auto& e : errs) Error(e);
      return nullptr;
    }
    const json& doc = *docHolder;
    if (!doc.is_object() || !doc.contains("root")) {
      Error("prefab file \"" + prefabPath + "\" has no \"root\" object");
      return nullptr;
    }
    Scope* outer = scope_;
    GameObject* outerHolder = holder_;
    // For gun.json used in player.json, itself used in level.json, this reads "player.json:
    // /Player/Gun, level.json: /Player".
    std::string via = (outer ? outer->file : std::string("?")) + ": " + parentPath + "/" + shownName;
    if (outer && !outer->via.empty()) via += ", " + outer->via;
    scope_ = NewScope(prefabPath, via);
    prefabStack_.push_back(key);
    // The instance entry and the prefab's root count one level each, so a chain of prefabs whose
    // roots are instances of the next is bounded too.
    GameObject* root = Build(doc["root"], parent, "");
    prefabStack_.pop_back();
    // Must come before the resolving below: absolute paths of the prefab start from this list,
    // under the name the root still has in the prefab.
    if (root) scope_->top.push_back(root);
    // The prefab's own references are paths of the prefab: resolve them before the instance
    // renames its root or overrides replace the fields holding them.
    ResolveReferences(scope_);
    // Back in the enclosing file before the instance's own keys are read, so that references given
    // in overrides belong to that file.
    scope_ = outer;
    holder_ = outerHolder;
    if (!root) return nullptr;
    std::string path = parentPath + "/" + (named ? shownName : root->name);
    if (named) root->name = shownName;
    SetWhere(path, "", "");
    // Name, tag, layer, active and transform given on the instance replace the prefab's.
    json props = json::object();
    for (auto key2 : {"tag", "layer", "active", "transform"})
      if (j.contains(key2)) props[key2] = j[key2];
    ReadObjectProperties(props, root, path);
    if (j.contains("overrides")) {
      const json& ov = j["overrides"];
      if (!ov.is_array()) {
        SetWhere(path, "", "overrides");
        Error("overrides must be a list");
      } else {
        for (auto& o : ov) ApplyOverride(o, root, path);
      }
    }
    for (auto& [k, v] : j.items()) {
      static const char* known[] = {"prefab", "name", "tag", "layer", "active", "transform", "overrides"};
      bool ok = false;
      for (auto* kk : known) ok = ok || k == kk;
      if (!ok) {
        SetWhere(path, "", k);
        Error("unknown prefab-instance key");
      }
    }
    return root;
  }

  // Changes one property or field of an object inside the built prefab. The path is relative to
  // the prefab's root; left out, or given as ".", it means the root itself. "Turret/Barrel:Gun#1"
  // splits into the object "Turret/Barrel" and the component part "Gun#1".
  void ApplyOverride(const json& o, GameObject* root, const std::string& rootPath) {
    SetWhere(rootPath, "", "overrides");
    if (!o.is_object() || !o.contains("field") || !o["field"].is_string() || !o.contains("value") ||
        (o.contains("path") && !o["path"].is_string())) {
      Error("an override needs \"path\", \"field\" and \"value\"");
      return;
    }
    std::string p = o.contains("path") ? o["path"].get<std::string>() : std::string();
    std::string objPart = p, compPart;
    size_t colon = p.rfind(':');
    if (colon != std::string::npos) {
      objPart = p.substr(0, colon);
      compPart = p.substr(colon + 1);
    }
    Transform* t = (objPart.empty() || objPart == ".") ? root->transform() : root->transform()->Find(objPart);
    std::string field = o["field"].get<std::string>();
    std::string path = rootPath + (objPart.empty() || objPart == "." ? "" : "/" + objPart);
    if (!t) {
      SetWhere(rootPath, "", "overrides");
      Error("override path \"" + p + "\" names no object of the prefab");
      return;
    }
    GameObject* g = t->gameObject();
    // A relative reference in the override's value starts at the overridden object, while an
    // absolute one is looked up in the file that holds the instance.
    holder_ = g;
    if (compPart.empty()) {
      json props = json::object();
      // Wrapped as {"transform": {"position": value}}, so the override goes through the same
      // checks as a transform written in a file.
      if (field == "position" || field == "rotation" || field == "scale") {
        props["transform"] = json::object({{field, o["value"]}});
      } else {
        props[field] = o["value"];
      }
      if (field == "name") {
        if (o["value"].is_string()) g->name = o["value"].get<std::string>();
        return;
      }
      ReadObjectProperties(props, g, path);
      return;
    }
    // Without "#" the first match is taken. For "Gun#1" the index is 1: the first Gun tests 1
    // against 0 and lowers it, the second tests 0 and is chosen. IsA lets a base class name match
    // components of derived classes.
    int index = 0;
    size_t hash = compPart.find('#');
    if (hash != std::string::npos) {
      index = std::atoi(compPart.c_str() + hash + 1);
      compPart = compPart.substr(0, hash);
    }
    const ClassInfo* cls = ClassRegistry::Find(compPart);
    Component* c = nullptr;
    if (cls)
      for (auto& comp : g->components_)
        if (comp->GetClass().IsA(*cls) && index-- == 0) {
          c = comp.get();
          break;
        }
    if (!c) {
      SetWhere(path, compPart, field);
      Error("override names no such component");
      return;
    }
    if (field == "enabled") {
      SetWhere(path, compPart, field);
      bool on = true;
      if (FieldTraits<bool>::Read(o["value"], on, *this))
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(on);
      return;
    }
    overriding_ = true;
    ReadField(c, field, o["value"], path, compPart);
    overriding_ = false;
  }

  // Splits "Wheel#2" into "Wheel" and 2, and a plain "Wheel" into "Wheel" and 0. The number counts
  // from zero among matches, so 2 means the third. A negative one gives false, and as callers
  // count down to zero it matches nothing.
  static bool SplitIndex(std::string_view seg, std::string& name, int& index) {
    size_t hash = seg.find('#');
    name = std::string(seg.substr(0, hash));
    index = 0;
    if (hash != std::string_view::npos) {
      index = std::atoi(std::string(seg.substr(hash + 1)).c_str());
      if (index < 0) return false;
    }
    return true;
  }

  // Follows the path one name at a time to an object, then to a component if one is named. From a
  // holder, "../Door:Hinge" goes up to the parent, down to its child "Door" and picks its Hinge.
  // On failure error may stay empty, which means that no object was found.
  bool Resolve(const Deferred& d, GameObject*& target, Component*& named, std::string& error) {
    std::string objPart = d.path, compPart;
    size_t lastSlash = d.path.rfind('/');
    // The search starts at the last slash, so a colon in the name of an earlier object is not
    // taken for the component separator.
    size_t colon = d.path.find(':', lastSlash == std::string::npos ? 0 : lastSlash);
    if (colon != std::string::npos) {
      objPart = d.path.substr(0, colon);
      compPart = d.path.substr(colon + 1);
    }
    std::vector<std::string_view> segs;
    std::string_view rest = objPart;
    bool absolute = !rest.empty() && rest.front() == '/';
    if (absolute) rest.remove_prefix(1);
    while (!rest.empty()) {
      size_t s = rest.find('/');
      segs.push_back(rest.substr(0, s));
      rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
    }
    GameObject* cur = nullptr;
    size_t i = 0;
    if (absolute) {
      if (segs.empty()) {
        error = "empty path";
        return false;
      }
      std::string name;
      int index;
      SplitIndex(segs[0], name, index);
      // The index is lowered only when the name matches, since && skips the right side otherwise;
      // it therefore counts same-named objects, not all of them.
      for (GameObject* top : d.scope->top)
        if (top->name == name && index-- == 0) {
          cur = top;
          break;
        }
      i = 1;
    } else {
      cur = d.holder;
    }
    for (; cur && i < segs.size(); ++i) {
      if (segs[i] == "." || segs[i].empty()) continue;
      // A step above a root leaves no object and ends the walk, so one top-level object can reach
      // another only by an absolute path.
      if (segs[i] == "..") {
        Transform* p = cur->transform()->parent();
        cur = p ? p->gameObject() : nullptr;
        continue;
      }
      std::string name;
      int index;
      SplitIndex(segs[i], name, index);
      GameObject* next = nullptr;
      for (Transform* ch : cur->transform()->children())
        if (ch->gameObject()->name == name && index-- == 0) {
          next = ch->gameObject();
          break;
        }
      cur = next;
    }
    if (!cur) return false;
    target = cur;
    // With no component part, named stays null and the field gets the object alone.
    if (!compPart.empty()) {
      std::string cname;
      int index;
      SplitIndex(compPart, cname, index);
      const ClassInfo* cls = ClassRegistry::Find(cname);
      if (!cls) {
        error = "unknown component type " + cname;
        return false;
      }
      for (auto& c : cur->components_)
        if (c->GetClass().IsA(*cls) && index-- == 0) {
          named = c.get();
          break;
        }
      if (!named) {
        error = "the object has no " + cname;
        return false;
      }
    }
    return true;
  }

  LoadResult& result_;
  const DocumentCache* cache_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<Deferred> deferred_;
  std::vector<std::string> prefabStack_;
  GameObject* holder_ = nullptr;
  std::string whereObject_, whereComponent_, whereField_;
  int depth_ = 0;  // of the object being built, counted through prefab instances
  bool tooDeep_ = false;
  bool overriding_ = false;  // reading an override, which may replace a field read before
  const Component* fieldOwner_ = nullptr;
  std::string fieldName_;
};

namespace {
void DiscardBuilt(const std::vector<GameObject*>& roots) {
  for (GameObject* r : roots) Runtime::Get().DestroyNow(r);
}
void LogErrors(const std::vector<std::string>& errors, const std::string& what) {
  for (auto& e : errors) Log::Error(e);
  Log::Error(what + " not loaded: " + std::to_string(errors.size()) + " error(s)");
}
}  // namespace

// Builds the scene's objects without activating them: on success they are roots of the scene and
// wait for ActivateLoaded. On failure none remain and result.errors says why.
LoadResult BuildSceneObjects(const std::string& assetPath, const json& doc, Scene* scene, const DocumentCache* cache) {
  LoadResult result;
  SceneBuilder b(result, cache);
  b.scope_ = b.NewScope(assetPath);
  if (!doc.is_object()) {
    result.errors.push_back(assetPath + ": a scene file must be a JSON object");
    return result;
  }
  // Reading goes on after a wrong format so that errors in the objects are reported too; the load
  // still fails at the check below. A format of 1.0 is refused, as it is not an integer.
  if (!doc.contains("format") || !doc["format"].is_number_integer() || doc["format"].get<long long>() != 1)
    result.errors.push_back(assetPath + ": \"format\" must be 1");
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    result.errors.push_back(assetPath + ": \"objects\" must be a list");
    return result;
  }
  for (auto& oj : doc["objects"])
    if (GameObject* g = b.Build(oj, nullptr, "")) {
      b.scope_->top.push_back(g);
      result.roots.push_back(g);
    }
  // By now each prefab has resolved its own references, so those left are the scene file's. All
  // top objects must be listed first, because the first may refer to the last.
  b.ResolveReferences();
  if (!result.errors.empty()) {
    DiscardBuilt(result.roots);
    // These pointers now name destroyed objects and must not reach the caller.
    result.roots.clear();
    return result;
  }
  for (GameObject* r : result.roots) Runtime::Get().AddRoot(r, scene);
  result.ok = true;
  return result;
}

void ActivateLoaded(const std::vector<GameObject*>& roots) { Runtime::Get().ActivateNew(roots); }

// Keeps the root's name as the prefab gives it; the Instantiate functions add "(Clone)".
GameObject* InstantiatePrefab(const Prefab& prefab, Transform* parent, const Vector3* position,
                              const Quaternion* rotation) {
  return SceneBuilder::InstantiateImpl(prefab, parent, position, rotation, false);
}

GameObject* SceneBuilder::InstantiateImpl(const Prefab& prefab, Transform* parent, const Vector3* position,
                                          const Quaternion* rotation, bool cloneName) {
  LoadResult result;
  SceneBuilder b(result, nullptr);
  b.scope_ = b.NewScope(prefab.path);
  GameObject* root = nullptr;
  if (!prefab.document.is_object() || !prefab.document.contains("root")) {
    result.errors.push_back(prefab.path + ": a prefab file needs a \"root\" object");
  } else {
    // Built with no parent and joined to the scene or parent only once it is known to be free of
    // errors, so a failed prefab never shows up in the hierarchy.
    root = b.Build(prefab.document["root"], nullptr, "");
    if (root) b.scope_->top.push_back(root);
    b.ResolveReferences();
  }
  if (!result.errors.empty() || !root) {
    if (root) DiscardBuilt({root});
    // The lines above name the file; this one the prefab, as a scene's summary names the scene.
    LogErrors(result.errors, "prefab \"" + Resources::BaseName(prefab.path) + "\"");
    return nullptr;
  }
  Runtime& rt = Runtime::Get();
  Transform* t = root->transform();
  if (parent) {
    t->AttachTo(parent, -1);
  } else {
    rt.AddRoot(root, rt.activeScene());
  }
  // Applied after attaching, so that the parent is already in place when the transform takes the
  // new position and rotation.
  if (position) t->SetPosition(*position);
  if (rotation) t->SetRotation(*rotation);
  // Named before activation so that Awake and OnEnable already see the copy's name.
  if (cloneName) root->name += "(Clone)";
  rt.ActivateNew({root});
  return root;
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
  if (!prefab) {
    Log::Warning("Instantiate of a missing prefab");
    return nullptr;
  }
  return SceneBuilder::InstantiateImpl(*prefab, parent, nullptr, nullptr, true);
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!prefab) {
    Log::Warning("Instantiate of a missing prefab");
    return nullptr;
  }
  return SceneBuilder::InstantiateImpl(*prefab, parent, &position, &rotation, true);
}

// ---- clone --------------------------------------------------------------------------------

GameObject* CloneObject(const GameObject* original, Transform* parent, const Vector3* position,
                        const Quaternion* rotation) {
  return SceneBuilder::CloneImpl(original, parent, position, rotation);
}

// Copies in two passes: first the tree of objects and components, recording which copy stands for
// which original, then the field values. Only with the record complete can a reference to a part
// copied later be redirected.
GameObject* SceneBuilder::CloneImpl(const GameObject* original, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation) {
  if (!original || original->IsPendingDestroy()) {
    Log::Warning("Instantiate of a destroyed or missing object");
    return nullptr;
  }
  Runtime& rt = Runtime::Get();
  std::map<const Object*, Object*> map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Copies one object and, recursively, its children. Parts already waiting to be destroyed are
  // left out, and a component that cannot be added is skipped.
  std::function<GameObject*(const GameObject*, Transform*)> clone = [&](const GameObject* src, Transform* p) {
    auto* g = new GameObject(src->name);
    rt.Adopt(g);
    g->constructing_ = true;
    g->tag = src->tag;
    g->SetLayer(src->layer());
    g->activeSelf_ = src->activeSelf();
    Transform* st = src->transform();
    Transform* gt = g->transform();
    gt->localPosition_ = st->localPosition();
    gt->localRotation_ = st->localRotation();
    gt->localScale_ = st->localScale();
    gt->localDirty_ = true;
    if (p) gt->AttachTo(p, -1);
    // The transform comes with the new object rather than through AddComponent, so it is recorded
    // by hand along with the object.
    map[src] = g;
    map[st] = gt;
    for (auto& c : src->components()) {
      if (c.get() == st || c->IsPendingDestroy()) continue;
      Component* nc = g->AddComponent(c->GetClass());
      if (!nc) continue;
      if (auto* sb = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour*>(nc)->SetEnabled(sb->enabled());
      map[c.get()] = nc;
      pairs.emplace_back(c.get(), nc);
    }
    for (Transform* ch : st->children())
      if (!ch->gameObject()->IsPendingDestroy()) clone(ch->gameObject(), gt);
    return g;
  };
  // The copy is built apart from the hierarchy, so even when parent lies inside the original's own
  // tree the walk over children does not run into the copy.
  GameObject* root = clone(original, nullptr);
  // References within the copied tree move to the copies; those to objects outside it, and null,
  // stay as they are. A turret's reference to its own barrel leads to the new barrel, but its
  // reference to the player still leads to the same player.
  HandleRemap remap = [&](Object* o) -> Object* {
    auto it = map.find(o);
    return it == map.end() ? o : it->second;
  };
  for (auto& [src, dst] : pairs)
    for (const FieldInfo* f : src->GetClass().AllFields())
      f->copy(static_cast<void*>(dst), static_cast<const void*>(src), remap);
  // Changed on the root alone and before activation, so the copy's callbacks see the final name.
  root->name = original->name + "(Clone)";
  Transform* rt_ = root->transform();
  if (parent) {
    rt_->AttachTo(parent, -1);
  } else {
    rt.AddRoot(root, rt.activeScene());
    // A root has no parent to add to its local values, so the original's world position and
    // rotation are written there. An original at local (1, 0, 0) under an unrotated, unscaled
    // parent at (10, 0, 0) gives a copy at (11, 0, 0). With a parent given, the copied local
    // values are kept instead.
    rt_->localPosition_ = original->transform()->position();
    rt_->localRotation_ = original->transform()->rotation();
    rt_->MarkDirty();
  }
  if (position) rt_->SetPosition(*position);
  if (rotation) rt_->SetRotation(*rotation);
  rt.ActivateNew({root});
  return root;
}

// ---- field helpers ------------------------------------------------------------------------

std::string JsonTypeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a bool";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "a whole number";
    default:
      return "an unsupported value";
  }
}

void FieldError(FieldContext& ctx, const std::string& message) { ctx.Error(message); }

// Fills out with as many floats as the list has; out needs room for maxCount, and elements past
// the list's end are not touched. On failure the elements before the bad one have already been
// written, so the contents should not be used.
bool ReadFloats(const json& j, float* out, int minCount, int maxCount, FieldContext& ctx, const char* what) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
    ctx.Error(std::string("expected ") + what + ", got " + JsonTypeName(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.Error(std::string("expected ") + what + ", element " + std::to_string(i) + " is " + JsonTypeName(j[i]));
      return false;
    }
    double v = j[i].get<double>();
    // Written as a negated <= so that NaN fails as well. A value such as 1e39 fits a double but
    // not a float, whose largest is about 3.4e38, and converting it would be undefined.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
      ctx.Error(std::string("expected ") + what + ", element " + std::to_string(i) + " is beyond the float range");
      return false;
    }
    out[i] = static_cast<float>(v);
  }
  return true;
}

// Fields the JSON leaves out keep the value the record already had. Reading goes on after an
// unknown or bad field, so all of them are reported, and false means at least one failed.
bool ReadRecordFields(const RecordInfo& info, void* record, const json& j, FieldContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a " + info.name + " record, got " + JsonTypeName(j));
    return false;
  }
  bool ok = true;
  for (auto& [k, v] : j.items()) {
    const FieldInfo* f = nullptr;
    for (auto& fi : info.fields)
      if (fi.name == k) f = &fi;
    if (!f) {
      ctx.Error("unknown field \"" + k + "\" of " + info.name);
      ok = false;
      continue;
    }
    // The read stands before && ok so that it runs even after an earlier failure; the other way
    // round, later fields would be skipped.
    ok = f->read(record, v, ctx) && ok;
  }
  return ok;
}

// Hands the remap on to each field, so references held inside records are redirected to the copies
// just like those held directly by a component.
void CopyRecordFields(const RecordInfo& info, void* dst, const void* src, const HandleRemap& remap) {
  for (auto& f : info.fields) f.copy(dst, src, remap);
}

// Both null and a wrong shape return empty text: isNull is true for the first, and the second
// leaves it false and reports an error.
std::string ReadAssetPath(const json& j, FieldContext& ctx, bool& isNull) {
  isNull = j.is_null();
  if (isNull) return "";
  if (j.is_object() && j.contains("asset") && j["asset"].is_string()) return j["asset"].get<std::string>();
  ctx.Error("expected {\"asset\": path} or null, got " + JsonTypeName(j));
  return "";
}

namespace detail {
// Takes only the {"ref": path} form and does not look the path up. Null is refused here as well,
// so a field that allows it must test for it before calling.
bool ReadReferenceSyntax(const json& j, std::string& path, FieldContext& ctx) {
  if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
    path = j["ref"].get<std::string>();
    return true;
  }
  ctx.Error("expected {\"ref\": path} or null, got " + JsonTypeName(j));
  return false;
}
// The apply function runs later, when the context resolves its references, so whatever it
// captures, above all the field's storage, must still be there then.
void DeferReference(FieldContext& ctx, const std::string& path,
                    std::function<std::string(GameObject*, Component*)> apply) {
  ctx.DeferReference(path, std::move(apply));
}
}  // namespace detail

}  // namespace eng
