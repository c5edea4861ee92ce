#pragma once
// Every JSON file the engine reads (scenes, prefabs, levels, materials, meshes, configuration,
// input timelines) goes through here, so a damaged file is refused the same way everywhere: a
// file cut off, nested too deep or holding a number no float can hold gives one reason naming the
// place in the file, and no partial document. See docs/engine.md, "Damaged files".
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Lists and objects nested deeper than this make a file unreadable. The deepest real file (a bike
// prefab) nests 19 levels; the limit keeps every recursive walk of a document far from the stack's
// end.
inline constexpr int kMaxJsonDepth = 256;

// Parses `text` into `out`. On failure returns false, leaves `out` null and sets `error` to one
// line saying what is wrong and, below the top level, the JSON pointer of the place, e.g.
//   "number 1e39 at /objects/3/transform/position/0 is beyond the float range",
//   "not valid JSON at /objects/2/name: parse error at line 9, column 4: ...".
// Numbers beyond the float range (±3.4e38) are refused even where a reader wants a double.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

// Reads and parses a file; `error` also says when it cannot be read.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace eng
