/*
 * TImage owns its TPicture and learns of every change through the picture's OnChange callback,
 * which runs PictureChanged to resize the control under AutoSize and then repaint it. The Stretch
 * and Center setters repaint only when the value actually changes. Paint draws the picture's
 * graphic in one of three ways: stretched over the control, centred in it, or at its top-left
 * corner.
 */
#include "vcl/extctrls.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
  FWidth = 105;
  FHeight = 105;
  // The lambda captures this, so the destructor must detach it before the picture goes away.
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() {
  // Detached first so the picture, while being deleted, can no longer call into this image.
  FPicture->OnChange = nullptr;
  delete FPicture;
}

void TImage::PictureChanged() {
  // An empty picture (zero width or height) leaves the bounds alone; otherwise the position is
  // kept and only the size follows the picture.
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
  Invalidate();
}

void TImage::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  Invalidate();
}

void TImage::SetCenter(bool Value) {
  if (Value == FCenter) return;
  FCenter = Value;
  Invalidate();
}

void TImage::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  // Turning AutoSize on resizes at once to the current picture; turning it off keeps the present
  // size and only repaints.
  PictureChanged();
}

void TImage::Paint() {
  TGraphic* graphic = FPicture->Graphic();
  if (!graphic || graphic->Empty()) return;
  // Stretch wins over Center when both are set.
  if (FStretch) {
    FCanvas->StretchDraw(TRect(0, 0, FWidth, FHeight), graphic);
  } else if (FCenter) {
    // Integer halves of the spare room: a 65-pixel graphic in the default 105-pixel width starts
    // at x 20; a graphic larger than the control gets a negative offset.
    FCanvas->Draw((FWidth - graphic->Width()) / 2, (FHeight - graphic->Height()) / 2, graphic);
  } else {
    FCanvas->Draw(0, 0, graphic);
  }
}
