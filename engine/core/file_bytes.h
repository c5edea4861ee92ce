#pragma once
// A whole file's bytes in one read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The bytes of the file at `path`, read at its size in one call (asset files are read this way:
// byte by byte, a font or an image costs a millisecond or more). Nullopt for a folder or anything
// else that is not a regular file, and for a file that cannot be opened.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

}  // namespace eng
