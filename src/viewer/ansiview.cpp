// TAnsiView itself: creation in its fixed order, the objects it owns, its published
// properties and their setters (each repaints only on a real change), the character cell and
// the answer to the dialog manager.
#include "viewer/ansiview.h"

#include <algorithm>

#include "vcl/properties.h"

VCL_ENUM_NAMES(TBackgroundStyle, {"bsNoBitmap", bsNoBitmap}, {"bsStretched", bsStretched},
               {"bsTiled", bsTiled}, {"bsTiledAndScrolled", bsTiledAndScrolled});

// The viewer has a frame or none.
static const vcl::TEnumName kBorderStyles[] = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};

// In the order a form stores them, after the inherited ones.
void TAnsiView::DefineProperties(vcl::TPublished<TAnsiView>& p) {
  p.Object("Font", &TAnsiView::Font);
  p.Property("Color", &TAnsiView::SetColor);
  p.Object("Lines", &TAnsiView::Lines);
  p.Property("SelectColor", &TAnsiView::SetSelectColor);
  p.Property("TextColor", &TAnsiView::SetTextColor);
  p.Custom("BorderStyle", [](TAnsiView* v, const vcl::TPropValue& value, vcl::TReadContext&) {
    v->SetBorderStyle(
        static_cast<TBorderStyle>(vcl::EnumValue(kBorderStyles, value, "a border style")));
  });
  p.Property("ShowPages", &TAnsiView::SetShowPages);
  p.Object("BackgroundBitmap", &TAnsiView::BackgroundBitmap);
  p.Property("BackgroundStyle", &TAnsiView::SetBackgroundStyle);
  p.Property("HideScrollBars", &TAnsiView::SetHideScrollBars);
  p.Event("OnLinkClicked", &TAnsiView::OnLinkClicked);
  p.Property("CodePage", &TAnsiView::SetCodePage);
  p.Property("SelectShownText", &TAnsiView::SetSelectShownText);
  // The viewer hooks these itself; form data setting one would silently replace its handling.
  p.Unpublished("OnMouseDown");
  p.Unpublished("OnMouseUp");
  p.Unpublished("OnMouseMove");
}

TAnsiView::TAnsiView(TComponent* AOwner) : TCustomControl(AOwner) {
  try {
    FLines = std::make_unique<TStringList>();
  } catch (...) {
    MessageBoxA(nullptr, "Can`t create List for text lines", "Error", MB_OK);
    // A viewer without its list could do nothing at all: it is not made.
    throw;
  }
  FColor = clWhite;
  FSelectColor = clTeal;
  FTextColor = clBlack;
  FFont = std::make_unique<TFont>();
  FFont->SetName("Courier New");
  FFont->SetColor(FTextColor);
  FBackgroundBitmap = std::make_unique<TBitmap>();
  FBackgroundStyle = bsNoBitmap;
  // Form data fills the bitmap in place; the view shows it as it would an assigned one.
  FBackgroundBitmap->OnChange = [this](TObject*) { Invalidate(); };
  FMaxLineLength = 0;
  SetBounds(FLeft, FTop, 200, 300);
  FFont->OnChange = [this](TObject*) { FontChanged(); };
  FontChanged();
  SetAlign(alNone);
  FCurTextColor = FTextColor;
  FCurBackColor = FColor;
  OnMouseDown = Bind(this, &TAnsiView::ViewMouseDown);
  OnMouseUp = Bind(this, &TAnsiView::ViewMouseUp);
  OnMouseMove = Bind(this, &TAnsiView::ViewMouseMove);
  FSelecting = false;
}

TAnsiView::~TAnsiView() {
  OnMouseDown = nullptr;
  OnMouseUp = nullptr;
  OnMouseMove = nullptr;
  FFont->OnChange = nullptr;
  FBackgroundBitmap->OnChange = nullptr;
  FLines.reset();
  FFont.reset();
  FBackgroundBitmap.reset();
}

void TAnsiView::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Made with both bars; the layout shows and hides them.
  Params.Style |= WS_HSCROLL | WS_VSCROLL;
}

void TAnsiView::FontChanged() {
  // The font's handle is made first: should that fail, no DC is left taken.
  HFONT font = FFont->Handle();
  TEXTMETRICA tm{};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  if (!GetTextMetricsA(dc, &tm)) tm = TEXTMETRICA{};
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // A font that measures nothing, or a measurement that failed, leaves the cell as it was (one
  // pixel at first): the layout, the painter and the mouse divide by it.
  const int width = tm.tmAveCharWidth, height = tm.tmHeight + tm.tmExternalLeading;
  FCharWidth = width > 0 ? width : std::max(FCharWidth, 1);
  FLineHeight = height > 0 ? height : std::max(FLineHeight, 1);
  UpdateLayout();
  Repaint();
  // A new font always shows column 0; the top line stays as far as the new range allows.
  ScrollTo(0, FTopLine);
}

void TAnsiView::SetLines(TStrings* Value) {
  FLines->Assign(Value);
  MeasureLines();
  if (FShowPages) {
    // Markers that came with the text go first, so they are not doubled.
    RemovePageMarkers();
    InsertPageMarkers();
  }
  UpdateLayout();
  Repaint();
}

void TAnsiView::SetFont(TFont* Value) {
  FFont->Assign(Value);
}

void TAnsiView::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  FCurBackColor = Value;
  Repaint();
}

void TAnsiView::SetTextColor(TColor Value) {
  if (Value == FTextColor) return;
  FTextColor = Value;
  FFont->SetColor(Value);
  FCurTextColor = Value;
  Repaint();
}

void TAnsiView::SetSelectColor(TColor Value) {
  if (Value == FSelectColor) return;
  FSelectColor = Value;
  Repaint();
}

void TAnsiView::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The scroll ranges take the frame into account at the next layout.
  Repaint();
}

void TAnsiView::WMGetDlgCode(TMessage& Message) {
  // Arrows and characters are the viewer's, not the dialog's.
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}
