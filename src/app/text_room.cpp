#include "app/text_room.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "app/Unit1.h"
#include "vcl/form_parser.h"
#include "vcl/graphics.h"
#include "vcl/resources.h"

namespace {

using vcl::TFormNode;

const TFormNode& Child(const TFormNode& form, const std::string& name) {
  for (const TFormNode& child : form.Children)
    if (child.Name == name) return child;
  throw Exception("The form data has no " + name);
}

const vcl::TPropValue* Prop(const TFormNode& node, const std::string& name) {
  for (const vcl::TNamedValue& prop : node.Props)
    if (prop.Name == name) return &prop.Value;
  return nullptr;
}

int IntProp(const TFormNode& node, const std::string& name) {
  const vcl::TPropValue* value = Prop(node, name);
  if (!value || value->Kind != vcl::TPropValue::vInt)
    throw Exception("The form data gives no " + node.Name + "." + name);
  return static_cast<int>(value->Int);
}

// A control's own font where the form data gives one, else its parent's.
void ApplyFont(const TFormNode& node, TFont& font) {
  if (const vcl::TPropValue* name = Prop(node, "Font.Name")) font.SetName(name->Str);
  if (const vcl::TPropValue* height = Prop(node, "Font.Height"))
    font.SetHeight(static_cast<int>(height->Int));
  if (const vcl::TPropValue* style = Prop(node, "Font.Style")) {
    TFontStyles styles;
    const std::array<std::pair<const char*, TFontStyle>, 4> names = {
        {{"fsBold", fsBold},
         {"fsItalic", fsItalic},
         {"fsUnderline", fsUnderline},
         {"fsStrikeOut", fsStrikeOut}}};
    for (const std::string& item : style->Set)
      for (const auto& [text, value] : names)
        if (item == text) styles << value;
    font.SetStyle(styles);
  }
}

TFormNode MainFormData() {
  const std::string_view* text = vcl::FindResource("Unit1.dfm");
  if (!text) throw Exception("The program holds no form data of its main window");
  return vcl::ParseForm(*text, "Unit1.dfm");
}

} // namespace

namespace {

// The advance of every byte of a font, asked of GDI the first time the byte is met, and the
// height of a line. Text is drawn glyph after glyph at whole-pixel advances, with no
// kerning, so a line of plain characters is as wide as the sum of their advances.
class TAdvances {
public:
  void Open(HDC dc, TFont& font) {
    dc_ = dc;
    font_ = &font;
    advances_.fill(kUnknown);
    RECT line{0, 0, 0, 0};
    HGDIOBJ old = SelectObject(dc_, font_->Handle());
    DrawTextA(dc_, "Ag", 2, &line, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc_, old);
    oneLine_ = line.bottom - line.top;
    lineHeight_ = std::max(1, oneLine_);
  }
  // The height of one line, and the same at least 1, to count lines by.
  int OneLine() const { return oneLine_; }
  int LineHeight() const { return lineHeight_; }
  // The width of a line of plain characters; -1 when a byte is a tab, a line end, a prefix
  // mark or another control, which only DrawTextA lays out.
  int64_t PlainWidth(std::string_view text) {
    // Every advance known and plain, the common case, is summed with one test a byte: the
    // others are below zero, and the sum is made again asking for the unknown ones.
    int64_t width = 0;
    for (const char c : text) {
      const int advance = advances_[static_cast<unsigned char>(c)];
      if (advance < 0) return AskedWidth(text);
      width += advance;
    }
    return width;
  }

private:
  static constexpr int kUnknown = -2;
  int64_t AskedWidth(std::string_view text) {
    int64_t width = 0;
    for (const char c : text) {
      int advance = advances_[static_cast<unsigned char>(c)];
      if (advance == kUnknown) advance = Ask(c);
      if (advance < 0) return -1;
      width += advance;
    }
    return width;
  }
  int Ask(char c) {
    SIZE size{};
    HGDIOBJ old = SelectObject(dc_, font_->Handle());
    const bool plain = static_cast<unsigned char>(c) >= 0x20 && c != '&' &&
                       GetTextExtentPoint32A(dc_, &c, 1, &size) && size.cx >= 0;
    SelectObject(dc_, old);
    return advances_[static_cast<unsigned char>(c)] = plain ? size.cx : -1;
  }

  HDC dc_ = nullptr;
  TFont* font_ = nullptr;
  std::array<int, 256> advances_{};
  int oneLine_ = 1;
  int lineHeight_ = 1;
};

} // namespace

struct TTextRoom::TAreas {
  struct TArea {
    TFont* Font;
    int Width;
    int Height; // 0: one line
    UINT Format;
    TAdvances* Advances;
    // A wrapped place: the lines one line of text takes, and the lines the place holds.
    int OneLineRows = 0;
    int Rows = 0;
  };
  TFont windowFont, headingFont;
  TAdvances windowAdvances, headingAdvances;
  std::array<TArea, 4> areas{};
  HDC dc = CreateCompatibleDC(nullptr);
  ~TAreas() { DeleteDC(dc); }
};

TTextRoom::TTextRoom(int listedTests) : areas_(std::make_unique<TAreas>()) {
  const TFormNode form = MainFormData();
  TAreas& a = *areas_;
  ApplyFont(form, a.windowFont);
  const TFormNode& label = Child(form, "Label1");
  a.headingFont.Assign(&a.windowFont);
  ApplyFont(label, a.headingFont);

  // The heading runs on until the sound switch at the top covers it.
  const int headingRoom = IntProp(Child(form, "SoundOnBox"), "Left") - IntProp(label, "Left");
  const TFormNode& panel = Child(form, "StaticText1");
  const TFormNode& list = Child(form, "ListBox1");
  const int edge = GetSystemMetrics(SM_CXEDGE);
  const int rows = (IntProp(list, "Height") - 2 * edge) / IntProp(list, "ItemHeight");
  const int scrollBar = listedTests > rows ? GetSystemMetrics(SM_CXVSCROLL) : 0;

  const UINT wrapped = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
  a.areas[int(TTextPlace::Heading)] = {&a.headingFont, headingRoom, 0,
                                       DT_SINGLELINE | DT_EXPANDTABS, &a.headingAdvances};
  a.areas[int(TTextPlace::TestList)] = {
      &a.windowFont, IntProp(list, "Width") - 2 * edge - scrollBar, 0,
      DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX, &a.windowAdvances};
  a.areas[int(TTextPlace::Panel)] = {&a.windowFont, IntProp(panel, "Width"),
                                     IntProp(panel, "Height"), wrapped, &a.windowAdvances};
  a.areas[int(TTextPlace::OptionBox)] = {&a.windowFont, kOptionTextWidth, kOptionTextHeight,
                                         wrapped, &a.windowAdvances};
  a.windowAdvances.Open(a.dc, a.windowFont);
  a.headingAdvances.Open(a.dc, a.headingFont);
  for (TAreas::TArea& area : a.areas) {
    const int lineHeight = area.Advances->LineHeight();
    area.OneLineRows = (area.Advances->OneLine() + lineHeight - 1) / lineHeight;
    area.Rows = area.Height / lineHeight;
  }
}

TTextRoom::~TTextRoom() = default;

// A line of plain characters that fits is one line as wide as the sum of their advances:
// nothing wraps it.
TTextFit TTextRoom::Measure(TTextPlace place, std::string_view text) {
  const TAreas::TArea& area = areas_->areas[int(place)];
  const int64_t plain = area.Advances->PlainWidth(text);
  const bool oneLine = plain >= 0 && (area.Height == 0 ? plain <= INT_MAX : plain <= area.Width);
  if (oneLine && !text.empty()) {
    if (area.Height == 0) return {false, int(plain), area.Width, false};
    return {true, area.OneLineRows, area.Rows, false};
  }
  return LayOut(place, text);
}

TTextFit TTextRoom::LayOut(TTextPlace place, std::string_view text) {
  const TAreas::TArea& area = areas_->areas[int(place)];
  const int lineHeight = area.Advances->LineHeight();
  HDC dc = areas_->dc;
  HGDIOBJ old = SelectObject(dc, area.Font->Handle());
  RECT r{0, 0, area.Width, 0};
  DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | area.Format);
  SelectObject(dc, old);
  if (area.Height == 0) return {false, r.right - r.left, area.Width, false};
  return {true, (r.bottom - r.top + lineHeight - 1) / lineHeight, area.Height / lineHeight,
          r.right - r.left > area.Width};
}
