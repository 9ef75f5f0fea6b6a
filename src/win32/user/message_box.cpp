#include "win32/user/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "win32/user/classic_style.h"
#include "win32/user/control_helpers.h"
#include "win32/user/message_box_hook.h"

namespace win32 {

namespace {

// All sizes are in pixels and are passed straight to the window calls.
constexpr int kMargin = 11;
constexpr int kIconGap = 14;    // between the icon and the text
constexpr int kButtonsGap = 14; // between the text and the row of buttons
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonSpacing = 6;
constexpr int kTextId = 0xFFFF;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPSIBLINGS;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

struct ButtonSpec {
  int id;
  const char* label;
};

// Each MB_TYPEMASK value gets its buttons, and any other value, MB_OK among them, gets one OK
// button. A & in a label marks its mnemonic.
std::vector<ButtonSpec> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
  case MB_ABORTRETRYIGNORE:
    return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
  case MB_YESNOCANCEL:
    return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
  case MB_YESNO:
    return {{IDYES, "&Yes"}, {IDNO, "&No"}};
  case MB_RETRYCANCEL:
    return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
  default:
    return {{IDOK, "OK"}};
  }
}

// Only these four icon kinds are drawn; any other MB_ICONMASK value shows none.
classic::MessageIcon IconFor(UINT type) {
  switch (type & MB_ICONMASK) {
  case MB_ICONHAND:
    return classic::MessageIcon::kError;
  case MB_ICONEXCLAMATION:
    return classic::MessageIcon::kWarning;
  case MB_ICONASTERISK:
    return classic::MessageIcon::kInformation;
  case MB_ICONQUESTION:
    return classic::MessageIcon::kQuestion;
  default:
    return classic::MessageIcon::kNone;
  }
}

// What one showing box knows while its loop runs.
struct Box {
  std::vector<ButtonSpec> buttons;
  int default_index = 0;
  int escape = 0; // the answer Escape and the close box give; 0 when they do nothing
  classic::MessageIcon icon = classic::MessageIcon::kNone;
  POINT icon_at{};
  int result = 0;
  bool done = false;

  bool Offers(int id) const {
    return std::any_of(buttons.begin(), buttons.end(),
                       [id](const ButtonSpec& b) { return b.id == id; });
  }
};

Box MakeBox(UINT type) {
  Box box;
  box.buttons = ButtonsFor(type);
  box.icon = IconFor(type);
  // The MB_DEFBUTTON values occupy bits 8 to 11, so the shift gives a 0-based index: MB_DEFBUTTON2
  // (0x100) gives 1. An index past the buttons falls back to the first.
  int wanted = static_cast<int>((type & MB_DEFMASK) >> 8);
  box.default_index = wanted < static_cast<int>(box.buttons.size()) ? wanted : 0;
  // Escape means Cancel where there is one; a lone OK button answers it too.
  if (box.Offers(IDCANCEL))
    box.escape = IDCANCEL;
  else if (box.buttons.size() == 1)
    box.escape = box.buttons.front().id;
  return box;
}

struct Layout {
  SIZE client{};
  POINT icon{};
  RECT text{};
  std::vector<RECT> buttons;
};

SIZE Measure(HDC dc, const std::string& text, int max_width, UINT format) {
  RECT r{0, 0, max_width, 0};
  // DT_CALCRECT measures without drawing; with DT_WORDBREAK the text is wrapped at max_width.
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | format);
  return SIZE{r.right, r.bottom};
}

Layout Arrange(const std::string& text, const std::string& caption, bool icon, int buttons) {
  HDC dc = GetDC(nullptr);
  // A screen DC with the same font the children get, so the measured text fits the static control.
  HGDIOBJ old = SelectObject(dc, PaintFont(nullptr));
  int text_left = kMargin + (icon ? classic::kIconSize + kIconGap : 0);
  // Text wraps at five eighths of the screen width less the margins and the icon column, but never
  // narrower than 160. Example: a 1024-pixel screen with no icon gives 640 - 11 - 11 = 618.
  int max_width = std::max(160, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - text_left - kMargin);
  SIZE t = Measure(dc, text, max_width, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SIZE c = Measure(dc, caption, 10000, DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);

  Layout l;
  int icon_height = icon ? classic::kIconSize : 0;
  l.icon = POINT{kMargin, kMargin};
  // Text shorter than the icon is centred beside it; taller text starts at the margin.
  int text_top = kMargin + std::max(0, static_cast<int>(icon_height - t.cy) / 2);
  l.text = RECT{text_left, text_top, text_left + t.cx + 1, text_top + t.cy};
  int row_width = buttons * kButtonWidth + (buttons - 1) * kButtonSpacing;
  // The width is the largest of the text plus the right margin, the button row plus both margins,
  // and the caption plus 48.
  int width = std::max({static_cast<int>(l.text.right) + kMargin, row_width + 2 * kMargin,
                        static_cast<int>(c.cx) + 48});
  // The button row starts below whichever is lower, the icon or the text. Example: two buttons
  // make a row 2*75 + 6 = 156 wide.
  int row_top = std::max(kMargin + icon_height, static_cast<int>(l.text.bottom)) + kButtonsGap;
  int x = (width - row_width) / 2;
  for (int i = 0; i < buttons; ++i, x += kButtonWidth + kButtonSpacing)
    l.buttons.push_back(RECT{x, row_top, x + kButtonWidth, row_top + kButtonHeight});
  l.client = SIZE{width, row_top + kButtonHeight + kMargin};
  return l;
}

// Over the owner when it shows, else in the middle of the screen; always on the screen.
RECT Place(HWND owner, SIZE client) {
  RECT frame{0, 0, client.cx, client.cy};
  // Turns the client size into a frame size with the same styles the window is created with.
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT screen = area;
  // A visible owner is the area to centre on; otherwise the whole screen is.
  if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
  int x = area.left + (area.right - area.left - w) / 2;
  int y = area.top + (area.bottom - area.top - h) / 2;
  // Clamped first so the right and bottom edges stay on the screen, then so the left and top stay
  // at 0 or more. A box larger than the screen is pinned at 0.
  x = std::max(0, std::min<int>(x, screen.right - w));
  y = std::max(0, std::min<int>(y, screen.bottom - h));
  return RECT{x, y, x + w, y + h};
}

HWND AddChild(HWND box, LPCSTR cls, LPCSTR text, DWORD style, const RECT& r, int id) {
  HWND h = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, box,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  // Each child gets the paint font without being redrawn.
  if (h) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(PaintFont(nullptr)), FALSE);
  return h;
}

// Builds the hidden window with its text and buttons; returns the button to focus.
HWND Build(HWND box, Box& state, const Layout& l, const std::string& text) {
  AddChild(box, "Static", text.c_str(), SS_LEFT | SS_NOPREFIX, l.text, kTextId);
  HWND focus = nullptr;
  for (std::size_t i = 0; i < state.buttons.size(); ++i) {
    bool is_default = static_cast<int>(i) == state.default_index;
    DWORD style =
        WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND b =
        AddChild(box, "Button", state.buttons[i].label, style, l.buttons[i], state.buttons[i].id);
    if (is_default) focus = b;
  }
  state.icon_at = l.icon;
  return focus;
}

void Answer(Box* box, int id) {
  if (!box || box->done) return;
  // An IDCANCEL from a box without a Cancel button, as Escape sends through IsDialogMessage,
  // becomes the Escape answer. An id of 0, or one no button offers, is ignored, and the first
  // answer wins.
  if (id == IDCANCEL && !box->Offers(IDCANCEL)) id = box->escape;
  if (!id || !box->Offers(id)) return;
  box->result = id;
  box->done = true;
}

void PaintIcon(HWND h, const Box* box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (!dc) return;
  if (box) classic::Icon(dc, box->icon_at.x, box->icon_at.y, box->icon);
  EndPaint(h, &ps);
}

LRESULT CALLBACK BoxProc(HWND h, UINT msg, WPARAM wparam, LPARAM lparam) {
  // This is null until WM_NCCREATE stores the pointer, so messages before it see no box.
  auto* box = reinterpret_cast<Box*>(GetWindowLongPtrA(h, 0));
  switch (msg) {
  case WM_NCCREATE:
    SetWindowLongPtrA(
        h, 0, reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams));
    return DefWindowProcA(h, msg, wparam, lparam);
  case WM_COMMAND:
    Answer(box, LOWORD(wparam));
    return 0;
  case WM_CLOSE:
    if (box) Answer(box, box->escape);
    return 0;
  case DM_GETDEFID:
    if (!box) return 0;
    // Tells IsDialogMessage which button Enter presses.
    return MAKELONG(box->buttons[static_cast<std::size_t>(box->default_index)].id, DC_HASDEFID);
  case WM_PAINT:
    PaintIcon(h, box);
    return 0;
  default:
    return DefWindowProcA(h, msg, wparam, lparam);
  }
}

HWND TopLevelOwner(HWND owner) {
  if (!owner || !IsWindow(owner)) return nullptr;
  // Climbs from a child window to its top-level ancestor; a missing or dead owner gives null.
  while (owner && (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD))
    owner = GetParent(owner);
  return owner;
}

// Puts things back however the loop ends: the owner enabled before the box goes, so that the
// activation returns to it, and the focus where it was.
class ModalScope {
public:
  ModalScope(HWND owner, HWND box) : owner_(owner), box_(box), focus_(GetFocus()) {
    // Disables the owner only if it was enabled, and remembers that so it re-enables only what it
    // disabled.
    disabled_ = owner_ && IsWindowEnabled(owner_);
    if (disabled_) EnableWindow(owner_, FALSE);
  }
  ~ModalScope() {
    if (disabled_ && IsWindow(owner_)) EnableWindow(owner_, TRUE);
    if (IsWindow(box_)) DestroyWindow(box_);
    if (focus_ && IsWindow(focus_) && IsWindowEnabled(focus_)) SetFocus(focus_);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

private:
  HWND owner_, box_, focus_;
  bool disabled_ = false;
};

void RunLoop(HWND box, const Box& state) {
  MSG msg;
  // Ends on an answer, on the box's window going away, or on a GetMessage error.
  while (!state.done && IsWindow(box)) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // The application is quitting: the box goes and the quit reaches the outer loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // IsDialogMessage handles Tab, Enter and Escape and routes them to the buttons.
    if (!IsDialogMessageA(box, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

int Show(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  Box state = MakeBox(type);
  HWND top = TopLevelOwner(owner);
  Layout l = Arrange(text, caption, state.icon != classic::MessageIcon::kNone,
                     static_cast<int>(state.buttons.size()));
  RECT r = Place(top, l.client);
  HWND box = CreateWindowExA(kExStyle, kMessageBoxClass, caption.c_str(), kStyle, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, top, nullptr, nullptr, &state);
  // When the window cannot be created the answer is 0.
  if (!box) return 0;
  HWND focus = Build(box, state, l, text);
  ModalScope scope(top, box);
  ShowWindow(box, SW_SHOW);
  if (focus) SetFocus(focus);
  RunLoop(box, state);
  // A loop that ends without an answer returns the Escape answer, or the first button's id when
  // there is none.
  return state.done ? state.result : (state.escape ? state.escape : state.buttons.front().id);
}

} // namespace

void RegisterMessageBoxClass() {
  WNDCLASSA wc{};
  // CS_GLOBALCLASS makes the class usable from any module; the background is the system
  // button-face brush, by the COLOR_ + 1 convention.
  wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
  wc.lpfnWndProc = BoxProc;
  // One pointer slot for the Box, read at offset 0 by BoxProc.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kMessageBoxClass;
  RegisterClassA(&wc);
}

} // namespace win32

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (auto answer = win32::AskMessageBoxHook(owner, text, caption, type)) return *answer;
  // A null text shows as empty, and a null caption shows as "Error".
  return win32::Show(owner, text ? text : "", caption ? caption : "Error", type);
}
