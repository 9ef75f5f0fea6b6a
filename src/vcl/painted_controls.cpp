/*
 * Implements self-painting controls. A WM_PAINT reaches PaintHandler, which uses the DC passed in
 * the message or one from BeginPaint. It lets the control draw itself through PaintWindow, then
 * PaintControls draws each visible graphic child that meets the clip box, with the origin moved to
 * the child and drawing clipped to it. Outside painting, a TCustomControl's TControlCanvas takes a
 * window DC on demand, and WndProc gives it back after every message.
 */
#include "vcl/painted_controls.h"

#include "vcl/system.h"

// TWinControl's WM_PAINT: its own PaintWindow, then its graphic children in their places.

void TWinControl::PaintControls(HDC DC) {
  RECT clip{};
  GetClipBox(DC, &clip);
  for (TControl* c : FControls) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || !g->FVisible) continue;
    // A child wholly outside the clip box is skipped. For example, a child whose left edge is 300
    // is skipped when clip.right is 300.
    if (g->FLeft >= clip.right || g->FTop >= clip.bottom || g->FLeft + g->FWidth <= clip.left ||
        g->FTop + g->FHeight <= clip.top)
      continue;
    // The DC state is saved so that each child's origin shift and clip are undone before the next
    // child is painted.
    int saved = SaveDC(DC);
    POINT origin{};
    GetViewportOrgEx(DC, &origin);
    SetViewportOrgEx(DC, origin.x + g->FLeft, origin.y + g->FTop, nullptr);
    IntersectClipRect(DC, 0, 0, g->FWidth, g->FHeight);
    g->FCanvas->SetHandle(DC);
    // Runs even if Paint throws, so the child's canvas never keeps the borrowed DC.
    TScopeExit restore([&] {
      g->FCanvas->SetHandle(nullptr);
      RestoreDC(DC, saved);
    });
    g->Paint();
  }
}

void TWinControl::PaintHandler(TMessage& Message) {
  PAINTSTRUCT ps{};
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  // A non-null WParam is a DC handed over by the sender. It is painted into without BeginPaint and
  // EndPaint.
  bool own = dc == nullptr;
  if (own) dc = BeginPaint(FHandle, &ps);
  TScopeExit end([&] {
    if (own) EndPaint(FHandle, &ps);
  });
  PaintWindow(dc);
  PaintControls(dc);
}

// TGraphicControl

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

// TControlCanvas

void TControlCanvas::CreateHandle() {
  // With no window of its own, no parent and no parent window, no DC is taken and the canvas is
  // left without a handle.
  if (!FControl->HandleAllocated() && !FControl->Parent() && !FControl->ParentWindow()) return;
  FDC = GetDC(FControl->Handle());
  SetHandle(FDC);
}

void TControlCanvas::FreeHandle() {
  if (!FDC) return;
  SetHandle(nullptr);
  // The DC is released against the window only while the window still exists.
  ReleaseDC(FControl->HandleAllocated() ? FControl->Handle() : nullptr, FDC);
  FDC = nullptr;
}

// TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {
  FControlStyle << csAcceptsControls;
}

// The shared flag is cleared first, so a WndProc still on the stack sees that the control is gone
// and leaves FCanvas alone.
TCustomControl::~TCustomControl() {
  *FAlive = false;
  DestroyComponents();
  FCanvas.reset();
}

void TCustomControl::PaintWindow(HDC DC) {
  // Any DC taken earlier with GetDC is released first, so the canvas draws only on the paint DC.
  FCanvas->FreeHandle();
  FCanvas->SetHandle(DC);
  TScopeExit release([&] { FCanvas->SetHandle(nullptr); });
  Paint();
}

void TCustomControl::WndProc(TMessage& Message) {
  // The local copy keeps the flag readable after the destructor has run inside the dispatch.
  std::shared_ptr<bool> alive = FAlive; // a handler may free the control (a form's Release)
  TWinControl::WndProc(Message);
  // A device context taken for drawing outside painting lives for one message.
  if (*alive && FCanvas) FCanvas->FreeHandle();
}
