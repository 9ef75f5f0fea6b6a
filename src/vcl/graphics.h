// Colours and the drawing attribute objects: TFont, TBrush, TPen.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/component.h"
#include "vcl/events.h"
#include "vcl/types.h"

// 0x00BBGGRR, or a system colour: the high bit set and the colour index in the low byte.
enum TColor : int32_t {};

constexpr TColor MakeTColor(uint32_t value) {
  return static_cast<TColor>(static_cast<int32_t>(value));
}
constexpr TColor SystemColor(int index) {
  return MakeTColor(0x80000000u | uint32_t(index));
}

constexpr TColor clBlack = MakeTColor(0x000000), clMaroon = MakeTColor(0x000080),
                 clGreen = MakeTColor(0x008000), clOlive = MakeTColor(0x008080),
                 clNavy = MakeTColor(0x800000), clPurple = MakeTColor(0x800080),
                 clTeal = MakeTColor(0x808000), clGray = MakeTColor(0x808080),
                 clSilver = MakeTColor(0xC0C0C0), clRed = MakeTColor(0x0000FF),
                 clLime = MakeTColor(0x00FF00), clYellow = MakeTColor(0x00FFFF),
                 clBlue = MakeTColor(0xFF0000), clFuchsia = MakeTColor(0xFF00FF),
                 clAqua = MakeTColor(0xFFFF00), clLtGray = clSilver, clDkGray = clGray,
                 clWhite = MakeTColor(0xFFFFFF), clMoneyGreen = MakeTColor(0xC0DCC0),
                 clSkyBlue = MakeTColor(0xF0CAA6), clCream = MakeTColor(0xF0FBFF),
                 clMedGray = MakeTColor(0xA4A0A0), clNone = MakeTColor(0x1FFFFFFF),
                 clDefault = MakeTColor(0x20000000);

constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                 clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                 clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                 clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                 clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                 clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16),
                 clGrayText = SystemColor(17), clBtnText = SystemColor(18),
                 clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                 cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22),
                 clInfoText = SystemColor(23), clInfoBk = SystemColor(24);

// Plain RGB for drawing calls: system colours are looked up with GetSysColor.
COLORREF ColorToRGB(TColor Color);
// The colour's name ("clBtnFace") or "$00BBGGRR"; and back. IdentToColor is false for an unknown
// name.
std::string ColorToString(TColor Color);
bool IdentToColor(const std::string& Ident, TColor& Color);

// Base of the attribute objects: OnChange tells the owner (a canvas, a control) to catch up.
class TGraphicsObject : public TPersistent {
public:
  using inherited = TPersistent;
  TNotifyEvent OnChange;

protected:
  virtual void Changed();
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = uint8_t;

class TFont : public TGraphicsObject {
public:
  using inherited = TGraphicsObject;
  static void DefineProperties(vcl::TPublished<TFont>& p);
  TFont();
  ~TFont() override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Negative: the character height in pixels; positive: the cell height.
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  // Points at the screen's 96 pixels per inch.
  int Size() const;
  void SetSize(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  int PixelsPerInch() const { return FPixelsPerInch; }

  // A font handle for the current attributes, made on first use and kept until a change.
  HFONT Handle();
  void Assign(TPersistent* Source) override;

protected:
  void Changed() override;

private:
  void FreeHandle();

  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  int FPixelsPerInch = 96;
  HFONT FHandle = nullptr;
};

enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class TBrush : public TGraphicsObject {
public:
  using inherited = TGraphicsObject;
  static void DefineProperties(vcl::TPublished<TBrush>& p);
  ~TBrush() override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // bsClear gives the null brush.
  HBRUSH Handle();
  void Assign(TPersistent* Source) override;

protected:
  void Changed() override;

private:
  void FreeHandle();
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  HBRUSH FHandle = nullptr;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TGraphicsObject {
public:
  using inherited = TGraphicsObject;
  static void DefineProperties(vcl::TPublished<TPen>& p);
  ~TPen() override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  HPEN Handle();
  void Assign(TPersistent* Source) override;

protected:
  void Changed() override;

private:
  void FreeHandle();
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  HPEN FHandle = nullptr;
};
