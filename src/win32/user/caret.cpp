// The caret: one per thread, owned by a window, drawn by inverting its rectangle on the
// window's pixels and blinking while it is shown.
#include "win32/user/caret.h"

#include "win32/user/window.h"

namespace win32 {

namespace {

constexpr UINT kDefaultBlinkMs = 530;

struct Caret {
  HWND owner = nullptr;
  int width = 1, height = 1;
  POINT pos{};
  int hidden = 1;     // HideCaret less ShowCaret; a new caret starts hidden
  bool drawn = false; // inverted on the owner's pixels right now
  bool paint_hidden = false;
  DWORD next_blink = 0;
};

std::optional<Caret>& Current() {
  static std::optional<Caret> caret;
  return caret;
}

UINT& BlinkMs() {
  static UINT ms = kDefaultBlinkMs;
  return ms;
}

bool Blinks() {
  return BlinkMs() != 0 && BlinkMs() != INFINITE;
}

// The caret of a window that is gone goes with it.
Caret* Live() {
  auto& c = Current();
  if (c && !OwnWindow(c->owner)) c.reset();
  return c ? &*c : nullptr;
}

Caret* OwnedBy(HWND hwnd) {
  Caret* c = Live();
  return c && (!hwnd || c->owner == hwnd) ? c : nullptr;
}

void Invert(Caret& c) {
  HDC dc = GetDC(c.owner);
  if (!dc) return;
  PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
  ReleaseDC(c.owner, dc);
  c.drawn = !c.drawn;
}

void Erase(Caret& c) {
  if (c.drawn) Invert(c);
}

// Shown carets start each appearance in their visible phase.
void Restart(Caret& c) {
  if (c.hidden > 0) return;
  if (!c.drawn) Invert(c);
  c.next_blink = GetBackend().NowMs() + BlinkMs();
}

} // namespace

std::optional<DWORD> WithCaretBlink(std::optional<DWORD> other) {
  Caret* c = Live();
  if (!c || c->hidden > 0 || !Blinks()) return other;
  return Earlier(other, c->next_blink);
}

void RunCaretBlink() {
  Caret* c = Live();
  if (!c || c->hidden > 0 || !Blinks()) return;
  DWORD now = GetBackend().NowMs();
  if (!Reached(now, c->next_blink)) return;
  Invert(*c);
  c->next_blink = now + BlinkMs();
}

void HideCaretForPaint(HWND hwnd) {
  Caret* c = OwnedBy(hwnd);
  if (!c || !hwnd || c->paint_hidden) return;
  c->paint_hidden = true;
  ++c->hidden;
  Erase(*c);
}

void ShowCaretAfterPaint(HWND hwnd) {
  Caret* c = OwnedBy(hwnd);
  if (!c || !hwnd || !c->paint_hidden) return;
  c->paint_hidden = false;
  if (--c->hidden == 0) Restart(*c);
}

} // namespace win32

using namespace win32;

// A bitmap gives its size to the caret, which is always drawn solid.
BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!OwnWindow(hwnd)) return FALSE;
  DestroyCaret();
  BITMAP bm{};
  if (bitmap && GetObjectA(bitmap, sizeof bm, &bm)) {
    width = bm.bmWidth;
    height = bm.bmHeight;
  }
  Caret c;
  c.owner = hwnd;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  Current() = c;
  return TRUE;
}

BOOL WINAPI DestroyCaret() {
  Caret* c = Live();
  if (!c) return FALSE;
  Erase(*c);
  Current().reset();
  return TRUE;
}

BOOL WINAPI HideCaret(HWND hwnd) {
  Caret* c = OwnedBy(hwnd);
  if (!c) return FALSE;
  ++c->hidden;
  Erase(*c);
  return TRUE;
}

// Hiding is counted: the caret shows again when every HideCaret has had its ShowCaret.
BOOL WINAPI ShowCaret(HWND hwnd) {
  Caret* c = OwnedBy(hwnd);
  if (!c) return FALSE;
  if (c->hidden > 0 && --c->hidden > 0) return FALSE;
  Restart(*c);
  return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y) {
  Caret* c = Live();
  if (!c) return FALSE;
  if (c->pos.x == x && c->pos.y == y) return TRUE;
  Erase(*c);
  c->pos = POINT{x, y};
  Restart(*c);
  return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT point) {
  Caret* c = Live();
  if (!c || !point) return FALSE;
  *point = c->pos;
  return TRUE;
}

UINT WINAPI GetCaretBlinkTime() {
  return BlinkMs();
}

BOOL WINAPI SetCaretBlinkTime(UINT milliseconds) {
  BlinkMs() = milliseconds;
  if (Caret* c = Live()) Restart(*c);
  return TRUE;
}
