/*
 * Checks MulDiv on a table: 7*3/2 is 10.5 and rounds to 11, 0x40000000*4 needs 64 bits, and a zero
 * denominator or a quotient above INT_MAX gives -1.
 */
#include <gtest/gtest.h>
#include <windows.h>

TEST(MulDiv, RoundsHalfAwayFromZeroThrough64BitsAndRefusesWhatDoesNotFit) {
  struct Case {
    int number, numerator, denominator, expected;
  } cases[] = {
      {7, 3, 2, 11},          {-7, 3, 2, -11},
      {7, -3, 2, -11},        {5, 1, 3, 2},
      {4, 1, 3, 1},           {1, 1, 0, -1},
      {0x40000000, 4, 2, -1}, {0x40000000, 4, 8, 0x20000000},
      {46341, 46341, 1, -1},  {46341, 46341, 46341, 46341},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}
