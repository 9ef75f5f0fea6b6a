// Fuzz target: the text viewer's escape reader, line painter, stripped copy, link finder and
// text as shown, fed arbitrary bytes. The input's first byte picks the view's look (a
// background picture, the frame, a horizontal scroll, selection by what is shown, the code
// page: Windows-1251 or UTF-8); the rest, split at line feeds, is the text. Each line is drawn
// on a memory canvas with its underlines, its links are found, its shown characters mapped,
// and the whole text is painted in a view on the headless desktop, clicked at three places and
// copied. Nothing may crash, trip a sanitizer, or break what the finder promises about the
// links it reports or the shown line about its cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "viewer/ansiview.h"
#include "viewer/ansiview_shown.h"
#include "win32/headless/headless.h"

namespace {

struct TFuzzView : TAnsiView {
  using TAnsiView::DoLinkClick;
  using TAnsiView::DrawAnsiLine;
  using TAnsiView::DrawLinkOverlays;
  using TAnsiView::FCanvas;
  using TAnsiView::FindLinks;
  using TAnsiView::FLineHeight;
  using TAnsiView::TAnsiView;
};

void Check(bool holds) {
  if (!holds) std::abort();
}

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

// What every link the finder reports must be: a non-empty piece of the stripped line, of its
// kind, with its rectangle in order on its row.
void CheckLinks(const std::vector<TAvLink>& links, const std::string& stripped, int lineHeight) {
  for (const TAvLink& link : links) {
    Check(!link.LinkText.empty() && stripped.find(link.LinkText) != std::string::npos);
    Check(link.Kind <= 2);
    Check(link.Kind != 0 || link.LinkText.find('@') != std::string::npos);
    Check(link.Kind != 1 || StartsWith(link.LinkText, "http://"));
    Check(link.Kind != 2 || StartsWith(link.LinkText, "ftp://"));
    Check(link.X1 <= link.X2 && link.Y2 - link.Y1 == lineHeight);
  }
}

// Every cell of the line and a few past it stand for a column whose cells hold them; the
// characters lie in the stored line.
void CheckShown(const std::string& line, UINT codePage) {
  const TAnsiShownLine shown(line, codePage);
  Check(shown.Width() == AnsiShownWidth(line, codePage));
  for (const TAnsiShownChar& c : shown.Chars())
    Check(c.Column >= 1 && c.Column <= shown.Columns() && c.Byte + c.Bytes <= line.size() &&
          c.Cell >= 0 && c.Cells >= 0);
  for (int cell = -2; cell < shown.Width() + 3 && cell < 4096; ++cell) {
    const int column = shown.ColumnAt(cell);
    Check(shown.FirstCell(column) <= cell && cell < shown.EndCell(column));
  }
  Check(shown.Text(1, shown.Columns()).size() <= line.size());
  TAnsiColumns columns;
  Check(shown.ColumnsOfUtf8(0, shown.Utf8().size(), columns) == !shown.Chars().empty());
}

struct Desk {
  Desk() {
    headless::Install(640, 480);
    form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    view = new TFuzzView(form);
    view->SetParent(form);
    view->SetBounds(0, 0, 240, 120);
    view->Font()->SetHeight(-12);
    std::vector<uint32_t> pixels(8 * 8, 0xC0D0E0);
    tile.SetPixels(8, 8, pixels.data());
    form->Show();
    headless::PumpMessages();
    memory.SetSize(320, 32);
    memory.Canvas()->SetFont(view->Font());
  }
  TForm* form = nullptr;
  TFuzzView* view = nullptr;
  TBitmap tile;
  TBitmap memory;
};

Desk* desk = nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The desktop, the fonts and the font library's own set-up are made once, before inputs are
// watched for leaks; one input with links warms up the underlined face.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  desk = new Desk;
  const char warmUp[] = "\x01x@y http://h \x1b[1;31mred";
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(warmUp), sizeof warmUp - 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  TFuzzView* view = desk->view;
  uint8_t look = data[0];
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  TStringList lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.Add(text.substr(start, end - start));
    start = end + 1;
  }

  view->SetBackgroundBitmap(look & 1 ? &desk->tile : nullptr);
  view->SetBackgroundStyle(look & 1 ? bsTiled : bsNoBitmap);
  view->SetBorderStyle(look & 2 ? bsSingle : bsNone);
  view->SetCodePage(look & 0x80 ? 65001 : 1251);
  TCanvas* canvas = desk->memory.Canvas();
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines.Get(i);
    std::string stripped = TAnsiView::StripEscapes(line);
    Check(stripped.size() <= line.size());
    view->DrawAnsiLine(canvas, 0, 0, line);
    view->DrawLinkOverlays(canvas, 0, 0, stripped);
    std::vector<TAvLink> links;
    view->FindLinks(canvas, stripped, 0, INT32_MAX, links);
    CheckLinks(links, stripped, view->FLineHeight);
    CheckShown(line, view->CodePage());
  }

  // The same text in a view: painted, scrolled, painted again, clicked and copied.
  view->SetSelectShownText(look & 0x40);
  view->SetLines(&lines);
  view->ScrollTo(look >> 2, 0);
  view->Repaint();
  std::vector<std::string> reported;
  view->OnLinkClicked = [&](TObject*, const std::string& link) { reported.push_back(link); };
  for (POINT p : {POINT{1, 1}, POINT{60, 20}, POINT{200, 100}})
    view->DoLinkClick(p.x, p.y);
  view->OnLinkClicked = nullptr;
  view->SelectAll();
  view->CopyToClipboard();
  view->FCanvas->FreeHandle();
  for (const std::string& link : reported) {
    bool found = false;
    for (int i = 0; i < lines.Count() && !found; ++i)
      found = TAnsiView::StripEscapes(lines.Get(i)).find(link) != std::string::npos;
    Check(found);
  }
  return 0;
}
