/*
 * Gives tests one process-wide headless desktop. Install creates the HeadlessBackend once and
 * hands its ownership to win32::InstallBackend, keeping a raw pointer that every other call
 * reaches through Instance. The input helpers build BackendEvents and queue them on the backend,
 * and nothing reaches a window until PumpMessages runs the message loop. Screenshot and
 * WindowPixels read back the surface copies the backend keeps from Present. A message box hook,
 * installed again on each Install, logs every box in g_boxes and returns g_answer as its result.
 */
#include "win32/headless/headless.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "win32/core/png_writer.h"
#include "win32/user/message_box_hook.h"
#include "win32/user/window.h"

namespace headless {

namespace {

// Not owning; the win32 layer owns the backend. It stays set across Install calls, so later calls
// reuse the same backend.
HeadlessBackend* g_desktop = nullptr;
std::vector<MessageBoxRecord> g_boxes;
int g_answer = IDOK;

// The colour of every screen pixel that no visible surface covers.
constexpr uint32_t kDesktopColour = 0x008080;

void Push(win32::BackendEvent e) {
  Instance().Push(e);
}

win32::BackendEvent Mouse(POINT p, bool button, int which, bool down) {
  win32::BackendEvent e;
  e.kind = button ? win32::BackendEvent::Kind::kMouseButton : win32::BackendEvent::Kind::kMouseMove;
  e.point = p;
  e.button = which;
  e.down = down;
  return e;
}

win32::BackendEvent Key(UINT vk, bool down, BYTE ch) {
  win32::BackendEvent e;
  e.kind = win32::BackendEvent::Kind::kKey;
  e.vk = vk;
  e.down = down;
  e.ch = ch;
  return e;
}

void InstallHook() {
  // The lambda captures nothing and reads the globals when a box appears, so an AnswerMessageBoxes
  // call after Install applies to every later box. The text and caption arguments are stored in
  // the record's field order.
  win32::SetMessageBoxHook([](HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    g_boxes.push_back(MessageBoxRecord{owner, caption, text, type});
    return std::optional<int>(g_answer);
  });
}

} // namespace

void Install(int width, int height, DWORD start_ms) {
  if (!g_desktop) {
    auto backend = std::make_unique<HeadlessBackend>(width, height);
    g_desktop = backend.get();
    // Ownership moves to the win32 layer; g_desktop keeps only the raw pointer.
    win32::InstallBackend(std::move(backend));
  }
  g_desktop->SetTime(start_ms);
  win32::WS().Reset();
  // The backend's Reset leaves the clock alone, so the time set above survives it.
  g_desktop->Reset(width, height);
  g_boxes.clear();
  g_answer = IDOK;
  InstallHook();
}

HeadlessBackend& Instance() {
  // Any helper used before the first Install throws here.
  if (!g_desktop) throw std::logic_error("headless::Install was not called");
  return *g_desktop;
}

DWORD Now() {
  return Instance().NowMs();
}
void SetTime(DWORD ms) {
  Instance().SetTime(ms);
}
void AllowRealWait(DWORD ms) {
  Instance().AllowRealWait(ms);
}
void AdvanceTime(DWORD ms) {
  // DWORD addition wraps after 2^32 ms, as GetTickCount does.
  Instance().SetTime(Instance().NowMs() + ms);
}

void MouseMove(POINT p) {
  Push(Mouse(p, false, 0, false));
}
void MouseDown(POINT p, int button) {
  Push(Mouse(p, true, button, true));
}
void MouseUp(POINT p, int button) {
  Push(Mouse(p, true, button, false));
}
// Queues three events; none is handled until PumpMessages.
void Click(POINT p, int button) {
  MouseMove(p);
  MouseDown(p, button);
  MouseUp(p, button);
}

void KeyDown(UINT vk, BYTE ch) {
  Push(Key(vk, true, ch));
}
void KeyUp(UINT vk) {
  Push(Key(vk, false, 0));
}
void PressKey(UINT vk, BYTE ch) {
  KeyDown(vk, ch);
  KeyUp(vk);
}
// Four events: modifier down, key down, key up, modifier up.
void PressKeyWith(UINT modifier_vk, UINT vk, BYTE ch) {
  KeyDown(modifier_vk);
  PressKey(vk, ch);
  KeyUp(modifier_vk);
}

void PressHotKeyElsewhere(UINT modifiers, UINT vk) {
  // A combination we have not grabbed queues nothing.
  if (!Instance().KeyGrabbedByUs(modifiers, vk)) return; // the other program keeps the key
  win32::BackendEvent e;
  e.kind = win32::BackendEvent::Kind::kHotKey;
  e.modifiers = modifiers;
  e.vk = vk;
  Push(e);
}

void HoldKeyElsewhere(UINT modifiers, UINT vk) {
  Instance().HoldKeyElsewhere(modifiers, vk);
}

void RequestClose(HWND top) {
  win32::Window* w = win32::OwnWindow(top);
  // Unknown handles, and windows that have no backend surface, queue nothing.
  if (!w || !w->surface) return;
  win32::BackendEvent e;
  e.kind = win32::BackendEvent::Kind::kClose;
  e.surface = w->surface->id;
  Push(e);
}

bool PumpMessages() {
  MSG msg;
  // The bound turns a loop that keeps producing messages into an exception instead of a hang. A
  // false return means the queue ran dry first.
  for (int n = 0; n < 100000; ++n) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    // WM_QUIT is not dispatched, and anything queued after it stays for the next pump.
    if (msg.message == WM_QUIT) return true;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  throw std::runtime_error(
      "headless: the message loop did not settle (a WM_PAINT never validated?)");
}

Image Screenshot() {
  HeadlessBackend& d = Instance();
  SIZE s = d.ScreenSize();
  Image img{s.cx, s.cy,
            std::vector<uint32_t>(static_cast<std::size_t>(s.cx) * s.cy, kDesktopColour)};
  const auto& z = d.ZOrder();
  // z_order_ lists the topmost surface first, so walking it in reverse paints the bottom surfaces
  // first and lets higher ones overwrite them.
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    const SurfaceCopy* sc = d.Surface(*it);
    if (!sc || !sc->visible) continue;
    for (int y = 0; y < sc->height; ++y)
      for (int x = 0; x < sc->width; ++x) {
        int sx = sc->rect.left + x, sy = sc->rect.top + y;
        // A surface may lie partly off screen; those pixels are dropped.
        if (sx >= 0 && sy >= 0 && sx < s.cx && sy < s.cy)
          img.pixels[static_cast<std::size_t>(sy) * s.cx + sx] =
              sc->pixels[static_cast<std::size_t>(y) * sc->width + x];
      }
  }
  return img;
}

Image WindowPixels(HWND hwnd) {
  win32::Window* w = win32::OwnWindow(hwnd);
  if (!w) return Image{};
  win32::Window* top = win32::TopLevelOf(w);
  // Children have no surface of their own, so their pixels are read from their top-level window's
  // copy.
  const SurfaceCopy* sc = top->surface ? Instance().Surface(top->surface->id) : nullptr;
  if (!sc) return Image{};
  RECT r = win32::ScreenRectOf(w);
  // The window's offset inside its top-level window's rect, used as coordinates into that surface
  // copy.
  POINT o{r.left - top->rect.left, r.top - top->rect.top};
  Image img{r.right - r.left, r.bottom - r.top, {}};
  img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      int sx = o.x + x, sy = o.y + y;
      // Parts of the window outside the surface copy stay 0.
      if (sx >= 0 && sy >= 0 && sx < sc->width && sy < sc->height)
        img.pixels[static_cast<std::size_t>(y) * img.width + x] =
            sc->pixels[static_cast<std::size_t>(sy) * sc->width + sx];
    }
  return img;
}

bool SavePng(const Image& image, const std::string& path) {
  return win32::WritePng(image.View(), path);
}

bool SavePpm(const Image& image, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Binary P6: a text header, then three bytes per pixel taken from 0x00RRGGBB, row after row.
  std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
  for (uint32_t p : image.pixels) {
    unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                            static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  // The result comes from fclose, which also reports a failure to flush buffered data.
  return std::fclose(f) == 0;
}

win32::ForeignId AddForeignWindow(const std::string& class_name, const std::string& title,
                                  win32::ForeignId owner, bool visible) {
  // The backend puts each new foreign window at the front of its order, on top.
  return Instance().AddForeign(win32::ForeignWindowInfo{class_name, title, owner, visible});
}

void RemoveForeignWindow(win32::ForeignId id) {
  Instance().RemoveForeign(id);
}

const ForeignWindow& Foreign(win32::ForeignId id) {
  ForeignWindow* f = Instance().Foreign(id);
  // An unknown or removed id throws instead of returning null.
  if (!f) throw std::out_of_range("headless: no such foreign window");
  return *f;
}

HWND ForeignHandle(win32::ForeignId id) {
  // The handle comes from the window state, not from the backend.
  return win32::WS().ForeignHandle(id);
}

void AnswerMessageBoxes(int answer) {
  // Applies to boxes shown from now on; records already taken keep their old type and text.
  g_answer = answer;
}
const std::vector<MessageBoxRecord>& MessageBoxes() {
  return g_boxes;
}
std::optional<std::string>& Clipboard() {
  // A reference into the backend, so a test can set or reset it as another program writing the
  // clipboard would.
  return Instance().Clipboard();
}

} // namespace headless
