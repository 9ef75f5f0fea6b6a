/*
 * Keeps a JPEG's raw bytes together with a bitmap decoded from them. The bytes are what
 * SaveToBytes returns and what Assign copies; the decoded bitmap is what Draw uses.
 */
#include "vcl/jpeg.h"

#include "vcl/exceptions.h"
#include "vcl/picture_codecs.h"

TJPEGImage::~TJPEGImage() {
  delete FBitmap;
}

void TJPEGImage::LoadFromBytes(const uint8_t* Data, size_t Size) {
  // Decoding comes first, so if it throws, the previous bitmap, bytes and size stay untouched.
  vcl::TDecodedPicture picture = vcl::DecodeJpeg(Data, Size);
  auto* bitmap = new TBitmap;
  bitmap->SetPixels(picture.Width, picture.Height, picture.Pixels.data());
  delete FBitmap;
  FBitmap = bitmap;
  FData.assign(Data, Data + Size);
  FWidth = picture.Width;
  FHeight = picture.Height;
  Changed();
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (FBitmap) FBitmap->Draw(ACanvas, Rect);
}

void TJPEGImage::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TJPEGImage*>(Source)) {
    if (other == this) return;
    if (other->Empty()) {
      delete FBitmap;
      FBitmap = nullptr;
      FData.clear();
      FWidth = FHeight = 0;
      Changed();
    } else {
      // Copies by decoding the other image's bytes again, not by sharing or copying its bitmap.
      LoadFromBytes(other->FData.data(), other->FData.size());
    }
    return;
  }
  TGraphic::Assign(Source);
}
