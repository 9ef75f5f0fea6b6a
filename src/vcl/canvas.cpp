/*
 * Wraps a GDI device context whose font, brush and pen the canvas owns and selects lazily, just
 * before a call that needs them. The canvas records what the DC held first, so DeselectHandles can
 * put it back when the handle changes or the canvas goes. A Valid flag per object says whether it
 * is selected now. A change to the object restores the original and clears the flag, so the next
 * Require call selects its new handle. Methods that draw bracket their work with Changing and
 * Changed, which fire OnChanging and OnChange.
 */
#include "vcl/canvas.h"

#include <windows.h>

#include "vcl/exceptions.h"
#include "vcl/picture.h"

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()),
      FPen(std::make_unique<TPen>()) {
  // One handler serves all three objects, and ObjectChanged tells them apart by sender.
  auto changed = [this](TObject* sender) { ObjectChanged(sender); };
  FFont->OnChange = changed;
  FBrush->OnChange = changed;
  FPen->OnChange = changed;
}

TCanvas::~TCanvas() {
  // Puts back the objects the DC held before the canvas's own were selected.
  SetHandle(nullptr);
}

HDC TCanvas::Handle() {
  // Whoever draws on the handle directly draws with the canvas's font, colours, brush and pen.
  RequireFont();
  RequireBrush();
  RequirePen();
  return FHandle;
}

HDC TCanvas::RequireHandle() {
  // The base CreateHandle makes nothing, so a plain canvas with no handle set throws here.
  if (!FHandle) CreateHandle();
  if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
  // Setting the same handle keeps the selection. A new one starts with nothing selected, because
  // DeselectHandles cleared the flags.
  if (FHandle == Value) return;
  if (FHandle) DeselectHandles();
  FHandle = Value;
}

void TCanvas::DeselectHandles() {
  if (!FHandle) return;
  if (FOldFont) SelectObject(FHandle, FOldFont);
  if (FOldBrush) SelectObject(FHandle, FOldBrush);
  if (FOldPen) SelectObject(FHandle, FOldPen);
  // Clearing the saved originals lets the next selection record the next DC's own.
  FOldFont = FOldBrush = FOldPen = nullptr;
  FFontValid = FBrushValid = FPenValid = false;
}

void TCanvas::ObjectChanged(TObject* Sender) {
  // Put the original back so the attribute object may free its old handle.
  if (Sender == FFont.get() && FFontValid) {
    SelectObject(FHandle, FOldFont);
    FFontValid = false;
  } else if (Sender == FBrush.get() && FBrushValid) {
    SelectObject(FHandle, FOldBrush);
    FBrushValid = false;
  } else if (Sender == FPen.get() && FPenValid) {
    SelectObject(FHandle, FOldPen);
    FPenValid = false;
  }
}

void TCanvas::RequireFont() {
  HDC dc = RequireHandle();
  if (!FFontValid) {
    HGDIOBJ old = SelectObject(dc, FFont->Handle());
    // Only the first selection's result is kept. Later ones return the canvas's previous object,
    // not the DC's original.
    if (!FOldFont) FOldFont = old;
    FFontValid = true;
  }
  // Text colour is DC state, not part of the font object, so it is set on every call.
  SetTextColor(dc, ColorToRGB(FFont->Color()));
}

void TCanvas::RequireBrush() {
  HDC dc = RequireHandle();
  if (!FBrushValid) {
    HGDIOBJ old = SelectObject(dc, FBrush->Handle());
    if (!FOldBrush) FOldBrush = old;
    FBrushValid = true;
  }
  SetBkColor(dc, ColorToRGB(FBrush->Color()));
  // With bsClear, text and hatches leave the background unfilled.
  SetBkMode(dc, FBrush->Style() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::RequirePen() {
  HDC dc = RequireHandle();
  if (!FPenValid) {
    HGDIOBJ old = SelectObject(dc, FPen->Handle());
    if (!FOldPen) FOldPen = old;
    FPenValid = true;
  }
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

TRect TCanvas::ClipRect() {
  RECT r{};
  GetClipBox(RequireHandle(), &r);
  return r;
}

TPoint TCanvas::PenPos() {
  POINT p{};
  // MoveToEx reports the old position while moving to 0,0, and the second call moves back there.
  MoveToEx(RequireHandle(), 0, 0, &p);
  MoveToEx(FHandle, p.x, p.y, nullptr);
  return TPoint(p.x, p.y);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  Changing();
  RequireFont();
  RequireBrush();
  ::TextOutA(FHandle, X, Y, Text.data(), static_cast<int>(Text.size()));
  // The pen moves to the end of the text, as the classic canvas leaves it.
  MoveToEx(FHandle, X + TextWidth(Text), Y, nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const std::string& Text) {
  Changing();
  RequireFont();
  RequireBrush();
  RECT r = Rect;
  // ETO_CLIPPED keeps the text inside Rect, and ETO_OPAQUE fills Rect with the background colour
  // unless the brush is clear.
  UINT options = ETO_CLIPPED | (FBrush->Style() != bsClear ? ETO_OPAQUE : 0);
  ExtTextOutA(FHandle, X, Y, options, &r, Text.data(), static_cast<UINT>(Text.size()), nullptr);
  Changed();
}

int TCanvas::DrawText(const std::string& Text, TRect& Rect, UINT Format) {
  Changing();
  RequireFont();
  RequireBrush();
  RECT r = Rect;
  int height = ::DrawTextA(FHandle, Text.data(), static_cast<int>(Text.size()), &r, Format);
  // With DT_CALCRECT, Rect receives the measured bounds that DrawTextA left in r.
  Rect = r;
  Changed();
  return height;
}

SIZE TCanvas::TextExtent(const std::string& Text) {
  // Measuring needs the font selected, so it also needs a handle.
  RequireFont();
  SIZE size{};
  GetTextExtentPoint32A(FHandle, Text.data(), static_cast<int>(Text.size()), &size);
  return size;
}

int TCanvas::TextWidth(const std::string& Text) {
  return TextExtent(Text).cx;
}
int TCanvas::TextHeight(const std::string& Text) {
  return TextExtent(Text).cy;
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  Changing();
  RequirePen();
  RequireBrush();
  ::Rectangle(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
  Changing();
  RequireBrush();
  RECT r = Rect;
  ::FillRect(FHandle, &r, FBrush->Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
  Changing();
  RequireBrush();
  RECT r = Rect;
  ::FrameRect(FHandle, &r, FBrush->Handle());
  Changed();
}

void TCanvas::MoveTo(int X, int Y) {
  MoveToEx(RequireHandle(), X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  Changing();
  RequirePen();
  ::LineTo(FHandle, X, Y);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  Changing();
  RequireBrush();
  // Handle() selects the source canvas's objects too, and may create its handle.
  HDC src = Canvas->Handle();
  // Rectangles of different sizes stretch. FCopyMode is the raster operation, so cmSrcCopy copies
  // as is.
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), src, Source.Left,
             Source.Top, Source.Width(), Source.Height(), FCopyMode);
  Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  // When nothing is drawn, neither event fires.
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  // Natural size: a 16x16 graphic at 10,20 fills 10,20 to 26,36.
  Graphic->Draw(this, TRect(X, Y, X + Graphic->Width(), Y + Graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  Graphic->Draw(this, Rect);
  Changed();
}
