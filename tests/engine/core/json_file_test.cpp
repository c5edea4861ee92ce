// The one JSON reader of the engine: what it refuses, and how the refusal names the place.
#include "engine/core/json_file.h"

#include <gtest/gtest.h>

#include <string>

using eng::kMaxJsonDepth;
using eng::ParseJson;

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct RefusedCase {
  const char* name;
  std::string text;
  std::string error;  // the whole line, or its start when `prefixOnly`
  bool prefixOnly = false;
};

TEST(JsonFile, RefusesWithTheValuesPointer) {
  const RefusedCase cases[] = {
      {"BeyondFloat", R"({"objects": [{"transform": {"position": [1, 1e39, 0]}}]})",
       "number 1e39 at /objects/0/transform/position/1 is beyond the float range"},
      {"NegativeBeyondFloat", R"({"a": -3.5e38})", "number -3.5e38 at /a is beyond the float range"},
      {"BeyondDouble", R"({"list": [0, 0, 1e400]})", "number 1e400 at /list/2 is beyond the float range"},
      {"AtTheTop", "1e39", "number 1e39 is beyond the float range"},
      {"KeyEscapes", R"({"a/b": {"c~d": 1e39}})", "number 1e39 at /a~1b/c~0d is beyond the float range"},
      {"AfterANestedList", R"({"a": [[1], [2], 1e39]})", "number 1e39 at /a/2 is beyond the float range"},
      {"NaN", R"({"x": NaN})", "not valid JSON at /x: parse error at line 1, column 7", true},
      {"Infinity", R"({"x": [-Infinity]})", "not valid JSON at /x/0: parse error at line 1, column 9", true},
      {"CutOff", R"({"a": {"b": [1, 2)", "not valid JSON at /a/b/2: parse error", true},
      {"Trailing", R"({"a": 1} x)", "not valid JSON: parse error at line 1, column 10", true},
      {"Empty", "", "not valid JSON: parse error", true},
      {"TooDeep", Nested(kMaxJsonDepth + 1),
       "lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) +
           " levels at /0/0/0/0/0/0/0/0/0/0/0/0/..."},
      {"FarTooDeep", "{\"a\": " + Nested(100000) + "}",
       "lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) +
           " levels at /a/0/0/0/0/0/0/0/0/0/0/0/..."},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json out = {{"left", "over"}};
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, out, error));
    EXPECT_TRUE(out.is_null()) << "no partial document";
    if (c.prefixOnly)
      EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    else
      EXPECT_EQ(error, c.error);
  }
}

TEST(JsonFile, ReadsWhatFitsTheLimits) {
  const std::string texts[] = {
      Nested(kMaxJsonDepth),
      R"({"max": 3.4028234e38, "min": -3.4028234e38, "tiny": 1e-400, "big whole": 18446744073709551615})",
      R"({"wider than any integer": 123456789012345678901234567890})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 60));
    nlohmann::json out;
    std::string error;
    EXPECT_TRUE(ParseJson(text, out, error)) << error;
    EXPECT_EQ(out, nlohmann::json::parse(text));
  }
}

TEST(JsonFile, AFileThatCannotBeRead) {
  nlohmann::json out;
  std::string error;
  EXPECT_FALSE(eng::ReadJsonFile("/nonexistent/veltrano/file.json", out, error));
  EXPECT_EQ(error, "cannot be read");
}

}  // namespace
