/*
 * Checks StrToInt and StrToIntDef against a table of accepted and rejected texts, then the error
 * message and the IntToStr round trip. Accepted texts have leading spaces only, then either an
 * optional sign with decimal digits or an unsigned $, x or 0x hex prefix with digits.
 */
#include "vcl/sysutils.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
  std::string text;
  std::optional<int> value; // nullopt: the text is rejected
};

// Hex reads as 32 bits, so $FFFFFFFF gives -1 and $80000000 the minimum, while decimal past the
// int range, a trailing space, a tab or an embedded null is rejected.
const Case kCases[] = {
    {"0", 0},
    {"12", 12},
    {"   12", 12},
    {"+5", 5},
    {"-0", 0},
    {"-17", -17},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"$FFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"$7fffffff", 2147483647},
    {"x1A", 26},
    {"X1a", 26},
    {"0x10", 16},
    {"0X10", 16},
    {"  $000000010", 16}, // leading zeros do not count against the 32 bits
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"12 ", std::nullopt},
    {"\t12", std::nullopt},
    {"1e3", std::nullopt},
    {"12a", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"+-1", std::nullopt},
    {"- 1", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$100000000", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"-$1", std::nullopt},
    {"+0x1", std::nullopt},
    {"$G", std::nullopt},
    {std::string("1\0", 2), std::nullopt},
};

TEST(StrToInt, AcceptsAndRejectsTheListedForms) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("text '" + c.text + "'");
    // StrToIntDef gives the same value as StrToInt on good text and the default 99 on rejected
    // text.
    if (c.value) {
      EXPECT_EQ(StrToInt(c.text), *c.value);
      EXPECT_EQ(StrToIntDef(c.text, 99), *c.value);
    } else {
      EXPECT_THROW(StrToInt(c.text), EConvertError);
      EXPECT_EQ(StrToIntDef(c.text, 99), 99);
    }
  }
}

TEST(StrToInt, ErrorQuotesTheTextAndIsAnException) {
  try {
    StrToInt("12 ");
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "'12 ' is not a valid integer value");
    EXPECT_STREQ(e.what(), "'12 ' is not a valid integer value");
  }
}

TEST(IntToStr, RoundTripsTheLimits) {
  // Each limit printed and read back comes out the same, the minimum included.
  for (int v : {0, -1, 42, 2147483647, -2147483647 - 1})
    EXPECT_EQ(StrToInt(IntToStr(v)), v);
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(Format("'%s' at %d", "x", 3), "'x' at 3");
}

} // namespace
