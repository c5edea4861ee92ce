#pragma once
// Compound preference values packed into one string entry: Base64 of a type byte followed by the
// elements, each four bytes least significant first. Only integer arrays are written or accepted.
#include <string>
#include <vector>

class PlayerPrefsX {
 public:
  // Byte 0 of a stored array; the numbers are part of the saved data and never change.
  enum class ArrayType {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7
  };

  // True when stored, false when the preference store refused the value.
  static bool SetIntArray(const std::string& key, const std::vector<int>& intArray);
  // The stored array; empty when the key is absent, and empty with an error line when the stored
  // value is damaged or holds another array type (the stored value is left as it is).
  static std::vector<int> GetIntArray(const std::string& key);
  // As above when the key exists; otherwise defaultSize copies of defaultValue, storing nothing.
  static std::vector<int> GetIntArray(const std::string& key, int defaultValue, int defaultSize);
};
