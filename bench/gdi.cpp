// Raster speed beside plain memory copies of the same size: a blit should stay within a
// small multiple of memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "windows.h"

namespace {

// The same 649 x 526 area as the main window's client area; kBytes is one 4-byte pixel each, 649 *
// 526 * 4 = 1 365 496 bytes, the unit every benchmark here reports per iteration.
constexpr int kWidth = 649, kHeight = 526;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

// A memory DC with a 32-bit DIB section of the benchmark size.
struct Surface {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  Surface() {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = kWidth;
    // A negative height makes the DIB top-down, and 32-bit rows need no padding, so the bits are
    // exactly kBytes long.
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Every byte gets a value, so blits read defined pixels.
    std::memset(bits, 0x5A, kBytes);
    // The bitmap must be selected for drawing on dc to reach it; the destructor selects `old` back
    // first, so bmp is no longer selected when it is deleted.
    old = SelectObject(dc, bmp);
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
};

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> a(kBytes, 1), b(kBytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), kBytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  // Bytes per second here is the yardstick the GDI benchmarks below are read against.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_Memcpy);

void BM_FillRect(benchmark::State& state) {
  Surface s;
  HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
  RECT r{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    FillRect(s.dc, &r, brush);
    benchmark::ClobberMemory();
  }
  DeleteObject(brush);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_FillRect);

// A window-sized erase with an 8 x 8 pattern brush: within a small multiple of the solid fill.
void BM_FillRectPattern(benchmark::State& state) {
  Surface s;
  uint32_t bits[64];
  for (int i = 0; i < 64; ++i)
    bits[i] = uint32_t(i) * 0x030201;
  HBITMAP tile = CreateBitmap(8, 8, 1, 32, bits);
  HBRUSH brush = CreatePatternBrush(tile);
  // An origin of (3, 5) puts the tile edges off the rectangle's corner, so every row starts
  // part-way into a tile.
  SetBrushOrgEx(s.dc, 3, 5, nullptr);
  RECT r{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    FillRect(s.dc, &r, brush);
    benchmark::ClobberMemory();
  }
  DeleteObject(brush);
  DeleteObject(tile);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_FillRectPattern);

// Both surfaces hold the same bytes; SRCCOPY only writes the destination, while SRCAND also reads
// it, so the pair shows the cost of a second operand.
void Blit(benchmark::State& state, DWORD rop) {
  Surface src, dst;
  for (auto _ : state) {
    BitBlt(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, rop);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
void BM_BitBltSrcCopy(benchmark::State& state) {
  Blit(state, SRCCOPY);
}
void BM_BitBltSrcAnd(benchmark::State& state) {
  Blit(state, SRCAND);
}
BENCHMARK(BM_BitBltSrcCopy);
BENCHMARK(BM_BitBltSrcAnd);

// An 80-character line in the viewer's font, and a copy of as many bytes as its cells hold.
const std::string kLine = [] {
  std::string s;
  while (s.size() < 80)
    s += "The quick brown fox \xF1\xFA\xE5\xEB \xF2\xE5\xF1\xF2 0123456789. ";
  // The loop stops at 80 characters or more; resize cuts to exactly 80.
  s.resize(80);
  return s;
}();

struct LineFont {
  HFONT font;
  explicit LineFont(HDC dc) {
    LOGFONTA lf{};
    // A negative height asks for a character height of 12 pixels, not a cell height.
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Courier New");
    font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
  }
};

void BM_TextOutA(benchmark::State& state) {
  Surface s;
  LineFont f(s.dc);
  SetBkColor(s.dc, RGB(255, 255, 255));
  for (auto _ : state) {
    TextOutA(s.dc, 0, 0, kLine.data(), int(kLine.size()));
    benchmark::ClobberMemory();
  }
  SIZE size{};
  GetTextExtentPoint32A(s.dc, kLine.data(), int(kLine.size()), &size);
  // Bytes are the line's drawn extent times 4 bytes per pixel, the same amount BM_MemcpyTextCells
  // copies.
  state.SetBytesProcessed(int64_t(state.iterations()) * size.cx * size.cy * 4);
  state.counters["chars"] = double(kLine.size());
  // The stock font goes back in before the line's font is deleted, so dc never holds a deleted
  // font.
  SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f.font);
}
BENCHMARK(BM_TextOutA);

// The same line through the W call, then with characters that only a fallback face has.
std::u16string Wide(const std::string& ansi) {
  // The output has one unit for each input byte, sized before the call; the call's return value is
  // not checked.
  std::u16string out(ansi.size(), u'\0');
  MultiByteToWideChar(1251, 0, ansi.data(), int(ansi.size()), out.data(), int(out.size()));
  return out;
}

void DrawWide(benchmark::State& state, const std::u16string& line) {
  Surface s;
  LineFont f(s.dc);
  SetBkColor(s.dc, RGB(255, 255, 255));
  for (auto _ : state) {
    TextOutW(s.dc, 0, 0, line.data(), int(line.size()));
    benchmark::ClobberMemory();
  }
  state.counters["chars"] = double(line.size());
  SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f.font);
}

void BM_TextOutW(benchmark::State& state) {
  DrawWide(state, Wide(kLine));
}
BENCHMARK(BM_TextOutW);

void BM_TextOutWFallback(benchmark::State& state) {
  std::u16string line;
  while (line.size() < 80)
    line += u"log \u65E5\u672C\u8A9E \u2713 ";
  line.resize(80);
  DrawWide(state, line);
}
BENCHMARK(BM_TextOutWFallback);

void BM_MemcpyTextCells(benchmark::State& state) {
  Surface s;
  LineFont f(s.dc);
  SIZE size{};
  GetTextExtentPoint32A(s.dc, kLine.data(), int(kLine.size()), &size);
  // The memcpy matches the text's pixel area rather than the whole surface, so it is the floor for
  // drawing one line.
  const size_t bytes = size_t(size.cx) * size_t(size.cy) * 4;
  std::vector<uint8_t> a(bytes, 1), b(bytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f.font);
}
BENCHMARK(BM_MemcpyTextCells);

} // namespace

BENCHMARK_MAIN();
