#include "components/DisableSecondCopy.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <windows.h>

#include "vcl/forms.h"

namespace {

// The mutex is a lock of the user's own, so no other user can take or block the name.
constexpr char kMutexName[] = "Kolvarinstedal";
constexpr int kTextBuffer = 256;

// Copies Text into a buffer the way the window system hands texts out: at most 255 bytes.
void ToBuffer(const std::string& Text, char (&Buffer)[kTextBuffer]) {
  size_t n = std::min(Text.size(), sizeof(Buffer) - 1);
  std::memcpy(Buffer, Text.data(), n);
  Buffer[n] = 0;
}

// Brings a window of the first copy forward and restores it.
void WakeUp(HWND Window) {
  SetForegroundWindow(Window);
  PostMessageA(Window, WM_SYSCOMMAND, SC_RESTORE, 0);
  PostMessageA(Window, WM_SETFOCUS, reinterpret_cast<WPARAM>(Window), 0);
  ShowWindow(Window, SW_SHOWNORMAL);
}

} // namespace

void TDisableSecondCopy::DefineProperties(vcl::TPublished<TDisableSecondCopy>& p) {
  p.Property("Enabled", &TDisableSecondCopy::SetEnabled);
}

TDisableSecondCopy::TDisableSecondCopy(TComponent* AOwner) : TComponent(AOwner) {}

void TDisableSecondCopy::SetEnabled(bool Value) {
  FEnabled = Value;
  if (Value && !ComponentState().Contains(csDesigning)) CheckForSecondCopy();
}

void TDisableSecondCopy::CheckForSecondCopy() {
  char title[kTextBuffer];
  ToBuffer(Application->Title(), title);
  HWND app = Application->Handle();
  SetWindowTextA(app, title);
  // The handle stays open for the life of the process: it is what holds the name.
  CreateMutexA(nullptr, TRUE, kMutexName);
  if (GetLastError() == 0) return;

  // Another copy runs (or the call failed, which counts the same): find its application
  // window, the unowned top-level window of our class and title.
  char ownClass[kTextBuffer] = {};
  GetClassNameA(app, ownClass, kTextBuffer);
  for (HWND w = GetWindow(app, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == app || GetWindow(w, GW_OWNER)) continue;
    char className[kTextBuffer] = {};
    GetClassNameA(w, className, kTextBuffer);
    if (std::strcmp(className, ownClass) != 0) continue;
    char text[kTextBuffer] = {};
    GetWindowTextA(w, text, kTextBuffer);
    if (std::strcmp(text, title) != 0) continue;
    WakeUp(w);
  }
  Halt(0);
}
