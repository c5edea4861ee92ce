// Damaged files never crash the program: damaged copies of the real assets (cut off, numbers no
// double or float holds, NaN-like words, nesting 100,000 deep, wrong types) are refused with one
// line naming the file and the field, scenes, prefabs, levels and configuration alike. Values that
// add up to an infinite pose keep their object out of the physics worlds.
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <tuple>

#include "core_test_support.h"
#include "engine/core/application.h"
#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/font.h"
#include "engine/render/material.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(VELTRANO_SOURCE_DIR) + "/assets";

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// ---- damages --------------------------------------------------------------------------------

// The first scalar value (number, string, literal) at or after `from`; keys are skipped.
std::pair<size_t, size_t> FirstValue(const std::string& t, size_t from) {
  for (size_t i = from; i < t.size(); ++i) {
    char c = t[i];
    if (c == '"') {
      size_t j = i + 1;
      while (j < t.size() && t[j] != '"') j += t[j] == '\\' ? 2 : 1;
      size_t k = j + 1;
      while (k < t.size() && std::isspace(static_cast<unsigned char>(t[k]))) ++k;
      if (k < t.size() && t[k] == ':') {
        i = k;
        continue;
      }
      return {i, j + 1};
    }
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) || c == 't' || c == 'f' || c == 'n') {
      size_t j = i;
      while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || std::strchr("+-.", t[j]))) ++j;
      return {i, j};
    }
  }
  return {std::string::npos, std::string::npos};
}

// The key whose value holds position `at`.
std::string KeyBefore(const std::string& t, size_t at) {
  size_t colon = t.rfind(':', at);
  size_t close = t.rfind('"', colon);
  size_t open = t.rfind('"', close - 1);
  return t.substr(open + 1, close - open - 1);
}

struct Damaged {
  std::string text;
  std::string says;  // the line must hold this: the field, or what is wrong when no field fits
};

// Replaces the first value after `anchor` (the file's first value when there is none).
Damaged ReplaceValue(const std::string& t, const std::string& anchor, const std::string& with) {
  size_t from = anchor.empty() ? std::string::npos : t.find(anchor);
  auto [b, e] = FirstValue(t, from == std::string::npos ? 0 : from);
  return {t.substr(0, b) + with + t.substr(e), KeyBefore(t, b)};
}

std::string DeepArrays(int depth) { return std::string(depth, '[') + "0" + std::string(depth, ']'); }

// Object files get a chain of children; other files a value nested as deep.
Damaged NestDeep(const std::string& t, const std::string&) {
  constexpr int kDepth = 100000;
  const std::string key = "\"children\": [";
  size_t at = t.find(key);
  if (at == std::string::npos) {
    auto [b, e] = FirstValue(t, 0);
    return {t.substr(0, b) + DeepArrays(kDepth) + t.substr(e), "nested deeper"};
  }
  std::string chain;
  chain.reserve(kDepth * 32);
  for (int i = 0; i < kDepth; ++i) chain += "{\"name\": \"d\", \"children\": [";
  for (int i = 0; i < kDepth; ++i) chain += "]}";
  size_t after = at + key.size();
  size_t next = t.find_first_not_of(" \n\r\t", after);
  bool emptyList = next != std::string::npos && t[next] == ']';
  return {t.substr(0, after) + chain + (emptyList ? "" : ",") + t.substr(after), "nested deeper"};
}

struct DamageKind {
  const char* name;
  std::function<Damaged(const std::string& text, const std::string& anchor)> make;
};

const DamageKind kDamages[] = {
    {"CutOff",
     [](const std::string& t, const std::string&) {
       return Damaged{t.substr(0, t.size() / 2), "not valid JSON"};
     }},
    {"BeyondDouble", [](const std::string& t, const std::string& a) { return ReplaceValue(t, a, "1e400"); }},
    {"BeyondFloat", [](const std::string& t, const std::string& a) { return ReplaceValue(t, a, "1e39"); }},
    {"NegativeBeyondFloat", [](const std::string& t, const std::string& a) { return ReplaceValue(t, a, "-3.5e38"); }},
    {"NaN", [](const std::string& t, const std::string& a) { return ReplaceValue(t, a, "NaN"); }},
    {"Infinity", [](const std::string& t, const std::string& a) { return ReplaceValue(t, a, "-Infinity"); }},
    {"NestedDeep", NestDeep},
};

// ---- the files ------------------------------------------------------------------------------

class BadFilesTest;

struct RealFile {
  const char* name;
  const char* file;    // under assets/
  const char* anchor;  // the value damages hit the first value after this (a position for objects)
  // A wrong type: `from` is replaced by `to`, and the line must name `field`.
  const char* from;
  const char* to;
  const char* field;
  // Uses the file as the game does; returns whether what it holds was refused (objects only; for
  // settings the default is kept and only the line shows).
  std::function<bool(BadFilesTest&)> use;
};

class BadFilesTest : public coretest::RuntimeTest {
 public:
  static void SetUpTestSuite() {
    copy_ = fs::temp_directory_path() / ("veltrano_bad_assets_" + std::to_string(::getpid()));
    fs::remove_all(copy_);
    fs::copy(kAssets, copy_, fs::copy_options::recursive);
  }
  static void TearDownTestSuite() { fs::remove_all(copy_); }

  void SetUp() override {
    coretest::RuntimeTest::SetUp();
    ASSERT_TRUE(Resources::Init(copy_.string()));
    Project::Load(copy_.string());
    ASSERT_TRUE(SceneManager::LoadBuildList());
  }
  void TearDown() override {
    for (auto& [path, text] : saved_) WriteText(path, text);
    saved_.clear();
    coretest::RuntimeTest::TearDown();
    Project::ResetDefaults();
  }

  // Writes the damaged text over the copy's file (put back in TearDown) and indexes the copy anew.
  void Damage(const std::string& file, const std::string& text) {
    fs::path p = copy_ / file;
    saved_.emplace_back(p, ReadText(p));
    WriteText(p, text);
    ASSERT_TRUE(Resources::Init(copy_.string()));
  }
  std::string Original(const std::string& file) { return ReadText(kAssets + "/" + file); }

  // A runtime made after the damage, so that its modules read the configuration files again.
  void RestartRuntime() {
    Runtime::Destroy();
    Runtime::Create(RuntimeOptions{});
  }
  void Frames(int n) { coretest::RuntimeTest::Frames(n); }
  static std::string CopyDir() { return copy_.string(); }

 private:
  static inline fs::path copy_;
  std::vector<std::pair<fs::path, std::string>> saved_;
};

bool InstantiateRefused(BadFilesTest& t, const char* path) {
  auto prefab = Resources::Load<Prefab>(path);
  GameObject* g = prefab ? Instantiate(prefab) : nullptr;
  t.Frames(3);  // bodies are made at activation and stepped
  return g == nullptr;
}

const RealFile kFiles[] = {
    {"Scene", "scenes/Game_Main.json", "\"position\"", "\"tag\": \"MainCamera\"", "\"tag\": 7", "tag",
     [](BadFilesTest& t) {
       SceneManager::LoadScene("Game_Main");
       t.Frames(2);
       return GameObject::Find("Main Camera") == nullptr;
     }},
    {"Prefab", "prefabs/bikes/Bike.json", "\"position\"", "\"mass\": 80.0", "\"mass\": \"heavy\"", "mass",
     [](BadFilesTest& t) { return InstantiateRefused(t, "prefabs/bikes/Bike"); }},
    {"Level", "levels/w1/W1_Level01.json", "\"position\"", "\"layer\": 10", "\"layer\": true", "layer",
     [](BadFilesTest& t) { return InstantiateRefused(t, "levels/w1/W1_Level01"); }},
    {"Project", "config/project.json", "", "\"gravity2D\": [", "\"gravity2D\": \"down\", \"unused\": [", "gravity2D",
     [](BadFilesTest& t) {
       Project::Load(t.CopyDir());
       return true;
     }},
    {"App", "config/app.json", "", "\"version\": \"0.1.0\"", "\"version\": 1", "version",
     [](BadFilesTest& t) {
       Application::LoadInfo(t.CopyDir());
       return true;
     }},
    {"Bindings", "config/bindings.json", "", "\"stickThreshold\": 0.5", "\"stickThreshold\": \"half\"",
     "stickThreshold",
     [](BadFilesTest& t) {
       t.RestartRuntime();
       t.Frames(1);
       return true;
     }},
    {"InputConfig", "config/input.json", "", "\"mouse\": [0]}", "\"mouse\": \"left\"}", "mouse",
     [](BadFilesTest& t) {
       t.RestartRuntime();
       t.Frames(1);
       return true;
     }},
    {"Material", "materials/track_coin.mat.json", "", "\"color\": [", "\"color\": true, \"unused\": [", "color",
     [](BadFilesTest&) {
       Resources::Load<Material>("materials/track_coin");
       return true;
     }},
    {"FontAliases", "fonts/aliases.json", "", "\"Arial\": \"fonts/DejaVuSans\"", "\"Arial\": 3", "Arial",
     [](BadFilesTest&) {
       Font::ByName("Arial");
       Font::ByName("Arial");  // asked again, as every text does: still one line
       return true;
     }},
    {"BuildList", "scenes/build.json", "", "\"scenes\": [", "\"scenes\": {}, \"unused\": [", "scenes",
     [](BadFilesTest&) { return !SceneManager::LoadBuildList(); }},
};

bool IsObjectFile(const RealFile& f) { return std::string(f.anchor) == "\"position\""; }

std::string BaseName(const std::string& file) { return fs::path(file).filename().string(); }

// Lines at warning or error level naming the file.
std::vector<std::string> LinesNaming(const LogCapture& log, const std::string& file) {
  std::vector<std::string> out;
  for (const LogEntry& e : log.Entries())
    if (e.level != LogLevel::Info && e.message.find(BaseName(file)) != std::string::npos) out.push_back(e.message);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += "\n  " + l;
  return s;
}

using Case = std::tuple<int, int>;  // file, damage (-1: the wrong type)

class DamagedFileTest : public BadFilesTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DamagedFileTest, IsRefusedWithOneLineNamingFileAndField) {
  const RealFile& f = kFiles[std::get<0>(GetParam())];
  int d = std::get<1>(GetParam());
  const std::string original = Original(f.file);
  Damaged damaged;
  if (d < 0) {
    size_t at = original.find(f.from);
    ASSERT_NE(at, std::string::npos) << f.from << " no longer in " << f.file;
    damaged = {original.substr(0, at) + f.to + original.substr(at + std::strlen(f.from)), f.field};
  } else {
    damaged = kDamages[d].make(original, f.anchor);
  }
  ASSERT_NE(damaged.text, original);
  Damage(f.file, damaged.text);

  LogCapture log;
  bool refused = f.use(*this);
  auto lines = LinesNaming(log, f.file);
  ASSERT_EQ(lines.size(), 1u) << Joined(lines);
  EXPECT_NE(lines[0].find(damaged.says), std::string::npos) << lines[0] << "\nshould say " << damaged.says;
  if (IsObjectFile(f) || std::string(f.name) == "BuildList") {
    EXPECT_TRUE(refused);
  }
}

INSTANTIATE_TEST_SUITE_P(RealFiles, DamagedFileTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kFiles))),
                                            ::testing::Range(-1, static_cast<int>(std::size(kDamages)))),
                         [](const auto& info) {
                           int d = std::get<1>(info.param);
                           return std::string(kFiles[std::get<0>(info.param)].name) +
                                  (d < 0 ? std::string("WrongType") : std::string(kDamages[d].name));
                         });

// The undamaged copy loads, so the refusals above come from the damage alone.
TEST_F(BadFilesTest, UndamagedFilesLoad) {
  LogCapture log;
  for (const RealFile& f : kFiles) {
    SCOPED_TRACE(f.name);
    bool refused = f.use(*this);
    if (IsObjectFile(f)) {
      EXPECT_FALSE(refused);
    }
    EXPECT_EQ(LinesNaming(log, f.file).size(), 0u) << Joined(LinesNaming(log, f.file));
  }
}

// ---- documents made in code, past the file reader ------------------------------------------

enum class BadMode { Low, High };

class BadValueHolder : public MonoBehaviour {
  ENG_COMPONENT(BadValueHolder)
 public:
  float speed = 1.5f;
  int count = 7;
  uint8_t small = 9;
  BadMode mode = BadMode::Low;
  Vector3 offset = Vector3(1, 2, 3);
};
ENG_CLASS(BadValueHolder, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(count)
ENG_FIELD(small)
ENG_FIELD(mode)
ENG_FIELD(offset)
ENG_END()

// Moves, never copies: copying a document 100,000 levels deep would itself overflow the stack.
nlohmann::json OneObject(nlohmann::json object) {
  nlohmann::json doc = {{"format", 1}, {"objects", nlohmann::json::array()}};
  doc["objects"].push_back(std::move(object));
  return doc;
}

class CodeDocumentTest : public coretest::RuntimeTest {
 protected:
  LoadResult Build(const nlohmann::json& doc) { return BuildSceneObjects("code.json", doc, rt().activeScene()); }
};

struct FieldCase {
  const char* field;
  nlohmann::json value;
  bool ok;
};

// Values a file reader could never pass reach the fields only from code; the conversion refuses
// them all the same.
TEST_F(CodeDocumentTest, FieldConversionRefusesWhatTheTypeCannotHold) {
  const double kHuge = 1e39;
  const FieldCase cases[] = {
      {"speed", 2.5, true},
      {"speed", 3.4e38, true},
      {"speed", kHuge, false},
      {"speed", -kHuge, false},
      {"speed", std::numeric_limits<double>::infinity(), false},
      {"speed", std::numeric_limits<double>::quiet_NaN(), false},
      {"count", -2147483648LL, true},
      {"count", 2147483647, true},
      {"count", 2147483648LL, false},
      {"count", -2147483649LL, false},
      {"count", 18446744073709551615ULL, false},
      {"count", 12.0, true},
      {"count", 1e30, false},
      {"count", 9.2233720368547758e18, false},
      {"count", 2.5, false},
      {"small", 255, true},
      {"small", 256, false},
      {"small", -1, false},
      {"mode", 1, true},
      {"mode", 4294967297LL, false},
      {"offset", nlohmann::json::array({1, 2, 3}), true},
      {"offset", nlohmann::json::array({1, kHuge, 3}), false},
      {"offset", nlohmann::json::array({1, 2, std::numeric_limits<double>::infinity()}), false},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    LoadResult r = Build(OneObject(
        {{"name", "Holder"}, {"components", {{{"type", "BadValueHolder"}, {"fields", {{c.field, c.value}}}}}}}));
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok) {
      ActivateLoaded(r.roots);
      for (GameObject* g : r.roots) Runtime::Get().DestroyNow(g);
      continue;
    }
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("code.json"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(std::string("BadValueHolder.") + c.field), std::string::npos) << r.errors[0];
  }
}

TEST_F(CodeDocumentTest, TransformValuesBeyondFloatAreRefused) {
  LoadResult r = Build(OneObject({{"name", "Far"}, {"transform", {{"position", {1e39, 0, 0}}}}}));
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("/Far:Transform.position"), std::string::npos) << r.errors[0];
}

// A chain of `depth` objects, each the only child of the one before.
nlohmann::json Chain(int depth) {
  nlohmann::json root = {{"name", "n"}};
  nlohmann::json* cur = &root;
  for (int i = 1; i < depth; ++i) {
    (*cur)["children"] = nlohmann::json::array({{{"name", "n"}}});
    cur = &(*cur)["children"][0];
  }
  return root;
}

int ChainLength(const nlohmann::json& j) {
  int n = 0;
  for (const nlohmann::json* cur = &j; cur; cur = cur->contains("children") ? &(*cur)["children"][0] : nullptr) ++n;
  return n;
}

int ChainDepth(GameObject* g) {
  int n = 0;
  for (Transform* t = g->transform(); t; t = t->childCount() ? t->GetChild(0) : nullptr) ++n;
  return n;
}

TEST_F(CodeDocumentTest, ObjectsNestUpToTheLimit) {
  LoadResult r = Build(OneObject(Chain(kMaxObjectDepth)));
  ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
  ASSERT_EQ(r.roots.size(), 1u);
  EXPECT_EQ(ChainDepth(r.roots[0]), kMaxObjectDepth);
}

TEST_F(CodeDocumentTest, DeeperNestingIsRefusedWithOneError) {
  auto wide = [] {
    // Many siblings past the limit still give one error.
    nlohmann::json root = Chain(kMaxObjectDepth);
    nlohmann::json* last = &root;
    while (last->contains("children")) last = &(*last)["children"][0];
    (*last)["children"] = nlohmann::json::array();
    for (int i = 0; i < 5; ++i) (*last)["children"].push_back({{"name", "sibling"}});
    return root;
  };
  const std::function<nlohmann::json()> makers[] = {[] { return Chain(kMaxObjectDepth + 1); }, wide,
                                                    [] { return Chain(100000); }};
  for (const auto& make : makers) {
    nlohmann::json doc = OneObject(make());
    SCOPED_TRACE(ChainLength(doc["objects"][0]));
    LoadResult r = Build(doc);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("code.json"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(".children"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("nested deeper than " + std::to_string(kMaxObjectDepth)), std::string::npos)
        << r.errors[0];
  }
}

// ---- bodies -----------------------------------------------------------------------------------

// Each transform value is finite, but the parent's and the child's positions add up to infinity.
nlohmann::json InfinitelyFar(const nlohmann::json& components) {
  return OneObject({{"name", "Far"},
                    {"transform", {{"position", {3e38, 0, 0}}}},
                    {"children", nlohmann::json::array({{{"name", "Farther"},
                                                         {"transform", {{"position", {3e38, 0, 0}}}},
                                                         {"components", components}}})}});
}

struct BodyCase {
  const char* name;
  nlohmann::json components;
  std::vector<const char*> refusedBy;  // one error line each
};

TEST_F(CodeDocumentTest, NoBodyOrShapeIsMadeAtAnInfinitePose) {
  const BodyCase cases[] = {
      {"2D body", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}, {"Rigidbody2D", "BoxCollider2D"}},
      {"2D static shape", {{{"type", "CircleCollider2D"}}}, {"CircleCollider2D"}},
      {"3D body", {{{"type", "Rigidbody"}}, {{"type", "BoxCollider"}}}, {"Rigidbody", "BoxCollider"}},
      {"3D static shape", {{{"type", "SphereCollider"}}}, {"SphereCollider"}},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult r = Build(InfinitelyFar(c.components));
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    LogCapture log;
    ActivateLoaded(r.roots);
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "not finite"), static_cast<int>(c.refusedBy.size()));
    for (const char* who : c.refusedBy)
      EXPECT_EQ(log.Count(LogLevel::Error, std::string("/Far/Farther:") + who + ": the object"), 1) << who;
    for (GameObject* g : r.roots) Runtime::Get().DestroyNow(g);
  }
}

}  // namespace
