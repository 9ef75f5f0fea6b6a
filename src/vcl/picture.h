// Pictures: the abstract TGraphic, the 32-bit TBitmap with its own canvas, and TPicture, the
// holder that form data fills ("Picture.Data": the graphic's class name, then its data).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/canvas.h"

class TGraphic : public TPersistent {
public:
  using inherited = TPersistent;

  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int Value) = 0;
  virtual void SetHeight(int Value) = 0;
  // Draws the whole graphic into Rect of the canvas, stretched to fit, in its CopyMode.
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
  // The file format of the class: BMP for TBitmap, JPEG for TJPEGImage.
  virtual void LoadFromBytes(const uint8_t* Data, size_t Size) = 0;
  virtual std::vector<uint8_t> SaveToBytes() const = 0;
  void LoadFromFile(const std::string& FileName);

  TNotifyEvent OnChange;

protected:
  virtual void Changed();
};

class TBitmapCanvas;

class TBitmap : public TGraphic {
public:
  using inherited = TGraphic;
  static void DefineProperties(vcl::TPublished<TBitmap>& p);

  TBitmap();
  ~TBitmap() override;

  bool Empty() const override { return FWidth <= 0 || FHeight <= 0; }
  int Width() const override { return FWidth; }
  int Height() const override { return FHeight; }
  void SetWidth(int Value) override { SetSize(Value, FHeight); }
  void SetHeight(int Value) override { SetSize(FWidth, Value); }
  // Keeps the pixels that still fit; new ones are white.
  void SetSize(int AWidth, int AHeight);
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  void LoadFromBytes(const uint8_t* Data, size_t Size) override;
  std::vector<uint8_t> SaveToBytes() const override;
  // Copies a bitmap or a JPEG picture; nullptr empties the bitmap.
  void Assign(TPersistent* Source) override;

  TCanvas* Canvas();
  HBITMAP Handle() const { return FHandle; }
  // Row Y of the 0x00RRGGBB pixels, top row first.
  uint32_t* ScanLine(int Y);
  const uint32_t* ScanLine(int Y) const;
  // Replaces the picture with the given top-down 0x00RRGGBB pixels.
  void SetPixels(int AWidth, int AHeight, const uint32_t* Pixels);

private:
  friend class TBitmapCanvas;
  void Recreate(int AWidth, int AHeight);

  HBITMAP FHandle = nullptr;
  uint32_t* FBits = nullptr;
  int FWidth = 0;
  int FHeight = 0;
  TBitmapCanvas* FCanvas = nullptr;
};

class TPicture : public TPersistent {
public:
  using inherited = TPersistent;
  static void DefineProperties(vcl::TPublished<TPicture>& p);

  TPicture() = default;
  ~TPicture() override;

  TGraphic* Graphic() const { return FGraphic; }
  // Copies the given graphic (a new object of its class); nullptr empties the picture.
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap, replacing another kind of graphic with an empty bitmap.
  TBitmap* Bitmap();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // Picks the class from the file's contents (BMP or JPEG).
  void LoadFromFile(const std::string& FileName);
  void LoadFromBytes(const uint8_t* Data, size_t Size);
  // Form data: a length-prefixed class name, then that class's data.
  void ReadData(const std::vector<uint8_t>& Data);
  std::vector<uint8_t> WriteData() const;

  void Assign(TPersistent* Source) override;
  TNotifyEvent OnChange;

protected:
  virtual void Changed();

private:
  void Own(TGraphic* Graphic);
  TGraphic* FGraphic = nullptr;
};

namespace vcl {
// Creates an empty graphic of a class known to pictures ("TBitmap", "TJPEGImage").
TGraphic* CreateGraphic(const std::string& ClassName);
} // namespace vcl
