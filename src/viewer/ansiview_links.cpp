// Addresses and links in the text: the blue underlines that the painter draws over a row, and
// the hit test of a click, which flashes the links under the mouse in red and reports their
// text through OnLinkClicked. Nothing is ever opened or run because of a link.
//
// Both find links in the stripped line with one rule: a marker ("@", "ftp://", "http://"),
// the run of lead characters just before it and the run of tail characters just after it.
// The painter and the hit test use different character sets, so they do not always agree on
// where a link ends.
#include <algorithm>
#include <bitset>

#include "viewer/ansiview.h"
#include "viewer/ansiview_text_out.h"

namespace {

using TCharSet = std::bitset<256>;

TCharSet CharSet(std::string_view Members) {
  TCharSet set;
  for (char c : Members)
    set.set(static_cast<unsigned char>(c));
  return set;
}

const TCharSet kLetters = CharSet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const TCharSet kDigits = CharSet("0123456789");
const TCharSet kNone;
const TCharSet kPainterAddress = kLetters | kDigits | CharSet("-._");
const TCharSet kHitAddress = kLetters | CharSet(".");
const TCharSet kUrl = kLetters | kDigits | CharSet("-./:_~");
// The hit test lets a link run to the next space or tab.
const TCharSet kNotBlank = ~CharSet(" \t");

struct TLinkRule {
  uint8_t Kind;
  std::string_view Marker;
  const TCharSet& Lead;
  const TCharSet& Tail;
};

// In the order of the passes: addresses, then "ftp://", then "http://".
const TLinkRule kPainterRules[] = {{0, "@", kPainterAddress, kPainterAddress},
                                   {2, "ftp://", kNone, kUrl},
                                   {1, "http://", kNone, kUrl}};
const TLinkRule kHitRules[] = {{0, "@", kHitAddress, kHitAddress},
                               {2, "ftp://", kNone, kNotBlank},
                               {1, "http://", kNone, kNotBlank}};

bool In(const TCharSet& Set, char c) {
  return Set.test(static_cast<unsigned char>(c));
}

// Calls Found(before, link) for each link of the rule in S, from left to right, while it
// returns true; `before` is the text between the previous link (or the start) and this one.
template <class F> void ForEachLink(std::string_view S, const TLinkRule& Rule, F Found) {
  size_t marker;
  while ((marker = S.find(Rule.Marker)) != std::string_view::npos) {
    size_t start = marker;
    while (start > 0 && In(Rule.Lead, S[start - 1]))
      --start;
    size_t end = marker + Rule.Marker.size();
    while (end < S.size() && In(Rule.Tail, S[end]))
      ++end;
    if (!Found(S.substr(0, start), S.substr(start, end - start))) return;
    S.remove_prefix(end);
  }
}

// The width with tabs expanded (stops every eight average character widths), as the text
// would take when drawn on its own.
int TabbedWidth(TCanvas* Canvas, std::string_view Text, UINT CodePage) {
  return AnsiTabbedWidth(Canvas->Handle(), Text, CodePage);
}

} // namespace

void TAnsiView::DrawLinkOverlays(TCanvas* Canvas, int X0, int Y, const std::string& Stripped) {
  // Links start further right as a pass goes on: past the visible edge it can stop.
  int right = VisibleBox(Canvas).Right;
  TFont* font = Canvas->Font();
  for (const TLinkRule& rule : kPainterRules) {
    int x = X0;
    ForEachLink(Stripped, rule, [&](std::string_view before, std::string_view link) {
      x += TabbedWidth(Canvas, before, FCodePage);
      if (x >= right) return false;
      TColor color = font->Color();
      TFontStyles style = font->Style();
      font->SetColor(clBlue);
      font->SetStyle(TFontStyles{fsUnderline});
      TabbedTextOutA(Canvas->Handle(), x, Y, link.data(), static_cast<int>(link.size()), 0, nullptr,
                     0);
      font->SetColor(color);
      font->SetStyle(style);
      x += TabbedWidth(Canvas, link, FCodePage);
      return true;
    });
  }
}

void TAnsiView::FindLinks(TCanvas* Canvas, const std::string& Stripped, int Y, int XLimit,
                          std::vector<TAvLink>& Links) {
  for (const TLinkRule& rule : kHitRules) {
    int x = 0;
    ForEachLink(Stripped, rule, [&](std::string_view before, std::string_view link) {
      // The text in front of an address is measured without expanding its tabs.
      x += rule.Kind == 0 ? AnsiPlainWidth(Canvas->Handle(), before, FCodePage)
                          : TabbedWidth(Canvas, before, FCodePage);
      if (x > XLimit) return false;
      int right = x + TabbedWidth(Canvas, link, FCodePage);
      Links.push_back(TAvLink{std::string(link), rule.Kind, x, right, Y, Y + FLineHeight});
      x = right;
      return true;
    });
  }
}

void TAnsiView::DoLinkClick(int X, int Y) {
  TCanvas* canvas = Canvas();
  // Measured in the font the lines are painted in, also before the first paint.
  canvas->SetFont(FFont.get());
  // Text x of a client x: the text starts right of the line numbers, and scrolls.
  const int64_t shift = int64_t{FLeftCol} * FCharWidth - GutterWidth();
  const int64_t xt = X + shift;
  const int yt = Y;
  // Links that start right of the click cannot be under it.
  std::vector<TAvLink> links;
  const int rows = RowCount();
  for (int r = 0; r < FVisibleLines && r < rows - FTopLine; ++r)
    if (!IsMarkerRow(FTopLine + r))
      FindLinks(canvas, StripEscapes(LineText(LineOfRow(FTopLine + r))), r * FLineHeight,
                ansiview::Cells(xt), links);
  for (const TAvLink& link : links) {
    // Bounds are inclusive: a click on the pixel row two rows share hits both.
    if (xt < link.X1 || xt > link.X2 || yt < link.Y1 || yt > link.Y2 || !OnLinkClicked) continue;
    TColor color = canvas->Font()->Color();
    canvas->Font()->SetColor(clRed);
    canvas->TextOut(ansiview::Pixels(link.X1 - shift), link.Y1, link.LinkText);
    canvas->Font()->SetColor(color);
    TAvLinkEvent handler = OnLinkClicked; // the handler may assign another
    handler(this, link.LinkText);
  }
}

void TAnsiView::GetAccessibleInfo(TAccessibleInfo& Info) {
  TCustomControl::GetAccessibleInfo(Info);
  Info.Role = arText;
  Info.HasText = true;
  std::string text;
  // A source may be larger than memory: what is in view is read out of it.
  const int first = FSource ? TopLine() : 0;
  const int end = FSource ? std::min(LineCount(), first + FPageLines) : LineCount();
  for (int i = first; i < end; ++i) {
    if (i > first) text += '\n';
    std::string line = StripEscapes(LineText(i));
    int line_start = static_cast<int>(text.size());
    for (const TLinkRule& rule : kHitRules) {
      size_t at = 0;
      ForEachLink(line, rule, [&](std::string_view before, std::string_view link) {
        at += before.size();
        std::string uri = (rule.Kind == 0 ? "mailto:" : "") + std::string(link);
        Info.Links.push_back({line_start + static_cast<int>(at),
                              line_start + static_cast<int>(at + link.size()), uri});
        at += link.size();
        return true;
      });
    }
    text += line;
  }
  Info.Text = text;
}
