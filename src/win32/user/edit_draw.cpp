// The edit field on screen: where its characters lie, the view that follows the caret, and
// the painting of the text, the selection and the colours of its states.
#include <algorithm>
#include <array>

#include "win32/user/classic_style.h"
#include "win32/user/control_helpers.h"
#include "win32/user/edit_state.h"

namespace win32::edit {

namespace {

// A screen DC with the field's font, for measuring.
class MeasureDc {
public:
  explicit MeasureDc(const State& s) : dc_(GetDC(nullptr)) {
    old_ = SelectObject(dc_, PaintFont(s.font));
  }
  ~MeasureDc() {
    SelectObject(dc_, old_);
    ReleaseDC(nullptr, dc_);
  }
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;
  int Width(const char* text, int n) const {
    SIZE size{};
    if (n > 0) GetTextExtentPoint32A(dc_, text, n, &size);
    return size.cx;
  }

private:
  HDC dc_;
  HGDIOBJ old_;
};

int ViewWidth(HWND h, const State& s) {
  RECT r = FormatRect(h, s);
  return std::max(1, static_cast<int>(r.right - r.left));
}

} // namespace

void MeasureFont(State& s) {
  s.line_height = std::max<int>(1, PaintFontMetrics(s.font).tmHeight);
}

std::string Shown(const State& s) {
  return s.password ? std::string(s.text.size(), static_cast<char>(s.password)) : s.text;
}

int TextWidth(const State& s, const std::string& shown) {
  return MeasureDc(s).Width(shown.data(), static_cast<int>(shown.size()));
}

int TextTop(HWND h, const State& s) {
  RECT c;
  GetClientRect(h, &c);
  return std::max(0, static_cast<int>(c.bottom - s.line_height) / 2);
}

RECT FormatRect(HWND h, const State& s) {
  RECT c;
  GetClientRect(h, &c);
  int top = TextTop(h, s);
  int right = std::max<int>(s.left_margin, c.right - s.right_margin);
  return RECT{s.left_margin, top, right, top + s.line_height};
}

int XOfChar(HWND h, const State& s, int index) {
  std::string shown = Shown(s);
  int n = std::clamp(index, 0, static_cast<int>(shown.size()));
  return FormatRect(h, s).left - s.scroll + MeasureDc(s).Width(shown.data(), n);
}

// Characters are measured one by one (the text is laid out without kerning), so finding the
// gap nearest to a point takes one pass.
int CharAtX(HWND h, const State& s, int x) {
  std::string shown = Shown(s);
  MeasureDc m(s);
  std::array<int, 256> widths;
  widths.fill(-1);
  int left = FormatRect(h, s).left - s.scroll;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    auto byte = static_cast<unsigned char>(shown[i]);
    if (widths[byte] < 0) widths[byte] = m.Width(&shown[i], 1);
    if (x < left + (widths[byte] + 1) / 2) return static_cast<int>(i);
    left += widths[byte];
  }
  return static_cast<int>(shown.size());
}

// With ES_AUTOHSCROLL the view moves just far enough to show the caret, and never leaves
// room after the end of the text that text scrolled out at the left could fill.
void ScrollToCaret(HWND h, State& s) {
  int scroll = 0;
  if (StyleOf(h) & ES_AUTOHSCROLL) {
    std::string shown = Shown(s);
    MeasureDc m(s);
    int caret = m.Width(shown.data(), std::min(s.caret, static_cast<int>(shown.size())));
    int total = m.Width(shown.data(), static_cast<int>(shown.size()));
    int view = ViewWidth(h, s);
    scroll = s.scroll;
    if (caret < scroll) scroll = caret;
    if (caret >= scroll + view) scroll = caret - view + 1;
    scroll = std::clamp(scroll, 0, std::max(0, total - view + 1));
  }
  if (scroll != s.scroll) {
    s.scroll = scroll;
    Refresh(h);
  }
  PlaceCaret(h, s);
}

void PlaceCaret(HWND h, const State& s) {
  if (s.has_caret) SetCaretPos(XOfChar(h, s, s.caret), TextTop(h, s));
}

void Refresh(HWND h) {
  InvalidateRect(h, nullptr, FALSE);
}

// A read-only or disabled field asks its parent for the colours of static text, as it does
// on the classic system: the face colour behind it.
void Paint(HWND h, const State& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return;
  RECT c;
  GetClientRect(h, &c);
  bool enabled = IsWindowEnabled(h);
  HGDIOBJ old = SelectObject(dc, PaintFont(s.font));
  UINT colours = enabled && !ReadOnly(h) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  FillRect(dc, &c, ControlBrush(h, dc, colours));
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  std::string shown = Shown(s);
  RECT area = FormatRect(h, s);
  classic::FieldLine line;
  line.text = shown.c_str();
  line.length = static_cast<int>(shown.size());
  line.x = area.left - s.scroll;
  line.y = area.top;
  if (enabled && (s.focused || (StyleOf(h) & ES_NOHIDESEL))) {
    line.sel_start = s.SelStart();
    line.sel_end = s.SelEnd();
  }
  classic::FieldText(dc, RECT{area.left, c.top, area.right, c.bottom}, line);
  SelectObject(dc, old);
  EndPaint(h, &ps);
}

} // namespace win32::edit
