// Form-data tables of the drawing attribute classes.
#include "vcl/graphics.h"
#include "vcl/properties.h"

// Registers the names that form data uses for the font, brush and pen enumerations, and maps each
// form-data property of a font, brush or pen to its setter. Most properties go straight to a
// setter. A font's Charset accepts either a plain integer or one of the names in kCharsets, so the
// setter receives a charset value in both cases.
VCL_ENUM_NAMES(TFontStyle, {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
               {"fsStrikeOut", fsStrikeOut});
VCL_ENUM_NAMES(TFontPitch, {"fpDefault", fpDefault}, {"fpVariable", fpVariable},
               {"fpFixed", fpFixed});
VCL_ENUM_NAMES(TBrushStyle, {"bsSolid", bsSolid}, {"bsClear", bsClear},
               {"bsHorizontal", bsHorizontal}, {"bsVertical", bsVertical},
               {"bsFDiagonal", bsFDiagonal}, {"bsBDiagonal", bsBDiagonal}, {"bsCross", bsCross},
               {"bsDiagCross", bsDiagCross});
VCL_ENUM_NAMES(TPenStyle, {"psSolid", psSolid}, {"psDash", psDash}, {"psDot", psDot},
               {"psDashDot", psDashDot}, {"psDashDotDot", psDashDotDot}, {"psClear", psClear},
               {"psInsideFrame", psInsideFrame});

// Charset names of the classic files; the value only travels to the font handle.
static const vcl::TEnumName kCharsets[] = {{"ANSI_CHARSET", 0},         {"DEFAULT_CHARSET", 1},
                                           {"SYMBOL_CHARSET", 2},       {"RUSSIAN_CHARSET", 204},
                                           {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255}};

void TFont::DefineProperties(vcl::TPublished<TFont>& p) {
  p.Property("Name", &TFont::SetName);
  p.Property("Height", &TFont::SetHeight);
  p.Property("Size", &TFont::SetSize);
  p.Property("Color", &TFont::SetColor);
  p.Property("Style", &TFont::SetStyle);
  p.Property("Pitch", &TFont::SetPitch);
  // A number is passed through unchanged, so values that have no name in kCharsets still load. A
  // name is looked up in kCharsets, so "RUSSIAN_CHARSET" gives 204.
  p.Custom("Charset", [](TFont* f, const vcl::TPropValue& v, vcl::TReadContext&) {
    if (v.Kind == vcl::TPropValue::vInt)
      f->SetCharset(static_cast<TFontCharset>(v.Int));
    else
      f->SetCharset(static_cast<TFontCharset>(vcl::EnumValue(kCharsets, v, "a charset")));
  });
}

void TBrush::DefineProperties(vcl::TPublished<TBrush>& p) {
  p.Property("Color", &TBrush::SetColor);
  p.Property("Style", &TBrush::SetStyle);
}

void TPen::DefineProperties(vcl::TPublished<TPen>& p) {
  p.Property("Color", &TPen::SetColor);
  p.Property("Width", &TPen::SetWidth);
  p.Property("Style", &TPen::SetStyle);
}
