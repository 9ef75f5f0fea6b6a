// The text viewer's speed, on a full 80 x 50 view in the program's look (Courier New over a
// tiled picture):
// - assigning the lines and laying them out grows linearly with the line count (the
//   complexity fit should say N);
// - scrolling by one line moves the pixels and repaints a strip, and should cost the program
//   at most a quarter of repainting the whole view (BM_ScrollOneLine program_us against
//   BM_RepaintWholeView). The in-memory display moves its copy of the window as the X server
//   moves what it shows: that part is reported as server_us, and program_us is the rest;
// - a view of lines that change colour every 4 characters repaints within 3 x the same view
//   of plain text (BM_RepaintWholeView/sgr against /plain);
// - painting is bounded by the visible rows: 1 000 000 lines repaint as fast as 100, and as
//   fast from a line source as from Lines (BM_RepaintSource/1 against /0);
// - while a selection is dragged each mouse move runs the line painter alone, under 4 ms;
// - no hostile line of 4 KB costs more than 10 x per byte what a plain line of that length
//   costs to draw (BM_DrawHostileLine: vs_plain);
// - assigning 100 000 coloured lines measured by their cells as drawn (selection by what is
//   shown, which reads every escape sequence) takes under 100 ms (BM_AssignLinesShownText/1;
//   /0 beside it measures the stored characters);
// - a view of UTF-8 text whose characters the viewer's font has repaints within 1.3 x the
//   same view of ASCII (BM_RepaintCodePage/utf8 against /ascii); the view of characters only
//   a fallback font has, and of Windows-1251 Cyrillic, are shown beside them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "viewer/ansiview.h"
#include "win32/headless/headless.h"

namespace {

enum LineKind { kPlain, kSgr };

// The viewer, with its cell and painter in view.
struct TBenchView : TAnsiView {
  using TAnsiView::DrawAnsiLine;
  using TAnsiView::DrawLinkOverlays;
  using TAnsiView::FCanvas;
  using TAnsiView::FCharWidth;
  using TAnsiView::FLineHeight;
  using TAnsiView::FPrevSelEndLine;
  using TAnsiView::FSelecting;
  using TAnsiView::FSelEndCol;
  using TAnsiView::FSelEndLine;
  using TAnsiView::FSelStartCol;
  using TAnsiView::FSelStartLine;
  using TAnsiView::PaintLines;
  using TAnsiView::TAnsiView;
};

// A shown form holding a viewer with the program's look: Courier New, tiled background.
struct ViewOnForm {
  ViewOnForm() {
    headless::Install(1280, 1024);
    form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 1200, 1000);
    view = new TBenchView(form);
    view->SetParent(form);
    view->Font()->SetHeight(-12);
    std::vector<uint32_t> tile(32 * 32);
    for (size_t i = 0; i < tile.size(); ++i)
      tile[i] = 0xD0D0D0 + static_cast<uint32_t>(i % 7) * 0x010101;
    TBitmap bitmap;
    bitmap.SetPixels(32, 32, tile.data());
    view->SetBackgroundBitmap(&bitmap);
    view->SetBackgroundStyle(bsTiled);
    form->Show();
    headless::PumpMessages();
  }
  ~ViewOnForm() { Application->DestroyComponents(); }

  // Sizes the client area to cols x rows cells, without scroll bars.
  void SetCells(int cols, int rows) {
    view->SetHideScrollBars(true);
    view->SetBounds(0, 0, cols * view->FCharWidth, rows * view->FLineHeight);
  }
  // A full 80 x 50 view of `count` lines of the kind.
  void ShowLines(int count, LineKind kind = kPlain);

  TForm* form = nullptr;
  TBenchView* view = nullptr;
};

// A line of 80 visible characters: plain, or with a colour change every 4 characters.
std::string MakeLine(int i, LineKind kind) {
  std::string text =
      "Line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog, ";
  while (text.size() < 80)
    text += "and again ";
  text.resize(80);
  if (kind == kPlain) return text;
  std::string line;
  for (size_t at = 0; at < text.size(); at += 4)
    line += "\x1b[" + std::to_string(31 + at / 4 % 7) + "m" + text.substr(at, 4);
  return line;
}

TStringList* MakeLines(int count, LineKind kind = kPlain) {
  auto* lines = new TStringList;
  lines->BeginUpdate();
  for (int i = 0; i < count; ++i)
    lines->Add(MakeLine(i, kind));
  lines->EndUpdate();
  return lines;
}

void ViewOnForm::ShowLines(int count, LineKind kind) {
  SetCells(80, 50);
  std::unique_ptr<TStringList> lines(MakeLines(count, kind));
  view->SetLines(lines.get());
}

void BM_AssignLinesAndLayout(benchmark::State& state) {
  ViewOnForm f;
  f.SetCells(80, 50);
  TStringList* lines = MakeLines(static_cast<int>(state.range(0)));
  for (auto _ : state)
    f.view->SetLines(lines);
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  delete lines;
}
BENCHMARK(BM_AssignLinesAndLayout)
    ->RangeMultiplier(10)
    ->Range(1'000, 1'000'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Assigning 100 000 coloured lines measured by their stored characters (0) and by their cells
// as drawn (1, selection by what is shown): the second reads every escape sequence.
void BM_AssignLinesShownText(benchmark::State& state) {
  ViewOnForm f;
  f.SetCells(80, 50);
  f.view->SetSelectShownText(state.range(0) != 0);
  std::unique_ptr<TStringList> lines(MakeLines(100'000, kSgr));
  for (auto _ : state)
    f.view->SetLines(lines.get());
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_AssignLinesShownText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Processor time per iteration of the loop that follows, split between the display moving its
// copy of the window (on X11 the server's work) and the rest, which the program pays.
class ServerShare {
public:
  explicit ServerShare(benchmark::State& state)
      : state_(state), server_(ServerSeconds()), total_(CpuSeconds()) {}
  ~ServerShare() {
    double server = ServerSeconds() - server_, total = CpuSeconds() - total_;
    auto perIteration = [](double seconds) {
      return benchmark::Counter(seconds * 1e6, benchmark::Counter::kAvgIterations);
    };
    state_.counters["server_us"] = perIteration(server);
    state_.counters["program_us"] = perIteration(total - server);
  }

private:
  static double ServerSeconds() { return headless::Instance().MoveSeconds(); }
  static double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

  benchmark::State& state_;
  double server_, total_;
};

// One line down, then one line up, each painted at once: the cost of one step is reported.
void BM_ScrollOneLine(benchmark::State& state) {
  ViewOnForm f;
  f.ShowLines(1000);
  HWND h = f.view->Handle();
  bool down = true;
  ServerShare share(state);
  for (auto _ : state) {
    f.view->ScrollBy(1, down ? SB_LINEDOWN : SB_LINEUP, 0);
    UpdateWindow(h);
    down = !down;
  }
}
BENCHMARK(BM_ScrollOneLine)->Unit(benchmark::kMicrosecond);

// Arguments: the kind of line, and the number of lines.
void BM_RepaintWholeView(benchmark::State& state) {
  ViewOnForm f;
  f.ShowLines(static_cast<int>(state.range(1)), static_cast<LineKind>(state.range(0)));
  ServerShare share(state);
  for (auto _ : state)
    f.view->Repaint();
}
BENCHMARK(BM_RepaintWholeView)
    ->ArgNames({"sgr", "lines"})
    ->Args({kPlain, 1000})
    ->Args({kSgr, 1000})
    ->Args({kPlain, 100})
    ->Args({kPlain, 1'000'000})
    ->Unit(benchmark::kMicrosecond);

// The lines of a list given out one at a time, as a file read on demand would give them.
class TListSource : public TAnsiLineSource {
public:
  explicit TListSource(TStringList* Lines) : FLines(Lines) {}
  int64_t LineCount() override { return FLines->Count(); }
  std::string Line(int64_t Index) override { return FLines->Get(static_cast<int>(Index)); }
  int64_t LongestLine() override { return 80; }

private:
  TStringList* FLines;
};

// Repainting 1 000 000 lines shown from a source (1) against the same lines as Lines (0).
void BM_RepaintSource(benchmark::State& state) {
  ViewOnForm f;
  f.SetCells(80, 50);
  std::unique_ptr<TStringList> lines(MakeLines(1'000'000));
  TListSource source(lines.get());
  if (state.range(0))
    f.view->SetLineSource(&source);
  else
    f.view->SetLines(lines.get());
  ServerShare share(state);
  for (auto _ : state)
    f.view->Repaint();
}
BENCHMARK(BM_RepaintSource)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

enum TextKind { kAscii, kCyrillic1251, kUtf8, kUtf8Fallback };

// 80 characters a line, 50 lines: ASCII, Windows-1251 Cyrillic, UTF-8 that Courier New has,
// UTF-8 (CJK, two cells a character) that only a fallback font has.
TStringList* MakeCodePageLines(TextKind kind) {
  static const char* const kWords[] = {
      "plain text line ",
      "Ïðèâåò ìèð ",
      "GrÃ¼Ã"
      "e ÐÑÐ¸ Â½ Â«â¬Â» ",
      "æ¥æ¬èª ",
  };
  const int chars = kind == kUtf8Fallback ? 40 : 80; // the same 80 cells
  // The word's characters: bytes, or UTF-8 sequences.
  std::vector<std::string> pieces;
  for (const char* p = kWords[kind]; *p;) {
    const char* next = p + 1;
    while (kind >= kUtf8 && *next && (static_cast<unsigned char>(*next) & 0xC0) == 0x80)
      ++next;
    pieces.emplace_back(p, next);
    p = next;
  }
  auto* lines = new TStringList;
  for (int i = 0; i < 1000; ++i) {
    std::string line;
    for (int k = 0; k < chars; ++k)
      line += pieces[static_cast<size_t>(i + k) % pieces.size()];
    lines->Add(line);
  }
  return lines;
}

void BM_RepaintCodePage(benchmark::State& state) {
  ViewOnForm f;
  const auto kind = static_cast<TextKind>(state.range(0));
  f.SetCells(80, 50);
  f.view->SetCodePage(kind >= kUtf8 ? 65001 : 1251);
  std::unique_ptr<TStringList> lines(MakeCodePageLines(kind));
  f.view->SetLines(lines.get());
  f.view->Repaint(); // the glyphs are made once, not in the loop
  ServerShare share(state);
  for (auto _ : state)
    f.view->Repaint();
}
BENCHMARK(BM_RepaintCodePage)
    ->ArgName("ascii_1251_utf8_fallback")
    ->DenseRange(kAscii, kUtf8Fallback)
    ->Unit(benchmark::kMicrosecond);

// A mouse move during a drag over the whole view: the end moves a row up or down, the band
// between is cleared and every row is drawn and tinted again, then shown.
void BM_DragPaintLines(benchmark::State& state) {
  ViewOnForm f;
  f.ShowLines(1000);
  f.view->FSelecting = true;
  f.view->FSelStartLine = 0;
  f.view->FSelStartCol = 1;
  f.view->FSelEndCol = 40;
  int end = 49;
  for (auto _ : state) {
    f.view->FPrevSelEndLine = f.view->FSelEndLine;
    f.view->FSelEndLine = end;
    end = end == 49 ? 48 : 49;
    f.view->PaintLines();
    f.view->FCanvas->FreeHandle(); // as the end of a mouse-move message does
  }
}
BENCHMARK(BM_DragPaintLines)->Unit(benchmark::kMicrosecond);

// 4 KB lines built to be slow, drawn on a memory canvas with their link underlines, each
// against a plain line of the same length.
const std::vector<std::pair<const char*, std::string>>& HostileLines() {
  static const std::vector<std::pair<const char*, std::string>> lines = [] {
    auto repeat = [](const std::string& piece) {
      std::string s;
      while (s.size() < 4096)
        s += piece;
      return s;
    };
    return std::vector<std::pair<const char*, std::string>>{
        {"plain", repeat("the quick brown fox ")},
        {"sgr_every_char", repeat("\x1b[31mx")},
        {"escapes_only", repeat("\x1b[1;31m")},
        {"music_without_so", repeat("\x1b[MF")},
        {"unterminated", "\x1b[" + repeat("1;")},
        {"parameters", repeat("\x1b[" + std::string(60, ';') + "m")},
        {"digits", repeat("\x1b[" + std::string(200, '9') + "m")},
        {"esc_pairs", repeat("\x1bx")},
        {"modes", repeat("\x1b[?25l")},
        {"at_signs", repeat("@")},
        {"addresses", repeat("a@b ")},
        {"urls", repeat("http://")},
        {"tabs", repeat("\t\x1b[0m")},
    };
  }();
  return lines;
}

void BM_DrawHostileLine(benchmark::State& state) {
  ViewOnForm f;
  TBitmap surface;
  surface.SetSize(640, 32);
  TCanvas* canvas = surface.Canvas();
  canvas->SetFont(f.view->Font());
  auto draw = [&](const std::string& line) {
    f.view->DrawAnsiLine(canvas, 0, 0, line);
    f.view->DrawLinkOverlays(canvas, 0, 0, TAnsiView::StripEscapes(line));
  };
  auto seconds = [&](const std::string& line, int times) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
      draw(line);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
  };
  const auto& [name, line] = HostileLines()[static_cast<size_t>(state.range(0))];
  std::string plain = HostileLines()[0].second.substr(0, line.size());
  double plainTime = seconds(plain, 200);
  state.SetLabel(name);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    draw(line);
  double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
  state.counters["vs_plain"] = each / plainTime;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_DrawHostileLine)->DenseRange(0, 12)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
