// A font selected for a test's life and the box of what was drawn, for the text tests.
#pragma once

#include <algorithm>
#include <cstring>

#include "gdi_fixture.h"

namespace gdi_test {

// Selects a logical font into a DC for the life of the object.
class ScopedFont {
public:
  ScopedFont(HDC dc, const char* face, LONG height, LONG weight = FW_NORMAL) : dc_(dc) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    font_ = CreateFontIndirectA(&lf);
    old_ = SelectObject(dc, font_);
  }
  ~ScopedFont() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
  }
  TEXTMETRICA Metrics() const {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    return tm;
  }

private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

inline RECT InkBounds(const MemoryCanvas& c, COLORREF paper) {
  RECT r{c.width(), c.height(), -1, -1};
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.At(x, y) != paper) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

} // namespace gdi_test
