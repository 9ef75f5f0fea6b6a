// The viewer's background: a plain colour, or the picture stretched over the client area,
// tiled from the client origin, or tiled from the text origin so that it scrolls with the
// text. The erase handler draws only when the control has grown; Paint draws the rest.
#include "viewer/ansiview.h"

void TAnsiView::DrawBackground(HDC DC, const TRect& R) {
  if (FBackgroundBitmap->Empty() || FBackgroundStyle == bsNoBitmap) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(FColor));
    RECT r{0, 0, R.Width(), R.Height()};
    FillRect(DC, &r, brush);
    DeleteObject(brush);
    return;
  }
  switch (FBackgroundStyle) {
  case bsStretched:
    // The picture covers exactly the client area, wherever R lies in it.
    StretchBlt(DC, -R.Left, -R.Top, ClientWidth(), ClientHeight(),
               FBackgroundBitmap->Canvas()->Handle(), 0, 0, FBackgroundBitmap->Width(),
               FBackgroundBitmap->Height(), SRCCOPY);
    break;
  case bsTiled:
    DrawTiles(DC, R, 0, 0);
    break;
  case bsTiledAndScrolled:
    DrawTiles(DC, R, FLeftCol * FCharWidth, FTopLine * FLineHeight);
    break;
  default:
    break;
  }
}

// Tiles laid from the point (OriginX, OriginY) before the client origin; every tile that R
// touches is drawn, the one beyond each far edge included.
void TAnsiView::DrawTiles(HDC DC, const TRect& R, int OriginX, int OriginY) {
  int w = FBackgroundBitmap->Width(), h = FBackgroundBitmap->Height();
  HDC picture = FBackgroundBitmap->Canvas()->Handle();
  for (int j = (OriginY + R.Top) / h; j <= (OriginY + R.Bottom) / h; ++j)
    for (int i = (OriginX + R.Left) / w; i <= (OriginX + R.Right) / w; ++i)
      BitBlt(DC, i * w - OriginX - R.Left, j * h - OriginY - R.Top, w, h, picture, 0, 0, SRCCOPY);
}

void TAnsiView::WMEraseBkgnd(TMessage& Message) {
  if (ComponentState().Contains(csDesigning)) return;
  Message.Result = 1; // erased: the paint that follows draws the background in full
  if (ClientWidth() > FLastEraseWidth || ClientHeight() > FLastEraseHeight) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    RECT clip{};
    GetClipBox(dc, &clip);
    DrawBackground(dc, clip);
  }
  FLastEraseWidth = ClientWidth();
  FLastEraseHeight = ClientHeight();
}

void TAnsiView::SetBackgroundStyle(TBackgroundStyle Value) {
  FBackgroundStyle = Value;
  Invalidate(); // also when unchanged
}

void TAnsiView::SetBackgroundBitmap(TBitmap* Value) {
  FBackgroundBitmap->Assign(Value);
  Invalidate();
}
