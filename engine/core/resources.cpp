#include "engine/core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;
namespace {
struct Index {
  std::string root;
  std::map<std::string, std::string> files;  // lower-case relative path -> full path
};
Index& I() {
  static Index i;
  return i;
}
}  // namespace

std::string Resources::Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  std::replace(out.begin(), out.end(), '\\', '/');
  while (!out.empty() && out.front() == '/') out.erase(out.begin());
  return out;
}

std::string Resources::BaseName(std::string_view path) {
  std::string p(path);
  size_t slash = p.find_last_of('/');
  if (slash != std::string::npos) p = p.substr(slash + 1);
  size_t dot = p.find_last_of('.');
  if (dot != std::string::npos && dot > 0) p = p.substr(0, dot);
  return p;
}

std::string Resources::RelativeOf(const std::string& full) {
  const std::string& root = I().root;
  if (full.size() > root.size() && full.compare(0, root.size(), root) == 0) return full.substr(root.size() + 1);
  return full;
}

bool Resources::Init(const std::string& assetsDir) {
  Index& idx = I();
  idx.files.clear();
  ClearCache();  // assets of the previous index are not to be served again
  std::error_code ec;
  idx.root = fs::weakly_canonical(assetsDir, ec).string();
  if (ec || !fs::is_directory(idx.root)) {
    Log::Error("assets folder not found: " + assetsDir);
    return false;
  }
  bool ok = true;
  for (auto it = fs::recursive_directory_iterator(idx.root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string full = it->path().string();
    std::string key = Lower(RelativeOf(full));
    auto [pos, inserted] = idx.files.emplace(key, full);
    if (!inserted) {
      Log::Error("two asset files differ only in case: " + pos->second + " and " + full);
      ok = false;
    }
  }
  return ok;
}

const std::string& Resources::assetsDir() { return I().root; }

std::string Resources::Resolve(std::string_view rel) {
  auto& files = I().files;
  auto it = files.find(Lower(rel));
  return it == files.end() ? std::string() : it->second;
}

std::string Resources::Resolve(std::string_view rel, const std::vector<std::string>& exts, const std::string& folder) {
  std::vector<std::string> bases{std::string(rel)};
  if (!folder.empty()) bases.push_back(folder + "/" + std::string(rel));
  for (auto& b : bases) {
    if (auto r = Resolve(b); !r.empty()) return r;
    for (auto& e : exts)
      if (auto r = Resolve(b + e); !r.empty()) return r;
  }
  return "";
}

std::optional<std::string> Resources::ReadText(std::string_view rel) {
  std::string full = Resolve(rel);
  if (full.empty()) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Resources::List(std::string_view folder) {
  std::string prefix = Lower(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> out;
  for (auto& [key, full] : I().files)
    if (key.compare(0, prefix.size(), prefix) == 0) out.push_back(RelativeOf(full));
  return out;
}

std::map<std::string, std::shared_ptr<void>>& Resources::Cache() {
  static std::map<std::string, std::shared_ptr<void>> cache;
  return cache;
}

namespace {
uint64_t g_generation = 1;
}

void Resources::ClearCache() {
  Cache().clear();
  ++g_generation;
}

uint64_t Resources::generation() { return g_generation; }

}  // namespace eng
