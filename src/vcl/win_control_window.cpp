// The window life of TWinControl: the map from windows to their controls, the one window
// procedure of every control class, and making and destroying windows.
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "vcl/exceptions.h"
#include "vcl/win_control.h"

namespace {

// A function-local static, built on its first use. It maps each live window to its control.
std::unordered_map<HWND, TWinControl*>& WindowMap() {
  static std::unordered_map<HWND, TWinControl*> map;
  return map;
}

// The control whose window CreateWindowExA is making: its first messages find it here.
TWinControl* gCreatingControl = nullptr;

} // namespace

LRESULT CALLBACK StdWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TWinControl* control = TWinControl::FindControl(hwnd);
  // Messages sent during CreateWindowExA arrive before CreateWindowHandle can map the window. The
  // first such message binds the window to the control being made, and the global is cleared so
  // that no other window takes it.
  if (!control && gCreatingControl) {
    control = gCreatingControl;
    gCreatingControl = nullptr;
    control->FHandle = hwnd;
    WindowMap()[hwnd] = control;
  }
  if (!control) return DefWindowProcA(hwnd, msg, wparam, lparam);
  TMessage message{msg, wparam, lparam, 0};
  control->MainWndProc(message); // may free the control: touch it no more
  // WM_NCDESTROY is the window's last message. FHandle is cleared only if the control still refers
  // to this window, because DestroyWnd may already have cleared it or replaced it.
  if (msg == WM_NCDESTROY) {
    auto it = WindowMap().find(hwnd);
    if (it != WindowMap().end()) {
      if (it->second->FHandle == hwnd) it->second->FHandle = nullptr;
      WindowMap().erase(it);
    }
  }
  return message.Result;
}

namespace {

void RegisterWindowClass(TCreateParams& params) {
  WNDCLASSA existing{};
  // A class already registered under this name is reused as it is, so the first control of a class
  // decides that class's settings.
  if (GetClassInfoA(HInstance(), params.WinClassName.c_str(), &existing)) return;
  WNDCLASSA wc = params.WindowClass;
  wc.lpfnWndProc = StdWndProc;
  wc.hInstance = HInstance();
  wc.lpszClassName = params.WinClassName.c_str();
  if (!RegisterClassA(&wc))
    throw EOutOfResources(Format("Cannot register the window class %s", wc.lpszClassName));
}

} // namespace

TWinControl* TWinControl::FindControl(HWND Handle) {
  auto it = WindowMap().find(Handle);
  return it == WindowMap().end() ? nullptr : it->second;
}

HWND TWinControl::Handle() {
  if (!FHandle) {
    // Asking the parent first lets the parent's CreateWnd make this window along with its
    // siblings, in tab order. Only if that did not happen is the window made here.
    if (FParent) FParent->HandleNeeded(); // the parent's window makes its children's too
    if (!FHandle) CreateHandle();
  }
  return FHandle;
}

void TWinControl::SetParentWindow(HWND Value) {
  if (Value == FParentWindow) return;
  // The old window was a child of the old parent window, so it goes; the next Handle call makes a
  // window under the new one.
  DestroyHandle();
  FParentWindow = Value;
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (FControlStyle.Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
  if (FVisible) Params.Style |= WS_VISIBLE;
  if (!FEnabled) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.ExStyle = 0;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  Params.WndParent = FParentWindow;
  Params.WindowClass = WNDCLASSA{};
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // The class name at run time becomes the window class name, so each control class registers its
  // own window class once.
  Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, ControlClassName, &wc))
    throw EOutOfResources(Format("The window class %s is not available", ControlClassName));
  // The system class's procedure is kept for DefaultHandler, and its settings are copied to be
  // registered under our name, with StdWndProc as the procedure.
  FDefWndProc = wc.lpfnWndProc;
  Params.WindowClass = wc;
  Params.WindowClass.style &= ~CS_GLOBALCLASS;
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  // Set just before the call so that StdWndProc can bind the window's first messages; it is
  // cleared afterwards whether or not the call succeeds.
  gCreatingControl = this;
  HWND h = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                           Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                           Params.WndParent, nullptr, HInstance(), nullptr);
  gCreatingControl = nullptr;
  if (!h) {
    FHandle = nullptr;
    throw EOutOfResources(Format("Error creating window of %s", ClassName().c_str()));
  }
  FHandle = h;
  WindowMap()[h] = this;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  // A parent window given directly takes precedence over the parent control's. Asking the parent
  // control for its window can make that window first.
  if (!params.WndParent && FParent) params.WndParent = FParent->Handle();
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation(Format("Control '%s' has no parent window", Name().c_str()));
  RegisterWindowClass(params);
  CreateWindowHandle(params);
  // The font and the bounds reach the new window before InitializeWindow runs. Children get their
  // windows only after that, under a parent that is ready.
  ExposeAccessible(this);
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), FALSE);
  UpdateBoundsFromWindow();
  InitializeWindow();
  // Children get their windows in tab order, which is the order dialog keys walk them.
  std::vector<TWinControl*> children;
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
  // A negative tab order counts as last, and stable_sort keeps insertion order among equal values.
  // Example: tab orders 2, -1, 0 are given windows in the order 0, 2, -1.
  std::stable_sort(children.begin(), children.end(), [](TWinControl* a, TWinControl* b) {
    return (a->FTabOrder < 0 ? INT32_MAX : a->FTabOrder) <
           (b->FTabOrder < 0 ? INT32_MAX : b->FTabOrder);
  });
  for (TWinControl* child : children)
    child->CreateHandle();
  // Laid out once all children have windows, so their SetBounds calls reach those windows.
  Realign();
}

void TWinControl::CreateHandle() {
  if (!FHandle) CreateWnd();
}

void TWinControl::DestroyWnd() {
  FText = GetText(); // the window held the text; a new window gets it back
  HWND h = FHandle;
  WithdrawAccessible(this);
  // Our procedure lets go first: the window's last messages go to its class's own.
  SetWindowLongPtrA(h, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(FDefWndProc ? FDefWndProc : DefWindowProcA));
  // With the procedure swapped and the map entry gone, none of the window's destroy messages reach
  // this object.
  WindowMap().erase(h);
  FHandle = nullptr;
  DestroyWindow(h);
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  // Children are handled depth first, so each saves its text and unmaps its own window before the
  // parent's window takes the child windows with it.
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  // A capture held by one of our windowless children ends with the window.
  if (FCaptureControl && FCaptureControl->FParent == this) FCaptureControl = nullptr;
  DestroyWnd();
}

// Only a control that has a window gets a new one now; one without waits for its next Handle call.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  DestroyHandle();
  CreateHandle();
}

void TWinControl::SetStyleBit(DWORD Bit, bool On) {
  if (!FHandle) return;
  LONG style = GetWindowLongA(FHandle, GWL_STYLE);
  // The style word is written only when it changes, so a call that changes nothing sends nothing
  // to the window.
  LONG updated = On ? (style | static_cast<LONG>(Bit)) : (style & ~static_cast<LONG>(Bit));
  if (updated != style) SetWindowLongA(FHandle, GWL_STYLE, updated);
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!FHandle) return;
  RECT r{};
  GetWindowRect(FHandle, &r);
  HWND parent = GetParent(FHandle);
  // GetWindowRect gives screen coordinates, so a child window's bounds are mapped into its
  // parent's client area. Example: a child at screen 110,220 in a parent whose client area starts
  // at 100,200 gets Left 10 and Top 20.
  if (parent && (GetWindowLongA(FHandle, GWL_STYLE) & WS_CHILD)) {
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, parent, corners, 2);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  FLeft = r.left;
  FTop = r.top;
  FWidth = r.right - r.left;
  FHeight = r.bottom - r.top;
}

void TWinControl::GetAccessibleInfo(TAccessibleInfo& Info) {
  TAccessibleChild label;
  // A windowed label is referred to by its window; a windowless label gives its text as the name.
  if (auto* w = dynamic_cast<TWinControl*>(FAccessibleLabel)) {
    Info.LabelledBy = w;
  } else if (FAccessibleLabel && FAccessibleLabel->GetAccessibleChild(label)) {
    Info.HasName = true;
    Info.Name = label.Text;
  }
  Info.DescribedBy = FAccessibleDescription;
  for (TControl* c : FControls) {
    TAccessibleChild child;
    child.Source = c;
    // Only visible windowless children whose GetAccessibleChild returns true are listed; windowed
    // children are reached through their own windows.
    if (!dynamic_cast<TWinControl*>(c) && c->Visible() && c->GetAccessibleChild(child))
      Info.Children.push_back(child);
  }
}
