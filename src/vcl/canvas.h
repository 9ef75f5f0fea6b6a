// TCanvas: a device context with its font, brush and pen, selected in before each drawing call.
#pragma once

#include <memory>
#include <string>

#include "vcl/graphics.h"
#include "vcl/types.h"

class TGraphic;

using TCopyMode = DWORD; // a raster operation: cmSrcCopy, cmSrcAnd...
constexpr TCopyMode cmSrcCopy = 0x00CC0020, cmSrcAnd = 0x008800C6, cmSrcPaint = 0x00EE0086,
                    cmSrcInvert = 0x00660046, cmNotSrcCopy = 0x00330008, cmBlackness = 0x00000042,
                    cmWhiteness = 0x00FF0062;

class TCanvas : public TPersistent {
public:
  using inherited = TPersistent;
  TCanvas();
  ~TCanvas() override;

  // A canvas that owns no handle asks CreateHandle for one when first drawn on. The handle
  // comes with the canvas's font, colours, brush and pen selected, for drawing on it directly.
  HDC Handle();
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() const { return FFont.get(); }
  TBrush* Brush() const { return FBrush.get(); }
  TPen* Pen() const { return FPen.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  TRect ClipRect();
  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }

  void TextOut(int X, int Y, const std::string& Text);
  void TextRect(const TRect& Rect, int X, int Y, const std::string& Text);
  int TextWidth(const std::string& Text);
  int TextHeight(const std::string& Text);
  SIZE TextExtent(const std::string& Text);
  // DrawTextA with the canvas's font and brush: DT_ flags, Rect updated by DT_CALCRECT.
  int DrawText(const std::string& Text, TRect& Rect, UINT Format);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void FillRect(const TRect& Rect);
  void FrameRect(const TRect& Rect);
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
  void Draw(int X, int Y, TGraphic* Graphic);
  void StretchDraw(const TRect& Rect, TGraphic* Graphic);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  virtual void CreateHandle() {}
  // Gives the handle back to whoever lent it, with the original objects selected again.
  void DeselectHandles();
  virtual void Changing();
  virtual void Changed();

private:
  HDC RequireHandle();
  void RequireFont();
  void RequireBrush();
  void RequirePen();
  void ObjectChanged(TObject* Sender);

  HDC FHandle = nullptr;
  // Owned, so that a canvas that cannot be made in full leaves none of them behind.
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  TCopyMode FCopyMode = cmSrcCopy;
  // What the DC held before we selected ours, to put back on release.
  HGDIOBJ FOldFont = nullptr, FOldBrush = nullptr, FOldPen = nullptr;
  bool FFontValid = false, FBrushValid = false, FPenValid = false;
};
