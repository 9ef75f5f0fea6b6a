// TAnsiView: a window control that shows a list of text lines in a grid of fixed character
// cells, over a plain colour or a background picture, scrolled by whole columns and lines.
// One unit behind this header, in source files named by concern:
//   ansiview.cpp             the class itself: creation, owned objects, properties, the cell
//   ansiview_scroll.cpp      layout, scrolling, the scroll bars and the keyboard
//   ansiview_background.cpp  the background styles and the erase handler
//   ansiview_paint.cpp       painting the lines: frame, rows, selection tint
//   ansiview_escapes.cpp     ANSI colour escapes: a line drawn in coloured segments
//   ansiview_links.cpp       addresses and links: their underlines and the click on them
//   ansiview_mouse.cpp       the mouse, the selection and the clipboard
//   ansiview_pages.cpp       page marker lines
//   ansiview_code_page.cpp   the code page of the lines (ansiview_chars.h, ansiview_text_out.h)
//                            and selection by what is shown (ansiview_shown.h)
//   ansiview_source.cpp      lines from a source (ansiview_line_source.h), page marker rows
//                            drawn over it, where the view stands, a range selected
//   ansiview_gutter.cpp      line numbers and the tint of a search's matches
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/picture.h"
#include "vcl/string_list.h"
#include "viewer/ansiview_line_source.h"
#include "viewer/ansiview_shown.h"

enum TBackgroundStyle : uint8_t { bsNoBitmap, bsStretched, bsTiled, bsTiledAndScrolled };

// Called with the viewer and the text of the link that was clicked. Nothing is opened or
// run: the handler only learns the text.
using TAvLinkEvent = std::function<void(TObject* Sender, const std::string& Link)>;

// Called for a line about to be drawn: Ranges (empty when called) takes the ranges of stored
// columns to tint in the match colour.
using TAvTintEvent =
    std::function<void(TObject* Sender, int Line, std::vector<TAnsiColumns>& Ranges)>;

// A link that the hit test found on a visible row, with its place in text coordinates.
struct TAvLink {
  std::string LinkText;
  uint8_t Kind = 0; // 0 e-mail address, 1 "http://" link, 2 "ftp://" link
  int X1 = 0;
  int X2 = 0;
  int Y1 = 0; // the row's top
  int Y2 = 0; // Y1 + the line height
};

namespace ansiview {

// Products and sums of cells, pixels and positions are worked out in 64 bits: a text of
// gigabytes takes them past the range of int. What reaches a 32-bit call comes back through
// one of these.
//
// A pixel coordinate, held within 2^27 pixels of the origin (the coordinate range of GDI):
// whatever lies further out is off every screen, and the platform adds its own offsets to it.
constexpr int64_t kPixelLimit = int64_t{1} << 27;
inline int Pixels(int64_t Value) {
  return static_cast<int>(std::clamp(Value, -kPixelLimit, kPixelLimit));
}
// A line, column or scroll position, held within the range of int.
inline int Cells(int64_t Value) {
  return static_cast<int>(
      std::clamp<int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace ansiview

class TAnsiView : public TCustomControl {
public:
  using inherited = TCustomControl;
  static void DefineProperties(vcl::TPublished<TAnsiView>& p);

  explicit TAnsiView(TComponent* AOwner);
  ~TAnsiView() override;

  // The viewer's own font and background colour: the ones every control inherits are not
  // used by it.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // The viewer's own list. Changing it in place bypasses SetLines: no measuring, no repaint.
  // Assigning the list its own self measures and lays out a text filled in place, without a
  // second copy of it.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value);
  TColor SelectColor() const { return FSelectColor; }
  void SetSelectColor(TColor Value);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool ShowPages() const { return FShowPages; }
  void SetShowPages(bool Value);
  TBitmap* BackgroundBitmap() const { return FBackgroundBitmap.get(); }
  void SetBackgroundBitmap(TBitmap* Value);
  TBackgroundStyle BackgroundStyle() const { return FBackgroundStyle; }
  void SetBackgroundStyle(TBackgroundStyle Value);
  bool HideScrollBars() const { return FHideScrollBars; }
  void SetHideScrollBars(bool Value);
  // The code page the stored lines are read in (ansiview_chars.h): 1251 unless set. Setting
  // another measures the lines again and repaints.
  UINT CodePage() const { return FCodePage; }
  void SetCodePage(UINT Value);
  // Off: columns are screen cells taken as positions in the stored line, and a copy holds the
  // stored characters, escapes included. On: the mouse maps through what is drawn
  // (ansiview_shown.h), the horizontal range follows the widest line as drawn, and a copy
  // holds the characters shown. Selections stay in stored columns either way.
  bool SelectShownText() const { return FSelectShownText; }
  void SetSelectShownText(bool Value);

  // Lines from a source instead of Lines (ansiview_line_source.h): not owned; none shows Lines
  // again. Lines stays as it is, unused while a source is set. Over a source, page markers are
  // rows of their own every 45 rows, not stored, and toggling them keeps the top line in view.
  TAnsiLineSource* LineSource() const { return FSource; }
  void SetLineSource(TAnsiLineSource* Value);
  // The source has more lines, or its last line grew: only those are measured, what is shown
  // does not move, and a view at the end stays at the end.
  void SourceGrew();
  // The source started again (a truncated or replaced file): measured anew, the view at the
  // top, no selection.
  void SourceRestarted();
  // A gutter of line numbers (1-based) left of the text, over a source or Lines; off unless set.
  bool ShowLineNumbers() const { return FShowLineNumbers; }
  void SetShowLineNumbers(bool Value);
  // Where the view stands, in lines (markers not counted): the line in the top row, the lines
  // shown, and whether the view is at the end, so that lines added keep it there.
  // OnPositionChange fires when any of the three changes.
  int TopLine() const;
  int LineCount() const;
  bool AtEnd() const { return FTopLine >= FVScrollMax; }
  TNotifyEvent OnPositionChange;
  // Selects stored columns First..Last of Line (a search's match mapped back) and scrolls it
  // into view.
  void SelectRange(int Line, int First, int Last);
  // Asked for each line drawn; the ranges it gives are tinted in MatchColor. None assigned,
  // nothing is tinted.
  TAvTintEvent OnLineTints;
  TColor MatchColor() const { return FMatchColor; }
  void SetMatchColor(TColor Value);

  TAvLinkEvent OnLinkClicked;
  // Called after the viewer's own handling; the viewer does not publish them.
  TMouseEvent FOnTextMouseDown;
  TMouseEvent FOnTextMouseUp;
  TMouseMoveEvent FOnTextMouseMove;
  // Sees the character of a key pressed with Ctrl; a change to it has no effect.
  TKeyPressEvent FOnCtrlKey;

  // The font object's change handler: measures the cell and lays the view out again.
  void FontChanged();
  // The character cell in pixels, for sizing the view by whole cells.
  int CharWidth() const { return FCharWidth; }
  int LineHeight() const { return FLineHeight; }

  // Layout and scrolling.
  void UpdateLayout();
  void ScrollTo(int ACol, int ALine);
  // Bar 0 is the horizontal bar, 1 the vertical; Code is a scroll-bar code (SB_LINEUP...).
  void ScrollBy(int Bar, int Code, int Pos);
  void UpdateScrollBars();

  // Draws the background of client rectangle R with R's top-left corner at (0, 0) of DC.
  void DrawBackground(HDC DC, const TRect& R);

  // Selection and clipboard.
  void SelectAll();
  void CopyToClipboard();

  // Page marker lines.
  void InsertPageMarkers();
  void RemovePageMarkers();

  // The line with every sequence from ESC "[" to the next lowercase "m" taken out: the text
  // that links are found in and measured by.
  static std::string StripEscapes(const std::string& Line);

  // To a screen reader the viewer is text: its lines without escapes, its links hyperlinks.
  void GetAccessibleInfo(TAccessibleInfo& Info) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  // Draws the visible lines over the background.
  void PaintLines();
  // The link hit test at client point (X, Y): a link there is drawn in red and reported
  // through OnLinkClicked.
  void DoLinkClick(int X, int Y);
  // Draws one stored line with its top-left at (X, Y) of Canvas, whose font is the viewer's,
  // in the colours its escape sequences set. The colour state carries on to the next line.
  void DrawAnsiLine(TCanvas* Canvas, int X, int Y, const std::string& Line);
  // The blue underlined addresses and links of one stripped line over its row, from text x X0.
  void DrawLinkOverlays(TCanvas* Canvas, int X0, int Y, const std::string& Stripped);
  // The links of one stripped line shown at row top Y, measured on Canvas, added to Links,
  // up to the first that starts right of text x XLimit.
  void FindLinks(TCanvas* Canvas, const std::string& Stripped, int Y, int XLimit,
                 std::vector<TAvLink>& Links);

  // The handlers hooked into the control's own mouse events.
  void ViewMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ViewMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ViewMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

  VCL_BEGIN_MESSAGE_MAP
  VCL_MESSAGE_HANDLER(WM_HSCROLL, WMHScroll)
  VCL_MESSAGE_HANDLER(WM_VSCROLL, WMVScroll)
  VCL_MESSAGE_HANDLER(WM_SIZE, WMSize)
  VCL_MESSAGE_HANDLER(WM_ERASEBKGND, WMEraseBkgnd)
  VCL_MESSAGE_HANDLER(WM_GETDLGCODE, WMGetDlgCode)
  VCL_END_MESSAGE_MAP(TCustomControl)

  void WMHScroll(TMessage& Message);
  void WMVScroll(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);

  // Owned objects and stored properties. FFont and FColor are the viewer's own and hide the
  // inherited ones on purpose. The owners free what a constructor that fails half-way made.
  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBitmap> FBackgroundBitmap;
  TColor FColor{};
  TColor FSelectColor{};
  TColor FTextColor{};
  TBorderStyle FBorderStyle = bsNone;
  bool FShowPages = false;
  TBackgroundStyle FBackgroundStyle = bsNoBitmap;
  bool FHideScrollBars = false;
  UINT FCodePage = 1251;
  bool FSelectShownText = false;
  bool FShowLineNumbers = false;
  TColor FMatchColor = clYellow;
  // The source shown instead of Lines, and how many of its lines the view knows.
  TAnsiLineSource* FSource = nullptr;
  int FSourceCount = 0;

  // The character cell and the longest line, measured when the font or Lines is assigned.
  int FCharWidth = 0;
  int FLineHeight = 0;
  int FMaxLineLength = 0;
  // The colour state of the escape sequences while lines are drawn.
  TColor FCurTextColor{};
  TColor FCurBackColor{};
  bool FBold = false;
  // Scroll position and layout: columns scrolled off the left, the first visible line, their
  // largest values, and the whole columns and lines that fit.
  int FLeftCol = 0;
  int FTopLine = 0;
  int FHScrollMax = 0;
  int FVScrollMax = 0;
  int FPageCols = 0;
  int FPageLines = 0;
  int FVisibleLines = 0;
  // Selection: being dragged, present; anchor, end, and the end line before the last move.
  bool FSelecting = false;
  bool FHasSelection = false;
  int FSelStartLine = 0;
  int FSelStartCol = 0;
  int FSelEndLine = 0;
  int FSelEndCol = 0;
  int FPrevSelEndLine = 0;
  // The client size at the latest background erase.
  int FLastEraseWidth = 0;
  int FLastEraseHeight = 0;

private:
  // Line Index of what is shown: of the source or of Lines.
  std::string LineText(int Index) const;
  // Rows of the view: the lines, and over a source with ShowPages also a marker row in front
  // of every 44 lines. A marker row stands for the line after it.
  bool MarkerRows() const { return FSource && FShowPages; }
  int RowCount() const;
  bool IsMarkerRow(int Row) const;
  int LineOfRow(int Row) const;
  int RowOfLine(int Line) const;
  static std::string PageMarker(int Page);
  // The width of the line number gutter in pixels: 0 without one.
  int GutterWidth() const;
  // FMaxLineLength widened by the source's lines from From on, or by its bound.
  void MeasureSource(int From);
  // Paints rows from Row down at the next paint.
  void InvalidateFromRow(int64_t Row);
  void NotifyPosition();
  void PaintGutter(int X0, int Y0);
  // Tints text x [FromX, ToX) of the row at Y with the colour Tint holds.
  void TintSpan(TCanvas* Tint, int64_t FromX, int64_t ToX, int Y);
  void TintMatches(TCanvas* Tint, int Line, const std::string& Text, int Y);
  // The cells of stored columns First..Last of a line, for tints.
  void ColumnCells(const std::string& Text, int First, int Last, int64_t& From, int64_t& To) const;
  void FillTint(TBitmap& Tint, TColor Color);
  void WidenToDrawn(const std::string& Text);
  bool FWidened = false;
  // What OnPositionChange last told.
  int FToldTop = -1;
  int FToldCount = -1;
  bool FToldAtEnd = false;
  bool FHoldPosition = false;

  // FMaxLineLength from the lines as they are, in characters of the code page (in cells as
  // drawn when selecting by what is shown).
  void MeasureLines();
  int LineLength(const std::string& Line) const;
  void Remeasure();
  // The copied text: CF_TEXT in Windows-1251, CF_UNICODETEXT in any other code page.
  void PutOnClipboard(const std::string& Text);
  // Shows one bar with its range and position, or hides it when there is nothing to scroll.
  void UpdateScrollBar(int Bar);
  // WM_HSCROLL (Bar 0) and WM_VSCROLL (Bar 1).
  void ScrollMessage(int Bar, const TMessage& Message);
  void DrawTiles(HDC DC, const TRect& R, int OriginX, int OriginY);
  // Calls Segment for each run of text between escape sequences, with the colour state in
  // force for it, and leaves the state as the line leaves it.
  void ReadAnsiLine(const std::string& Line, const std::function<void(std::string_view)>& Segment);
  void EndAnsiLine(TCanvas* Canvas);
  void ApplySgrCode(int Code);
  // The part of the canvas that drawing can change, in logical coordinates, widened by a line
  // height on every side for glyphs that reach out of their cells.
  TRect VisibleBox(TCanvas* Canvas) const;
  // The brush of a segment, or of the end of a line: clear when the background colour state is
  // the view's own colour over a picture, otherwise solid in Solid.
  void SetLineBrush(TCanvas* Canvas, TColor Solid);
  void ClearSelectionBand(int X0);
  void TintRow(TCanvas* Tint, int Line, const std::string& Text, int Y);
  // The line and the column of a client point, for the selection; the column on that line.
  int LineAt(int Y) const;
  int ColumnAt(int X, int Line) const;
  // The selected text of one line: the characters at columns First..Last.
  std::string SelectedPiece(int Line, int64_t First, int64_t Last) const;
};
