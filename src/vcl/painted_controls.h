// Controls that paint themselves: TGraphicControl, painted on its parent's window by the
// parent, and TCustomControl, a window of its own with a Canvas and a virtual Paint.
#pragma once

#include <memory>
#include <windows.h>

#include "vcl/canvas.h"
#include "vcl/win_control.h"

class TGraphicControl : public TControl {
public:
  using inherited = TControl;
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  friend class TWinControl;
  virtual void Paint() {}
  std::unique_ptr<TCanvas> FCanvas;
};

// A canvas that draws on a control's window outside painting (GetDC, released after the
// message being handled).
class TControlCanvas : public TCanvas {
public:
  explicit TControlCanvas(TWinControl* Control) : FControl(Control) {}
  ~TControlCanvas() override { FreeHandle(); }
  void FreeHandle();

protected:
  void CreateHandle() override;

private:
  TWinControl* FControl;
  HDC FDC = nullptr;
};

class TCustomControl : public TWinControl {
public:
  using inherited = TWinControl;
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;
  void WndProc(TMessage& Message) override;
  std::unique_ptr<TControlCanvas> FCanvas;

private:
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
