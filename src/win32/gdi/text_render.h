// Laying out and painting a run of text (code points) in a device context: the one text
// path of the A and W calls.
#pragma once

#include <string_view>
#include <vector>

#include "win32/gdi/device_context.h"
#include "win32/gdi/font_instance.h"

namespace win32 {

// The font realised for the DC's selected font.
FontInstance& DcFont(DeviceContext& dc);

// Tab stops as TabbedTextOutA takes them; `origin` is the logical x they count from.
struct TabStops {
  int count = 0;
  const INT* positions = nullptr;
  int interval = 0; // used without a position array: 8 average character widths
  int origin = 0;
  int space_width = 0;
  int Next(int x) const;
};

// Pen x of every character relative to the run's start, and the run's width.
struct TextLayout {
  std::vector<int> pen;
  std::vector<const Glyph*> glyphs; // of every character, for painting
  int width = 0;
};

TextLayout LayOut(FontInstance& font, std::u32string_view text, const INT* dx = nullptr);
// With tabs expanded; start_x is the logical x where the run begins.
TextLayout LayOutTabbed(FontInstance& font, std::u32string_view text, int start_x,
                        const TabStops& tabs);

struct RunOptions {
  bool fill_cells = false;    // paint the character cells with the background colour
  const RECT* clip = nullptr; // logical; nothing outside it is drawn
  int underline_from = -1;    // one underlined character (a `&` prefix), or -1
};

// Paints the run with its top-left at logical (x, top) in the DC's text colour.
void PaintRun(DeviceContext& dc, FontInstance& font, int x, int top, std::u32string_view text,
              const TextLayout& layout, const RunOptions& options);

// Fills a logical rectangle with the DC's background colour, clipped to `clip` if given.
void FillBackground(DeviceContext& dc, RECT r, const RECT* clip);

} // namespace win32
