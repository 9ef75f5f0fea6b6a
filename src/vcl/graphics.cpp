/*
 * Converts colours and implements the font, brush and pen that drawing code reads its attributes
 * from. Each object keeps its attributes in fields and creates its GDI handle lazily in Handle.
 * Every setter that changes a value calls Changed, which clears the handle, notifies OnChange and
 * only then deletes the old GDI object, so the next Handle call builds a fresh one. Assign copies
 * all attributes and issues at most one Changed.
 */
#include "vcl/graphics.h"

#include <cstdio>
#include <cstring>
#include <windows.h>

#include "vcl/sysutils.h"

COLORREF ColorToRGB(TColor Color) {
  uint32_t value = static_cast<uint32_t>(Color);
  // Example: clBtnFace is 0x8000000F, so it becomes GetSysColor(15); for a plain colour the top
  // byte is masked away.
  if (value & 0x80000000u) return GetSysColor(static_cast<int>(value & 0xFF));
  return value & 0x00FFFFFFu;
}

void TGraphicsObject::Changed() {
  // With no OnChange set, nothing happens.
  if (OnChange) OnChange(this);
}

// TFont

TFont::TFont() = default;

TFont::~TFont() {
  FreeHandle();
}

void TFont::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

// The old handle goes only after the listeners have heard: a canvas that has it selected
// puts its own original back first, and a listener asking for Handle gets the new font.
void TFont::Changed() {
  HFONT old = FHandle;
  FHandle = nullptr;
  TGraphicsObject::Changed();
  if (old) DeleteObject(old);
}

void TFont::SetName(const std::string& Value) {
  // An empty name is ignored and the old face is kept.
  if (Value.empty() || Value == FName) return;
  FName = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

int TFont::Size() const {
  // Rounded like MulDiv: -11 pixels at 96 dpi is 8 points.
  long long scaled = static_cast<long long>(-FHeight) * 72;
  long long half = FPixelsPerInch / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / FPixelsPerInch
                                      : -((-scaled + half) / FPixelsPerInch));
}

void TFont::SetSize(int Value) {
  long long scaled = static_cast<long long>(Value) * FPixelsPerInch;
  // Rounds half away from zero: 10 points at 96 dpi is (960 + 36) / 72 = 13, so the height becomes
  // -13.
  int pixels = static_cast<int>(scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72));
  SetHeight(-pixels);
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

HFONT TFont::Handle() {
  if (!FHandle) {
    LOGFONTA lf{};
    lf.lfHeight = FHeight;
    // Bold maps to FW_BOLD and anything else to FW_NORMAL; the colour is not part of the font
    // handle.
    lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.Contains(fsItalic);
    lf.lfUnderline = FStyle.Contains(fsUnderline);
    lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
    lf.lfCharSet = FCharset;
    lf.lfPitchAndFamily = FPitch == fpFixed      ? FIXED_PITCH
                          : FPitch == fpVariable ? VARIABLE_PITCH
                                                 : DEFAULT_PITCH;
    // At most LF_FACESIZE - 1 characters are copied, and the zero-initialised LOGFONTA supplies
    // the terminator.
    std::strncpy(lf.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
    FHandle = CreateFontIndirectA(&lf);
  }
  return FHandle;
}

void TFont::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TFont*>(Source);
  if (!other) return TGraphicsObject::Assign(Source);
  if (other == this) return;
  bool same = FName == other->FName && FHeight == other->FHeight && FColor == other->FColor &&
              FStyle == other->FStyle && FCharset == other->FCharset && FPitch == other->FPitch;
  // FPixelsPerInch and the handle are not copied.
  FName = other->FName;
  FHeight = other->FHeight;
  FColor = other->FColor;
  FStyle = other->FStyle;
  FCharset = other->FCharset;
  FPitch = other->FPitch;
  // One notice for the whole copy, and only when something differed.
  if (!same) Changed();
}

// TBrush

TBrush::~TBrush() {
  FreeHandle();
}

// The handle goes whatever the style has become since it was made; deleting the stock null
// brush of a clear brush does nothing.
void TBrush::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TBrush::Changed() {
  HBRUSH old = FHandle;
  FHandle = nullptr;
  TGraphicsObject::Changed();
  if (old) DeleteObject(old);
}

void TBrush::SetColor(TColor Value) {
  if (Value == FColor && FStyle != bsClear) return;
  FColor = Value;
  // Giving a clear brush a colour makes it solid again, as the classic brush does.
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

HBRUSH TBrush::Handle() {
  if (!FHandle) {
    // bsClear uses the stock null brush; every other style, the hatch styles included, gets a
    // solid brush of the colour.
    if (FStyle == bsClear)
      FHandle = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    else
      FHandle = CreateSolidBrush(ColorToRGB(FColor));
  }
  return FHandle;
}

void TBrush::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TBrush*>(Source);
  if (!other) return TGraphicsObject::Assign(Source);
  if (other == this) return;
  FColor = other->FColor;
  FStyle = other->FStyle;
  // Unlike TFont::Assign, this notifies even when nothing differed.
  Changed();
}

// TPen

TPen::~TPen() {
  FreeHandle();
}

void TPen::FreeHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TPen::Changed() {
  HPEN old = FHandle;
  FHandle = nullptr;
  TGraphicsObject::Changed();
  if (old) DeleteObject(old);
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // Negative widths are ignored, as is an unchanged one.
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

HPEN TPen::Handle() {
  if (!FHandle) {
    // psClear gives PS_NULL, and every other style is drawn solid.
    int style = FStyle == psClear ? PS_NULL : PS_SOLID;
    FHandle = CreatePen(style, FWidth, ColorToRGB(FColor));
  }
  return FHandle;
}

void TPen::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TPen*>(Source);
  if (!other) return TGraphicsObject::Assign(Source);
  if (other == this) return;
  // Copies all three attributes before the single Changed, so listeners never see a half-copied
  // pen.
  FColor = other->FColor;
  FWidth = other->FWidth;
  FStyle = other->FStyle;
  Changed();
}
