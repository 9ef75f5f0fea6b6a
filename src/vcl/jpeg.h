// TJPEGImage: a JPEG file kept as it was read, drawn through its decoded bitmap.
#pragma once

#include "vcl/picture.h"

class TJPEGImage : public TGraphic {
public:
  using inherited = TGraphic;
  TJPEGImage() = default;
  ~TJPEGImage() override;

  bool Empty() const override { return FData.empty(); }
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  // The size of a JPEG comes from its data.
  void SetWidth(int) override {}
  void SetHeight(int) override {}
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  void LoadFromBytes(const uint8_t* Data, size_t Size) override;
  std::vector<uint8_t> SaveToBytes() const override { return FData; }
  void Assign(TPersistent* Source) override;

  // The decoded pixels; decoding happens once, when the file is read.
  const TBitmap* DecodedBitmap() const { return FBitmap; }

private:
  std::vector<uint8_t> FData;
  TBitmap* FBitmap = nullptr;
  int FWidth = 0;
  int FHeight = 0;
};
