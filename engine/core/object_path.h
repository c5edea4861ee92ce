#pragma once
#include <string>

namespace eng {
class Object;
// "Scene/Root/Child:Component" style path of an object for log lines; "<null>" for nullptr.
std::string ObjectPathForLog(const Object* object);
}  // namespace eng
