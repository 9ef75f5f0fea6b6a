// TzetHotKey: one system-wide hot key, registered on a hidden message window of its own;
// OnHotKey is raised on the GUI thread each time the key is pressed, in whatever program.
#pragma once

#include <cstdint>
#include <memory>

#include "vcl/controls.h"
#include "vcl/properties.h"

// Virtual-key code in the low byte; 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
using TShortCut = uint16_t;

class TzetHotKey : public TComponent {
public:
  using inherited = TComponent;
  static void DefineProperties(vcl::TPublished<TzetHotKey>& p);

  explicit TzetHotKey(TComponent* AOwner);
  ~TzetHotKey() override;
  void Loaded() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TShortCut Key() const { return FKey; }
  void SetKey(TShortCut Value);
  // True while the window system holds our registration.
  bool Registered() const { return FRegistered; }
  // The hidden window the key is registered on; nullptr in design mode.
  TWinControl* MessageWindow() const { return FWindow; }

  TNotifyEvent OnHotKey;

private:
  bool Designing() const { return ComponentState().Contains(csDesigning); }
  void RegisterKey();
  void ReleaseKey();
  void HookProc(TMessage& Message);

  bool FEnabled;
  TShortCut FKey;
  bool FRegistered;
  TWinControl* FWindow = nullptr;
  TWndMethod FSavedWindowProc;
  // Cleared by the destructor, so a hook whose handler freed us stops touching us.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
