// Page markers over a large text cost about as much as copying its list once: inserting them
// and taking them out again each walk the list in one pass, whatever its length. Each is
// shown beside a plain copy of the same 1 000 000 lines (TStrings::Assign); the aim is at
// most twice the copy.
#include <benchmark/benchmark.h>

#include <string>

#include "viewer/ansiview.h"
#include "win32/headless/headless.h"

namespace {

constexpr int kLines = 1'000'000;

// A log-like text: lines of about 80 characters, each its own.
void FillLog(TStrings* lines, int count) {
  lines->BeginUpdate();
  for (int i = 0; i < count; ++i)
    lines->Add("2026-12-14 10:" + std::to_string(10000000 + i) +
               " worker[42]: request served in 12 ms, 2048 bytes sent to 10.0.0.1");
  lines->EndUpdate();
}

// A viewer on a shown form, its list filled in place with the log.
struct LogView {
  LogView() {
    headless::Install(1280, 1024);
    form = new TForm(Application);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 800, 600);
    view = new TAnsiView(form);
    view->SetParent(form);
    view->SetBounds(0, 0, 800, 600);
    form->Show();
    headless::PumpMessages();
    FillLog(view->Lines(), kLines);
    view->SetLines(view->Lines());
  }
  ~LogView() { Application->DestroyComponents(); }
  TForm* form = nullptr;
  TAnsiView* view = nullptr;
};

void BM_PlainCopyOfTheList(benchmark::State& state) {
  TStringList source;
  FillLog(&source, kLines);
  for (auto _ : state) {
    TStringList copy;
    copy.Assign(&source);
    benchmark::DoNotOptimize(copy.Count());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PlainCopyOfTheList)->Unit(benchmark::kMillisecond);

void BM_InsertPageMarkers(benchmark::State& state) {
  LogView log;
  for (auto _ : state) {
    log.view->SetShowPages(true);
    state.PauseTiming();
    log.view->SetShowPages(false);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_InsertPageMarkers)->Unit(benchmark::kMillisecond);

void BM_RemovePageMarkers(benchmark::State& state) {
  LogView log;
  for (auto _ : state) {
    state.PauseTiming();
    log.view->SetShowPages(true);
    state.ResumeTiming();
    log.view->SetShowPages(false);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RemovePageMarkers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
