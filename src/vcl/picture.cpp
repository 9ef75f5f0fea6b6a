/*
 * Implements the picture classes. TBitmap keeps its pixels in a 32-bit top-down DIB section and
 * writes those bits directly. Its canvas is a memory DC that selects the section when a handle is
 * first needed, and every resize goes through Recreate, which first makes the canvas let go.
 * TBitmap and TJPEGImage each read their own file format. TPicture owns one graphic or none, picks
 * its class from the bytes or from a stored class name, and reports the graphic's changes as its
 * own. The form-data readers turn graphic errors into property errors.
 */
#include "vcl/picture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <windows.h>

#include "vcl/exceptions.h"
#include "vcl/jpeg.h"
#include "vcl/picture_codecs.h"
#include "vcl/properties.h"

// TGraphic

void TGraphic::Changed() {
  // With no handler set, the change notifies no one.
  if (OnChange) OnChange(this);
}

static std::vector<uint8_t> ReadWholeFile(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) throw EInvalidGraphic(Format("Cannot open file \"%s\"", FileName.c_str()));
  // Reads every byte in binary mode; an empty file gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  std::vector<uint8_t> bytes = ReadWholeFile(FileName);
  LoadFromBytes(bytes.data(), bytes.size());
}

// TBitmap: a 32-bit top-down DIB section, selected into its canvas's memory DC on demand.

class TBitmapCanvas : public TCanvas {
public:
  explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}
  ~TBitmapCanvas() override { FreeHandle(); }

  // The bitmap is about to be replaced: let go of it.
  void FreeHandle() {
    if (!FDC) return;
    SetHandle(nullptr);
    // The DC's original bitmap is selected back before the DC is deleted, so the DIB section is
    // free to be deleted by Recreate or the destructor.
    SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    FDC = nullptr;
  }

protected:
  void CreateHandle() override {
    FDC = CreateCompatibleDC(nullptr);
    if (!FDC) throw EOutOfResources("Out of system resources");
    // An empty bitmap has no section, so the DC keeps its own default bitmap.
    if (FBitmap->FHandle) FOldBitmap = SelectObject(FDC, FBitmap->FHandle);
    SetHandle(FDC);
  }

private:
  TBitmap* FBitmap;
  HDC FDC = nullptr;
  HGDIOBJ FOldBitmap = nullptr;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // The canvas goes first, deselecting the section from its DC before the section is deleted.
  delete FCanvas;
  if (FHandle) DeleteObject(FHandle);
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = new TBitmapCanvas(this);
  return FCanvas;
}

void TBitmap::Recreate(int AWidth, int AHeight) {
  // The old section must be out of the canvas DC before DeleteObject; the next Canvas()->Handle()
  // selects the new one.
  if (FCanvas) FCanvas->FreeHandle();
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  FBits = nullptr;
  // A negative size becomes 0, and a zero in either dimension leaves no section. For example,
  // Recreate(5, -3) gives a 5x0 bitmap with null FBits, which Empty reports as empty.
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  if (FWidth == 0 || FHeight == 0) return;
  // A negative height makes row 0 the top row, the order that ScanLine and SetPixels use.
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = FWidth;
  bmi.bmiHeader.biHeight = -FHeight; // top-down
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  FHandle = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!FHandle || !bits) {
    // The size is reset so the object matches having no section before the exception leaves.
    FWidth = FHeight = 0;
    throw EOutOfResources("Out of system resources");
  }
  FBits = static_cast<uint32_t*>(bits);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  if (AWidth == FWidth && AHeight == FHeight) return;
  // The old pixels are copied out first because Recreate frees the section that holds them. An
  // empty bitmap copies nothing, since its pixel count is 0.
  std::vector<uint32_t> old(FBits, FBits + size_t(FWidth) * FHeight);
  int oldWidth = FWidth, oldHeight = FHeight;
  Recreate(AWidth, AHeight);
  // Each new pixel takes the old pixel at the same x and y, or white. For example, growing 2x2 to
  // 3x2 keeps columns 0–1 and makes column 2 white.
  for (int y = 0; y < FHeight; ++y)
    for (int x = 0; x < FWidth; ++x)
      FBits[size_t(y) * FWidth + x] =
          (x < oldWidth && y < oldHeight) ? old[size_t(y) * oldWidth + x] : 0x00FFFFFF;
  Changed();
}

void TBitmap::SetPixels(int AWidth, int AHeight, const uint32_t* Pixels) {
  Recreate(AWidth, AHeight);
  // Copies Width*Height*4 bytes, so Pixels must hold that many top-down pixels. With a zero size
  // FBits is null and nothing is read.
  if (FBits) std::memcpy(FBits, Pixels, size_t(FWidth) * FHeight * 4);
  Changed();
}

uint32_t* TBitmap::ScanLine(int Y) {
  if (Y < 0 || Y >= FHeight) throw EInvalidGraphic(Format("Scan line index out of range"));
  return FBits + size_t(Y) * FWidth;
}

const uint32_t* TBitmap::ScanLine(int Y) const {
  // Reuses the range-checked version; the call does not modify the bitmap.
  return const_cast<TBitmap*>(this)->ScanLine(Y);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  // Asking the canvas for its handle selects the section into a memory DC, which is the blit
  // source.
  HDC src = Canvas()->Handle();
  HDC dest = ACanvas->Handle();
  // Equal sizes use a plain copy; any other rectangle stretches. For example, a 100x50 bitmap
  // drawn into a 200x50 rect doubles its width.
  if (Rect.Width() == FWidth && Rect.Height() == FHeight)
    BitBlt(dest, Rect.Left, Rect.Top, FWidth, FHeight, src, 0, 0, ACanvas->CopyMode());
  else
    StretchBlt(dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, FWidth, FHeight,
               ACanvas->CopyMode());
}

void TBitmap::LoadFromBytes(const uint8_t* Data, size_t Size) {
  vcl::TDecodedPicture picture = vcl::DecodeBmp(Data, Size);
  SetPixels(picture.Width, picture.Height, picture.Pixels.data());
}

// Appends the low bytes of value, least significant first. For example, 40 with 4 bytes gives 28
// 00 00 00.
static void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> TBitmap::SaveToBytes() const {
  // A plain 32-bit bottom-up BMP file.
  std::vector<uint8_t> out;
  // For example, a 2x3 bitmap has 24 pixel bytes and a file size of 14 + 40 + 24 = 78.
  uint32_t pixelBytes = uint32_t(FWidth) * FHeight * 4;
  out.push_back('B');
  out.push_back('M');
  // File header: total size, a reserved zero, and the pixel offset after both headers.
  PutLE(out, 14 + 40 + pixelBytes, 4);
  PutLE(out, 0, 4);
  PutLE(out, 14 + 40, 4);
  // Info header: its own size, then the width, and a positive height, which means bottom-up rows.
  // Then one plane, 32 bits per pixel, no compression and the pixel byte count.
  PutLE(out, 40, 4);
  PutLE(out, FWidth, 4);
  PutLE(out, FHeight, 4);
  PutLE(out, 1, 2);
  PutLE(out, 32, 2);
  PutLE(out, 0, 4);
  PutLE(out, pixelBytes, 4);
  PutLE(out, 3780, 4); // 96 dpi
  PutLE(out, 3780, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  // Rows go out last to first because the file is bottom-up while FBits is top-down.
  for (int y = FHeight - 1; y >= 0; --y)
    for (int x = 0; x < FWidth; ++x)
      PutLE(out, FBits[size_t(y) * FWidth + x], 4);
  return out;
}

void TBitmap::Assign(TPersistent* Source) {
  if (Source == this) return;
  const TBitmap* from = nullptr; // no picture at all empties the bitmap
  // A JPEG is copied through its decoded bitmap; any other non-null source goes to
  // TGraphic::Assign.
  if (auto* other = dynamic_cast<TBitmap*>(Source))
    from = other;
  else if (auto* jpeg = dynamic_cast<TJPEGImage*>(Source))
    from = jpeg->DecodedBitmap();
  else if (Source)
    return TGraphic::Assign(Source);
  // An empty source leaves an empty bitmap. Recreate raises no change event, so Changed is called
  // here.
  if (!from || from->Empty()) {
    Recreate(0, 0);
    Changed();
  } else {
    SetPixels(from->FWidth, from->FHeight, from->FBits);
  }
}

// TPicture

TPicture::~TPicture() {
  delete FGraphic;
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::Own(TGraphic* Graphic) {
  delete FGraphic;
  FGraphic = Graphic;
  // The handler ties the graphic to this picture, so a change in it, such as a SetSize, is
  // reported by the picture.
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(TGraphic* Value) {
  if (!Value) {
    Own(nullptr);
    return;
  }
  // A new object of the source's class is made, so the picture never shares the caller's graphic.
  // unique_ptr frees the copy if Assign throws, and the current graphic stays in place.
  std::unique_ptr<TGraphic> copy(vcl::CreateGraphic(Value->ClassName()));
  copy->Assign(Value);
  Own(copy.release());
}

TBitmap* TPicture::Bitmap() {
  // Any other graphic, a JPEG included, is discarded rather than converted.
  auto* bitmap = dynamic_cast<TBitmap*>(FGraphic);
  if (!bitmap) {
    bitmap = new TBitmap;
    Own(bitmap);
  }
  return bitmap;
}

void TPicture::LoadFromBytes(const uint8_t* Data, size_t Size) {
  std::unique_ptr<TGraphic> graphic;
  // The class comes from the content alone. If loading throws, the new graphic is freed and the
  // current one stays in place.
  if (vcl::LooksLikeJpeg(Data, Size))
    graphic = std::make_unique<TJPEGImage>();
  else if (vcl::LooksLikeBmp(Data, Size))
    graphic = std::make_unique<TBitmap>();
  else
    throw EInvalidGraphic("Unknown picture file extension or format");
  graphic->LoadFromBytes(Data, Size);
  Own(graphic.release());
}

void TPicture::LoadFromFile(const std::string& FileName) {
  std::vector<uint8_t> bytes = ReadWholeFile(FileName);
  LoadFromBytes(bytes.data(), bytes.size());
}

// A graphic's stored data may carry its size in front, as the classic files do.
static void SkipSizePrefix(const uint8_t*& data, size_t& size) {
  // The prefix is dropped only when the data doesn't already start like a BMP or JPEG and the
  // stored count fits in what follows. For example, 0A 00 00 00 followed by 12 bytes gives stored
  // 10 <= 12, so data moves past the prefix and size becomes 10.
  if (size >= 4 && !vcl::LooksLikeBmp(data, size) && !vcl::LooksLikeJpeg(data, size)) {
    // The top byte is widened before the shift, because shifting the promoted int left by 24 could
    // overflow.
    uint32_t stored = data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24;
    if (stored <= size - 4) {
      data += 4;
      size = stored;
    }
  }
}

void TPicture::ReadData(const std::vector<uint8_t>& Data) {
  const uint8_t* data = Data.data();
  size_t size = Data.size();
  // Empty data empties the picture.
  if (size == 0) {
    Own(nullptr);
    return;
  }
  // A bare picture file, as a built-in file gives it, names no class.
  if (vcl::LooksLikeJpeg(data, size) || vcl::LooksLikeBmp(data, size)) {
    LoadFromBytes(data, size);
    return;
  }
  // The first byte is the name length, such as 7 then "TBitmap"; the check keeps the name inside
  // the data.
  size_t nameLength = data[0];
  if (nameLength + 1 > size) throw EInvalidGraphic("Picture data is truncated");
  std::string className(reinterpret_cast<const char*>(data + 1), nameLength);
  data += nameLength + 1;
  size -= nameLength + 1;
  // The size prefix that WriteData writes is dropped here when present; data without one is read
  // as it is.
  SkipSizePrefix(data, size);
  std::unique_ptr<TGraphic> graphic(vcl::CreateGraphic(className));
  graphic->LoadFromBytes(data, size);
  Own(graphic.release());
}

std::vector<uint8_t> TPicture::WriteData() const {
  std::vector<uint8_t> out;
  if (!FGraphic) return out;
  std::string name = FGraphic->ClassName();
  // A single byte holds the name length, the layout that ReadData reads back.
  out.push_back(static_cast<uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  std::vector<uint8_t> bytes = FGraphic->SaveToBytes();
  // The 4-byte size in front of the graphic's bytes is what SkipSizePrefix drops on reading.
  PutLE(out, static_cast<uint32_t>(bytes.size()), 4);
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    Own(nullptr);
    return;
  }
  if (auto* other = dynamic_cast<TPicture*>(Source)) {
    // Assigning a picture to itself is skipped. A source picture with no graphic empties this one
    // through SetGraphic(nullptr).
    if (other != this) SetGraphic(other->FGraphic);
    return;
  }
  if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(graphic);
    return;
  }
  // Any other kind of source goes to TPersistent::Assign.
  TPersistent::Assign(Source);
}

// Form data

void TBitmap::DefineProperties(vcl::TPublished<TBitmap>& p) {
  p.Custom("Data", [](TBitmap* b, const vcl::TPropValue& v, vcl::TReadContext&) {
    // Only binary values are loaded; other kinds go to WrongKind.
    if (v.Kind != vcl::TPropValue::vBinary) vcl::WrongKind(v, "binary data");
    const uint8_t* data = v.Bytes.data();
    size_t size = v.Bytes.size();
    // Stored bitmap data may carry a 4-byte size in front; bare BMP bytes pass through unchanged.
    SkipSizePrefix(data, size);
    try {
      b->LoadFromBytes(data, size);
    } catch (const EInvalidGraphic& e) {
      // A decoding error is rethrown as a property-value error carrying the same message.
      throw vcl::EPropertyValue(e.Message);
    }
  });
}

void TPicture::DefineProperties(vcl::TPublished<TPicture>& p) {
  p.Custom("Data", [](TPicture* pic, const vcl::TPropValue& v, vcl::TReadContext&) {
    if (v.Kind != vcl::TPropValue::vBinary) vcl::WrongKind(v, "binary data");
    try {
      // ReadData handles the empty, bare-file and class-named forms; its graphic errors become
      // property errors below.
      pic->ReadData(v.Bytes);
    } catch (const EInvalidGraphic& e) {
      throw vcl::EPropertyValue(e.Message);
    }
  });
}

namespace vcl {

// Only these two names are known. Any other name raises EInvalidGraphic, so callers never receive
// null.
TGraphic* CreateGraphic(const std::string& ClassName) {
  if (ClassName == "TBitmap") return new TBitmap;
  if (ClassName == "TJPEGImage") return new TJPEGImage;
  throw EInvalidGraphic(Format("Unknown picture class %s", ClassName.c_str()));
}

} // namespace vcl
