#include "engine/sdk/data_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk::detail {

std::string DataPath(const std::string& name) {
  if (!Runtime::Exists()) return "";
  const std::string& dir = Runtime::Get().options().dataDir;
  return dir.empty() ? "" : dir + "/" + name;
}

nlohmann::json ReadObjectFile(const std::string& path) {
  std::error_code ec;
  // The error code overload does not throw; a path that cannot be examined is treated like a
  // missing file.
  if (path.empty() || !std::filesystem::exists(path, ec)) return nlohmann::json::object();
  nlohmann::json doc;
  std::string error;
  // Valid JSON of another kind, such as [1, 2], counts as damaged too, because callers look up
  // keys in the result.
  if (ReadJsonFile(path, doc, error) && doc.is_object()) return doc;
  const std::string aside = path + ".damaged";
  // Moving the file away keeps the next WriteObjectFile from replacing its contents with the fresh
  // document.
  std::filesystem::rename(path, aside, ec);
  Log::Warning(
      std::filesystem::path(path).filename().string() + ": " +
      (error.empty() ? std::string("not a JSON object") : error) + "; starting empty" +
      (ec ? std::string(" (could not move it aside: ") + ec.message() + ")" : ", the old file kept as " + aside));
  return nlohmann::json::object();
}

bool WriteObjectFile(const std::string& path, const nlohmann::json& doc) {
  if (path.empty()) return false;
  std::error_code ec;
  // The error is not checked here, because a folder that could not be made shows up when the file
  // fails to open.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << "\n";
    if (!out) {
      Log::Warning("cannot write " + tmp);
      return false;
    }
  }
  // The temporary file sits beside its target, so the rename stays within one file system and the
  // old document remains in place until the new one takes over.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Warning("cannot replace " + path + ": " + ec.message());
    return false;
  }
  return true;
}

bool AppendLine(const std::string& path, const std::string& line) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << line << "\n";
  if (!out) {
    Log::Warning("cannot append to " + path);
    return false;
  }
  return true;
}

double WallNow() {
  // A clock set on the module wins over the system clock, so the times recorded with events can be
  // controlled.
  if (SdkModule* m = SdkModule::Current(); m && m->wallClock) return *m->wallClock;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace eng::sdk::detail
