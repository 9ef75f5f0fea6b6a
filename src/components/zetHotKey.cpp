#include "components/zetHotKey.h"

#include <windows.h>

namespace {

// The hot key's identifier: each component registers one key on its own window.
constexpr int kHotKeyId = 0;

UINT ModifiersOf(TShortCut Key) {
  UINT modifiers = 0;
  if (Key & 0x2000) modifiers |= MOD_SHIFT;
  if (Key & 0x4000) modifiers |= MOD_CONTROL;
  if (Key & 0x8000) modifiers |= MOD_ALT;
  return modifiers;
}

} // namespace

void TzetHotKey::DefineProperties(vcl::TPublished<TzetHotKey>& p) {
  p.Property("Enabled", &TzetHotKey::SetEnabled);
  p.Property("Key", &TzetHotKey::SetKey);
  p.Event("OnHotKey", &TzetHotKey::OnHotKey);
}

TzetHotKey::TzetHotKey(TComponent* AOwner) : TComponent(AOwner) {
  FEnabled = true;
  FKey = 0;
  FRegistered = false;
  if (Designing()) return;
  // A window of our own that nobody sees: the hot key's messages are posted to it.
  FWindow = new TWinControl(GetDesktopWindow());
  FWindow->Hide();
  FSavedWindowProc = FWindow->WindowProc;
  FWindow->WindowProc = [this](TMessage& Message) { HookProc(Message); };
}

TzetHotKey::~TzetHotKey() {
  *FAlive = false;
  if (FWindow) {
    ReleaseKey();
    // Our hook goes before the window does, so its last messages reach its own handler.
    FWindow->WindowProc = FSavedWindowProc;
    FreeAndNil(FWindow);
  }
}

void TzetHotKey::Loaded() {
  inherited::Loaded();
  if (FEnabled && !Designing()) RegisterKey();
}

void TzetHotKey::SetEnabled(bool Value) {
  FEnabled = Value;
  if (Designing()) return;
  if (Value)
    RegisterKey();
  else
    ReleaseKey();
}

void TzetHotKey::SetKey(TShortCut Value) {
  if (Value == FKey) return;
  FKey = Value;
  if (Designing()) return;
  // Also while the form is read: the key is registered the moment it is known.
  ReleaseKey();
  if (FEnabled) RegisterKey();
}

void TzetHotKey::RegisterKey() {
  if (FRegistered || !FWindow) return;
  // A key held by another program is simply not ours: nothing is reported.
  FRegistered = RegisterHotKey(FWindow->Handle(), kHotKeyId, ModifiersOf(FKey), FKey & 0xFF) != 0;
}

void TzetHotKey::ReleaseKey() {
  if (!FRegistered) return;
  UnregisterHotKey(FWindow->Handle(), kHotKeyId);
  FRegistered = false;
}

void TzetHotKey::HookProc(TMessage& Message) {
  if (Message.Msg == WM_HOTKEY && OnHotKey) {
    std::shared_ptr<bool> alive = FAlive;
    OnHotKey(this);
    // The handler may have freed us, and the window with us.
    if (!*alive) return;
  }
  FSavedWindowProc(Message);
}
