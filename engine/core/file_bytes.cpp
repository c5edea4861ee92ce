#include "engine/core/file_bytes.h"

#include <filesystem>
#include <fstream>

namespace eng {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A folder or a device holds no file bytes (a stream over a folder throws on its first read).
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));  // one that shrank meanwhile: what was there
  return bytes;
}

}  // namespace eng
