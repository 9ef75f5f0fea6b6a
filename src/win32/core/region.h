// A region as a list of non-overlapping rectangles: enough for clip and update
// regions of a desktop made of rectangular windows.
#pragma once

#include <vector>

#include "windef.h"

namespace win32 {

bool RectEmpty(const RECT& r);
RECT RectIntersect(const RECT& a, const RECT& b);
RECT RectUnionBounds(const RECT& a, const RECT& b);
RECT RectOffset(RECT r, int dx, int dy);
bool RectContains(const RECT& r, int x, int y);

class Region {
public:
  Region() = default;
  explicit Region(const RECT& r);

  bool Empty() const { return rects_.empty(); }
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const; // all zero when empty
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;

  void Clear() { rects_.clear(); }
  void Set(const RECT& r);
  void Offset(int dx, int dy);
  void Add(const RECT& r);
  void Add(const Region& other);
  void Subtract(const RECT& r);
  void Subtract(const Region& other);
  void Intersect(const RECT& r);
  void Intersect(const Region& other);
  // Keeps the pixels that lie in exactly one of the two regions.
  void Xor(const Region& other);

  bool operator==(const Region& other) const; // same set of pixels

private:
  std::vector<RECT> rects_;
};

} // namespace win32
