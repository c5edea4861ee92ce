// --config-host takes only an http or https address with a valid host and an optional port and
// path; anything else is a clear error and exit code 2.
#include "engine/app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"

namespace {
using namespace eng;

// Runs the option parser and the whole program on good and bad command lines, driven by tables of
// values. ParseOptions hands back an optional and fills an error string. Accepted rows look inside
// the optional, refused rows look for the expected words in the error. RunApp is then called with
// refused values to show that the same refusal becomes the process's exit code.
TEST(OptionsTest, ConfigHostTable) {
  struct Row {
    std::string value;
    bool accepted;
    std::string reason;  // part of the error line
  };
  const Row rows[] = {
      {"http://127.0.0.1:8080", true, ""},
      {"https://config.example.com", true, ""},
      {"HTTPS://Config.Example.com/ads/", true, ""},
      {"http://localhost:1/a/b-c_d.e~f/%41", true, ""},
      {"http://[::1]:8080/x", true, ""},
      {"http://a-b.example:65535", true, ""},
      {"ftp://x y", false, "not an http or https URL"},
      {"ftp://example.com", false, "not an http or https URL"},
      {"example.com", false, "not an http or https URL"},
      {"http://", false, "no host"},
      {"http://x y", false, "contains a space"},
      {std::string("http://exa\tmple.com"), false, "contains a control character"},
      {"http://ex\xc3\xa4mple.com", false, "outside ASCII"},
      {"http://-bad.example", false, "bad host name"},
      {"http://bad_host.example", false, "bad host name"},
      {"http://a..b", false, "bad host name"},
      {"http://" + std::string(64, 'a') + ".example", false, "bad host name"},
      {"http://999.1.1.1", false, "bad IPv4 address"},
      {"http://1.2.3", false, "bad IPv4 address"},
      {"http://[::zz]", false, "bad IPv6 address"},
      {"http://example.com:", false, "bad port"},
      {"http://example.com:0", false, "port out of range"},
      {"http://example.com:65536", false, "port out of range"},
      {"http://example.com:80a", false, "bad port"},
      {"http://user:pw@example.com", false, "user name"},
      {"http://example.com/a?b=1", false, "no query or fragment"},
      {"http://example.com/#top", false, "no query or fragment"},
      {"http://example.com/%zz", false, "bad %-escape"},
      {"http://example.com/a\"b", false, "bad character in the path"},
      {"http://example.com/" + std::string(2048, 'a'), false, "longer than 2048 characters"},
      {"", false, "non-empty"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    std::string error;
    auto parsed = ParseOptions({"--config-host", r.value}, error);
    // This must be an ASSERT: the accepted branch dereferences parsed, which would be undefined on
    // an empty optional. It also ends the test at the first wrong row.
    ASSERT_EQ(parsed.has_value(), r.accepted) << error;
    if (r.accepted) {
      EXPECT_EQ(parsed->configHost, r.value);
      EXPECT_EQ(parsed->all.at("config-host"), r.value);
    } else {
      EXPECT_NE(error.find("--config-host"), std::string::npos) << error;
      EXPECT_NE(error.find(r.reason), std::string::npos) << error;
    }
  }
}

TEST(OptionsTest, ABadConfigHostEndsTheProgramWithCode2) {
  EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--config-host", "ftp://x y"}), 2);
  EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--config-host", "http://x/?q"}), 2);
}

// --classic takes a classic level number from 1 to 13; anything else is a bad option (exit 2).
TEST(OptionsTest, ClassicLevelTable) {
  struct Row {
    const char* value;
    // Zero can stand for a refusal because the accepted levels start at 1.
    int level;  // 0: refused
  };
  // 0 and 14 lie just outside the range. "1.5" must not be read as 1 with the rest ignored.
  const Row rows[] = {{"1", 1}, {"13", 13}, {"7", 7}, {"0", 0}, {"14", 0}, {"-1", 0}, {"x", 0}, {"", 0}, {"1.5", 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    std::string error;
    auto parsed = ParseOptions({"--classic", r.value}, error);
    if (r.level) {
      ASSERT_TRUE(parsed.has_value()) << error;
      EXPECT_EQ(parsed->classic, r.level);
    } else {
      EXPECT_FALSE(parsed.has_value());
      EXPECT_NE(error.find("--classic needs a classic level number from 1 to 13"), std::string::npos) << error;
    }
  }
  EXPECT_EQ(RunApp({"--headless", "--frames", "1", "--classic", "14"}), 2);
}

}  // namespace
