/*
 * Checks the lookup tables that the ENG_ENUM_NAMES and ENG_ENUM_ALIASES macros set up for an enum,
 * in both directions. Listed names and aliases turn into values, but a value turns back only into
 * its enumerator's name. The test enum has a negative value and gaps, so a table position can't
 * pass for a value.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace eng {
namespace enum_names_test {
enum class Gapped { Low = -2, Zero = 0, Five = 5, Hidden = 6, Seven = 7 };
}  // namespace enum_names_test

ENG_ENUM_NAMES(enum_names_test::Gapped, Low, Zero, Five, Seven)
ENG_ENUM_ALIASES(enum_names_test::Gapped, {"five", enum_names_test::Gapped::Five},
                 {"Nought", enum_names_test::Gapped::Zero})

namespace {

using enum_names_test::Gapped;

TEST(EnumNames, EachListedEnumeratorKeepsItsOwnSpellingAndValue) {
  // Four listed names; the two aliases are not counted here.
  ASSERT_EQ(std::size(EnumTable<Gapped>::entries), 4u);
  const struct {
    const char* name;
    bool known;
    Gapped value;
  } cases[] = {
      {"Low", true, Gapped::Low},       {"Zero", true, Gapped::Zero},     {"Five", true, Gapped::Five},
      {"Seven", true, Gapped::Seven},   {"five", true, Gapped::Five},     {"Nought", true, Gapped::Zero},
      {"Hidden", false, Gapped::Seven}, {"LOW", false, Gapped::Seven},    {"", false, Gapped::Seven},
      {"Fiv", false, Gapped::Seven},    {"Seven ", false, Gapped::Seven},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as Seven, so a failed lookup that wrote to it would show in the rows that expect
    // Seven.
    Gapped out = Gapped::Seven;
    EXPECT_EQ(EnumFromName(c.name, out), c.known);
    EXPECT_EQ(out, c.value);  // untouched when the name is unknown
  }
}

TEST(EnumNames, NameOfAValueIsItsEnumeratorNeverAnAlias) {
  EXPECT_STREQ(EnumName(Gapped::Low), "Low");
  EXPECT_STREQ(EnumName(Gapped::Zero), "Zero");
  EXPECT_STREQ(EnumName(Gapped::Five), "Five");
  EXPECT_EQ(EnumName(Gapped::Hidden), nullptr);
  EXPECT_EQ(EnumName(static_cast<Gapped>(42)), nullptr);
}

}  // namespace
}  // namespace eng
