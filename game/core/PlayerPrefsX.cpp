#include "game/core/PlayerPrefsX.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/base64.h"
#include "engine/core/bytes.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"

bool PlayerPrefsX::SetIntArray(const std::string& key, const std::vector<int>& intArray) {
  std::vector<uint8_t> bytes(1 + 4 * intArray.size());
  bytes[0] = static_cast<uint8_t>(ArrayType::Int32);
  for (size_t i = 0; i < intArray.size(); ++i) eng::PutInt32LE(&bytes[1 + 4 * i], intArray[i]);
  return eng::Prefs::SetString(key, eng::Base64Encode(bytes));
}

std::vector<int> PlayerPrefsX::GetIntArray(const std::string& key) {
  if (!eng::Prefs::HasKey(key)) return {};
  // An entry of another kind reads as "", which decodes to no bytes and so counts as damaged.
  std::optional<std::vector<uint8_t>> bytes = eng::Base64Decode(eng::Prefs::GetString(key));
  // Signed on purpose: no bytes at all must fail the test, not wrap to a huge element count.
  const std::ptrdiff_t length = bytes ? static_cast<std::ptrdiff_t>(bytes->size()) : 0;
  if (!bytes || (length - 1) % 4 != 0) {
    eng::Log::Error("Corrupt preference file for " + key);
    return {};
  }
  if ((*bytes)[0] != static_cast<uint8_t>(ArrayType::Int32)) {
    eng::Log::Error(key + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<int> values(static_cast<size_t>((length - 1) / 4));
  for (size_t i = 0; i < values.size(); ++i) values[i] = eng::GetInt32LE(&(*bytes)[1 + 4 * i]);
  return values;
}

std::vector<int> PlayerPrefsX::GetIntArray(const std::string& key, int defaultValue, int defaultSize) {
  if (eng::Prefs::HasKey(key)) return GetIntArray(key);
  if (defaultSize < 0) {
    eng::Log::Warning("PlayerPrefsX: negative default size for " + key + "; using an empty array");
    return {};
  }
  return std::vector<int>(static_cast<size_t>(defaultSize), defaultValue);
}
