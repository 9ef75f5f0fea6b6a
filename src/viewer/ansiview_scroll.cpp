// How far the viewer can scroll and where it stands: the layout of whole columns and lines,
// the clamped move that scrolls the pixels on screen and repaints only the uncovered strip,
// the two scroll bars, and the keys that scroll.
#include <algorithm>

#include "viewer/ansiview.h"

namespace {

struct TScrollKey {
  WORD Key;
  bool Ctrl;
  int Bar; // 0 horizontal, 1 vertical
  int Code;
};

// Searched from the top; the first row that fits the key and the shift state scrolls.
constexpr TScrollKey ScrollKeyTable[] = {
    {VK_LEFT, false, 0, SB_LINELEFT},  {VK_RIGHT, false, 0, SB_LINERIGHT},
    {VK_LEFT, true, 0, SB_PAGELEFT},   {VK_RIGHT, true, 0, SB_PAGERIGHT},
    {VK_HOME, false, 1, SB_TOP},       {VK_END, false, 1, SB_BOTTOM},
    {VK_SPACE, false, 1, SB_PAGEDOWN}, {VK_UP, false, 1, SB_LINEUP},
    {VK_DOWN, false, 1, SB_LINEDOWN},  {VK_PRIOR, false, 1, SB_PAGEUP},
    {VK_NEXT, false, 1, SB_PAGEDOWN},  {VK_F2, false, 1, SB_PAGEUP},
    {VK_F3, false, 1, SB_TOP},         {VK_F4, false, 1, SB_BOTTOM},
    {VK_HOME, true, 0, SB_LEFT},       {VK_END, true, 0, SB_RIGHT},
};

// A Ctrl row wants Ctrl alone; any other row takes every other shift state.
bool ShiftFits(bool Ctrl, TShiftState Shift) {
  bool ctrlAlone = Shift * TShiftState{ssShift, ssAlt, ssCtrl} == TShiftState{ssCtrl};
  return Ctrl == ctrlAlone;
}

} // namespace

void TAnsiView::UpdateLayout() {
  if (!HandleAllocated()) return;
  TRect client = ClientRect();
  FPageCols = std::max(0, client.Width() - GutterWidth()) / FCharWidth;
  FPageLines = FVisibleLines = client.Height() / FLineHeight;
  // The horizontal range allows a quarter more than the longest line; the frame adds one
  // column and one line.
  const int frame = FBorderStyle == bsSingle ? 1 : 0;
  FHScrollMax =
      ansiview::Cells(std::max<int64_t>(0, int64_t{FMaxLineLength} * 5 / 4 - FPageCols) + frame);
  FVScrollMax = ansiview::Cells(std::max<int64_t>(0, int64_t{RowCount()} - FPageLines) + frame);
  ScrollTo(std::min(FLeftCol, FHScrollMax), std::min(FTopLine, FVScrollMax));
  UpdateScrollBars();
  NotifyPosition();
}

void TAnsiView::ScrollTo(int ACol, int ALine) {
  ACol = std::max(0, std::min(ACol, FHScrollMax));
  ALine = std::max(0, std::min(ALine, FVScrollMax));
  if (ACol == FLeftCol && ALine == FTopLine) return;
  int oldCol = FLeftCol, oldLine = FTopLine;
  FLeftCol = ACol;
  FTopLine = ALine;
  NotifyPosition();
  if (!HandleAllocated()) return;
  RECT clip{};
  GetClientRect(GetParent(FHandle), &clip);
  if (ALine != oldLine) SetScrollPos(FHandle, SB_VERT, FTopLine, TRUE);
  if (ACol != oldCol) SetScrollPos(FHandle, SB_HORZ, FLeftCol, TRUE);
  // A picture that stays put while the text moves (stretched, or tiled from the client origin)
  // cannot move with the pixels: the whole view is painted again.
  if (!FBackgroundBitmap->Empty() &&
      (FBackgroundStyle == bsStretched || FBackgroundStyle == bsTiled)) {
    InvalidateRect(FHandle, nullptr, FALSE);
    return;
  }
  // The pixels on screen move; only what they uncover is painted again. A move further than
  // the view is wide or high uncovers all of it, however far it goes.
  using ansiview::Pixels;
  ScrollWindowEx(FHandle, Pixels((int64_t{oldCol} - ACol) * FCharWidth),
                 Pixels((int64_t{oldLine} - ALine) * FLineHeight), nullptr, &clip, nullptr, nullptr,
                 0);
  RECT r{};
  GetClientRect(FHandle, &r);
  const int64_t lastRow = (r.bottom - r.top) / FLineHeight - 1;
  if (ALine > oldLine) r.top += Pixels((oldLine + lastRow - ALine) * FLineHeight);
  if (ALine < oldLine) r.bottom -= Pixels((ALine + lastRow - oldLine) * FLineHeight);
  InvalidateRect(FHandle, &r, FALSE);
}

void TAnsiView::ScrollBy(int Bar, int Code, int Pos) {
  if (Bar != 0 && Bar != 1) return;
  const int64_t current = Bar == 0 ? FLeftCol : FTopLine;
  const int64_t page = Bar == 0 ? FPageCols : FPageLines;
  const int64_t maximum = Bar == 0 ? FHScrollMax : FVScrollMax;
  int64_t value = current;
  switch (Code) {
  case SB_LINEUP:
    value = current - 1;
    break;
  case SB_LINEDOWN:
    value = current + 1;
    break;
  case SB_PAGEUP:
    value = current - page;
    break;
  case SB_PAGEDOWN:
    value = current + page;
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    value = Pos;
    break;
  case SB_TOP:
    value = 0;
    break;
  case SB_BOTTOM:
    value = maximum;
    break;
  default:
    break;
  }
  if (Bar == 0)
    ScrollTo(ansiview::Cells(value), FTopLine);
  else
    ScrollTo(FLeftCol, ansiview::Cells(value));
}

void TAnsiView::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  if (FHideScrollBars) {
    ShowScrollBar(FHandle, SB_HORZ, FALSE);
    ShowScrollBar(FHandle, SB_VERT, FALSE);
    return;
  }
  UpdateScrollBar(SB_HORZ);
  UpdateScrollBar(SB_VERT);
}

void TAnsiView::UpdateScrollBar(int Bar) {
  // Showing a bar resizes the client area, and the layout that follows may change the range:
  // the fields are read again after each step.
  const int& maximum = Bar == SB_HORZ ? FHScrollMax : FVScrollMax;
  const int& position = Bar == SB_HORZ ? FLeftCol : FTopLine;
  if (maximum <= 0) {
    ShowScrollBar(FHandle, Bar, FALSE);
    return;
  }
  ShowScrollBar(FHandle, Bar, TRUE);
  SetScrollRange(FHandle, Bar, 0, maximum, FALSE);
  SetScrollPos(FHandle, Bar, position, TRUE);
}

void TAnsiView::SetHideScrollBars(bool Value) {
  if (Value == FHideScrollBars) return;
  FHideScrollBars = Value;
  UpdateScrollBars();
}

void TAnsiView::WMSize(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  UpdateLayout();
}

void TAnsiView::ScrollMessage(int Bar, const TMessage& Message) {
  int code = LOWORD(Message.WParam);
  int pos = static_cast<SHORT>(HIWORD(Message.WParam));
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    // The message has room for 16 bits: a longer text needs the bar's own tracking position,
    // which a drag leaves with the same low 16 bits. A message sent by code keeps its own.
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    if (GetScrollInfo(FHandle, Bar == 0 ? SB_HORZ : SB_VERT, &info) &&
        (info.nTrackPos & 0xFFFF) == (pos & 0xFFFF))
      pos = info.nTrackPos;
  }
  ScrollBy(Bar, code, pos);
}

void TAnsiView::WMHScroll(TMessage& Message) {
  ScrollMessage(0, Message);
}

void TAnsiView::WMVScroll(TMessage& Message) {
  ScrollMessage(1, Message);
}

void TAnsiView::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if ((Key & 0xFF) == VK_ESCAPE) {
    FHasSelection = false;
    Repaint();
  }
  if (Shift.Contains(ssCtrl)) {
    char ch = static_cast<char>(Key & 0xFF);
    if (ch == 'A') SelectAll();
    if (ch == 'C' || ch == 'X') CopyToClipboard();
    if (FOnCtrlKey) FOnCtrlKey(this, ch);
  }
  if (Key == VK_F1) {
    Application->HelpContext(HelpContext());
    return;
  }
  if (Key == 0) return;
  for (const TScrollKey& row : ScrollKeyTable) {
    if (row.Key == Key && ShiftFits(row.Ctrl, Shift)) {
      ScrollBy(row.Bar, row.Code, 0);
      return;
    }
  }
}
