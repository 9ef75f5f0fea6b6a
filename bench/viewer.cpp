// The text viewer's speed. Assigning the lines and laying them out grows linearly with the
// line count (the complexity fit should say N); scrolling a full 80 x 50 view by one line
// moves the pixels and repaints a strip, and should cost at most a quarter of repainting
// the whole view.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "viewer/ansiview.h"
#include "win32/headless/headless.h"

namespace {

// The viewer, with its character cell in view.
struct TBenchView : TAnsiView {
  using TAnsiView::FCharWidth;
  using TAnsiView::FLineHeight;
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

  TForm* form = nullptr;
  TBenchView* view = nullptr;
};

TStringList* MakeLines(int count) {
  auto* lines = new TStringList;
  lines->BeginUpdate();
  for (int i = 0; i < count; ++i)
    lines->Add("Line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog");
  lines->EndUpdate();
  return lines;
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

// One line down, then one line up, each painted at once: the cost of one step is reported.
void BM_ScrollOneLine(benchmark::State& state) {
  ViewOnForm f;
  f.SetCells(80, 50);
  TStringList* lines = MakeLines(1000);
  f.view->SetLines(lines);
  HWND h = f.view->Handle();
  bool down = true;
  for (auto _ : state) {
    f.view->ScrollBy(1, down ? SB_LINEDOWN : SB_LINEUP, 0);
    UpdateWindow(h);
    down = !down;
  }
  delete lines;
}
BENCHMARK(BM_ScrollOneLine)->Unit(benchmark::kMicrosecond);

void BM_RepaintWholeView(benchmark::State& state) {
  ViewOnForm f;
  f.SetCells(80, 50);
  TStringList* lines = MakeLines(1000);
  f.view->SetLines(lines);
  for (auto _ : state)
    f.view->Repaint();
  delete lines;
}
BENCHMARK(BM_RepaintWholeView)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
