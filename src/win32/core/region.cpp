/*
 * Keeps a region as a list of rectangles that never overlap. Add first subtracts what is already
 * covered, then appends the rest. Subtract splits each rectangle into the bands left around the
 * cut, and Intersect clips piece by piece. Xor and equality are built from these operations;
 * equality compares pixel sets, since the same set can be held as different lists.
 */
#include "win32/core/region.h"

#include <algorithm>

namespace win32 {

bool RectEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

RECT RectIntersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // An empty intersection is always the zero rectangle, so callers see a single form of empty.
  if (RectEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

RECT RectUnionBounds(const RECT& a, const RECT& b) {
  if (RectEmpty(a)) return b;
  if (RectEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT RectOffset(RECT r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}

bool RectContains(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

Region::Region(const RECT& r) {
  Set(r);
}

void Region::Set(const RECT& r) {
  rects_.clear();
  if (!RectEmpty(r)) rects_.push_back(r);
}

RECT Region::Bounds() const {
  RECT b{0, 0, 0, 0};
  // Starting from the zero rectangle does not stretch the bounds to the origin, because
  // RectUnionBounds ignores an empty side.
  for (const RECT& r : rects_)
    b = RectUnionBounds(b, r);
  return b;
}

bool Region::Contains(int x, int y) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& r) { return RectContains(r, x, y); });
}

bool Region::Intersects(const RECT& r) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& a) { return !RectEmpty(RectIntersect(a, r)); });
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_)
    r = RectOffset(r, dx, dy);
}

// Pieces of `a` outside `cut`: up to four bands (above, below, left, right).
static void AppendDifference(const RECT& a, const RECT& cut, std::vector<RECT>& out) {
  RECT i = RectIntersect(a, cut);
  if (RectEmpty(i)) {
    out.push_back(a);
    return;
  }
  // For a = {0,0,10,10} and cut = {3,3,6,6}, the bands are: above {0,0,10,3}, below {0,6,10,10},
  // left {0,3,3,6} and right {6,3,10,6}. The top and bottom bands take the full width and the
  // sides only the cut's rows, so no two bands overlap.
  if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}

void Region::Subtract(const RECT& cut) {
  if (RectEmpty(cut)) return;
  std::vector<RECT> out;
  out.reserve(rects_.size() + 4);
  for (const RECT& r : rects_)
    AppendDifference(r, cut, out);
  rects_.swap(out);
}

void Region::Subtract(const Region& other) {
  if (&other == this) return Clear(); // the loop below would walk the list it rewrites
  for (const RECT& r : other.rects_)
    Subtract(r);
}

void Region::Add(const RECT& r) {
  if (RectEmpty(r)) return;
  Region piece(r);
  // Removing what the region already covers keeps the list free of overlaps.
  piece.Subtract(*this);
  rects_.insert(rects_.end(), piece.rects_.begin(), piece.rects_.end());
}

void Region::Add(const Region& other) {
  // Adding a region to itself changes nothing.
  if (&other == this) return;
  for (const RECT& r : other.rects_)
    Add(r);
}

void Region::Intersect(const RECT& clip) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT i = RectIntersect(r, clip);
    if (!RectEmpty(i)) out.push_back(i);
  }
  rects_.swap(out);
}

void Region::Intersect(const Region& other) {
  std::vector<RECT> out;
  for (const RECT& a : rects_)
    for (const RECT& b : other.rects_) {
      RECT i = RectIntersect(a, b);
      // Pieces cut from pairs of rectangles taken from two non-overlapping lists cannot overlap
      // each other.
      if (!RectEmpty(i)) out.push_back(i);
    }
  rects_.swap(out);
}

void Region::Xor(const Region& other) {
  // The part that lies only in other is taken before this region changes.
  Region only_other = other;
  only_other.Subtract(*this);
  Subtract(other);
  Add(only_other);
}

bool Region::operator==(const Region& other) const {
  Region a = *this;
  a.Subtract(other);
  Region b = other;
  b.Subtract(*this);
  return a.Empty() && b.Empty();
}

} // namespace win32
