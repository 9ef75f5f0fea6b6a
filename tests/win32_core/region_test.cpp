/*
 * Checks Region, a set of rectangles kept disjoint, through subtraction, union, intersection,
 * exclusive or, offset and equality. Area sums the pieces, so it matches the true area only
 * because the pieces never overlap, which the union test also checks pair by pair. The last test
 * combines a region with itself, where the argument and the target are one object.
 */
#include "win32/core/region.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

// Adds up the pieces' areas; overlapping pieces would be counted twice.
long Area(const Region& r) {
  long a = 0;
  for (const RECT& x : r.Rects())
    a += long(x.right - x.left) * (x.bottom - x.top);
  return a;
}

TEST(Region, SubtractLeavesAFrameAroundAHole) {
  Region r(RECT{0, 0, 10, 10});
  r.Subtract(RECT{2, 2, 8, 8});
  // The 6 x 6 hole takes 36 of the 100 cells.
  EXPECT_EQ(Area(r), 100 - 36);
  EXPECT_TRUE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(9, 9));
  EXPECT_FALSE(r.Contains(5, 5));
  EXPECT_TRUE(r.Contains(8, 5)); // right and bottom edges are outside a RECT
  EXPECT_EQ(r.Bounds().right, 10);
}

TEST(Region, AddKeepsRectanglesDisjoint) {
  Region r(RECT{0, 0, 10, 10});
  r.Add(RECT{5, 5, 15, 15});
  // Both squares hold 100 cells and share the 5 x 5 block from (5, 5) to (10, 10).
  EXPECT_EQ(Area(r), 100 + 100 - 25);
  for (size_t i = 0; i < r.Rects().size(); ++i)
    for (size_t j = i + 1; j < r.Rects().size(); ++j)
      EXPECT_TRUE(RectEmpty(RectIntersect(r.Rects()[i], r.Rects()[j])));
}

TEST(Region, IntersectAndEquality) {
  Region a(RECT{0, 0, 10, 10});
  // Only x 5 to 10 and y 0 to 5 lie in both, so the part above y 0 falls away.
  a.Intersect(Region(RECT{5, -5, 20, 5}));
  EXPECT_EQ(a, Region(RECT{5, 0, 10, 5}));
  Region b(RECT{0, 0, 4, 4});
  b.Intersect(RECT{4, 4, 8, 8}); // touching corners share no pixel
  EXPECT_TRUE(b.Empty());
  Region c(RECT{0, 0, 2, 2});
  c.Offset(3, 4);
  EXPECT_EQ(c.Bounds().left, 3);
  EXPECT_EQ(c.Bounds().bottom, 6);
}

TEST(Region, XorKeepsWhatExactlyOneSideCovers) {
  Region a(RECT{0, 0, 10, 10});
  a.Xor(Region(RECT{5, 5, 15, 15}));
  Region expected(RECT{0, 0, 10, 10});
  expected.Add(RECT{5, 5, 15, 15});
  expected.Subtract(RECT{5, 5, 10, 10});
  EXPECT_EQ(a, expected);
  // Each square keeps 75 cells outside the shared 25, so 150 in all.
  EXPECT_EQ(Area(a), 200 - 2 * 25); // pieces do not overlap

  Region apart(RECT{0, 0, 2, 2});
  apart.Xor(Region(RECT{4, 0, 6, 2}));
  // With no overlap exclusive or is plain union: 4 + 4 cells.
  EXPECT_EQ(Area(apart), 8);
}

TEST(Region, CombiningARegionWithItself) {
  const Region frame = [] {
    Region r(RECT{0, 0, 10, 10});
    r.Subtract(RECT{2, 2, 8, 8});
    return r;
  }();
  Region r = frame;
  // The region is its own argument here, for each operation that follows.
  r.Add(r);
  EXPECT_EQ(r, frame);
  EXPECT_EQ(Area(r), Area(frame));
  r.Intersect(r);
  EXPECT_EQ(r, frame);
  r.Xor(r);
  EXPECT_TRUE(r.Empty());
  r = frame;
  r.Subtract(r);
  EXPECT_TRUE(r.Empty());
}

} // namespace
} // namespace win32
