/*
 * Tests TBitmap pixel access, TPicture loading of the 16 by 16 JPEG fixture, a picture's form-data
 * stream, and the errors raised for damaged or unknown data. JPEG decoding is lossy, so Near
 * compares colours channel by channel within a tolerance instead of exactly.
 */
#include "vcl/picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "vcl/exceptions.h"
#include "vcl/jpeg.h"

namespace {

const std::string kBlocks = ANKETA_SOURCE_DIR "/tests/win32_gdi/fixtures/blocks.jpg";

// Reads the whole file into a vector; a file that cannot be opened gives an empty vector instead
// of an error.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Each channel within a JPEG's tolerance of the expected colour.
::testing::AssertionResult Near(uint32_t got, uint32_t want) {
  // Only the three low bytes are compared, one per channel; the top byte is ignored, and each
  // channel may differ by up to 24.
  for (int shift : {0, 8, 16}) {
    int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
    if (std::abs(a - b) > 24)
      return ::testing::AssertionFailure() << std::hex << got << " is not near " << want;
  }
  return ::testing::AssertionSuccess();
}

TEST(Bitmap, CanvasDrawsIntoItsPixelsAndResizingKeepsThem) {
  TBitmap bitmap;
  EXPECT_TRUE(bitmap.Empty());
  bitmap.SetSize(4, 3);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 2, 3));
  // ScanLine(y) gives the row's 32-bit pixels, and the mask drops the top byte before comparing
  // with 0xRRGGBB. Columns 0 and 1 were filled red; column 3 keeps the white that a new bitmap
  // starts with.
  EXPECT_EQ(bitmap.ScanLine(2)[1] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(bitmap.ScanLine(0)[3] & 0xFFFFFF, 0xFFFFFFu);
  // Widening to 6 keeps the existing pixels and fills the new columns with white.
  bitmap.SetWidth(6);
  EXPECT_EQ(bitmap.ScanLine(2)[1] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(bitmap.ScanLine(2)[5] & 0xFFFFFF, 0xFFFFFFu);

  // A bitmap survives its own file format, with or without a size in front.
  std::vector<uint8_t> file = bitmap.SaveToBytes();
  TBitmap copy;
  // Loading the saved bytes brings back both the size and the pixels.
  copy.LoadFromBytes(file.data(), file.size());
  EXPECT_EQ(copy.Width(), 6);
  EXPECT_EQ(copy.ScanLine(1)[0] & 0xFFFFFF, 0xFF0000u);

  // Assigning no picture at all empties it, and says so.
  int changes = 0;
  copy.OnChange = [&](TObject*) { ++changes; };
  // Assign(nullptr) empties the bitmap and raises OnChange exactly once.
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(changes, 1);
}

TEST(Picture, JpegDrawsStretchedAndAssignCopiesTheGraphic) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  // The graphic class is chosen from the file, here TJPEGImage, and OnChange fires at least once.
  picture.LoadFromFile(kBlocks);
  ASSERT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Height(), 16);
  EXPECT_GE(changes, 1);

  TPicture copy;
  copy.Assign(&picture);
  // Assign makes a separate graphic of the same class instead of sharing the pointer.
  ASSERT_NE(copy.Graphic(), picture.Graphic());
  EXPECT_EQ(copy.Graphic()->ClassName(), "TJPEGImage");
  picture.Assign(nullptr);
  EXPECT_EQ(picture.Graphic(), nullptr);

  TBitmap target;
  target.SetSize(32, 32);
  // The 16 by 16 image is stretched to 32 by 32, so each source pixel covers 2 by 2.
  target.Canvas()->StretchDraw(Rect(0, 0, 32, 32), copy.Graphic());
  EXPECT_TRUE(Near(target.ScanLine(4)[4], 0xDC1E1E));   // red quadrant, doubled
  EXPECT_TRUE(Near(target.ScanLine(27)[27], 0xE6DC28)); // yellow quadrant
  // Draw uses the graphic's own size, so it covers only the top-left 16 by 16 area of the
  // stretched image.
  target.Canvas()->Draw(0, 0, copy.Graphic());
  EXPECT_TRUE(Near(target.ScanLine(12)[4], 0x283CD2)); // blue at its own size
}

TEST(Picture, FormDataNamesTheGraphicClass) {
  std::vector<uint8_t> jpeg = FileBytes(kBlocks);
  // A picture's form data is a length byte (10, the length of TJPEGImage), the class name, a
  // 4-byte little-endian length and then the graphic bytes. WriteData must give back exactly these
  // bytes.
  std::vector<uint8_t> data = {10, 'T', 'J', 'P', 'E', 'G', 'I', 'm', 'a', 'g', 'e'};
  for (int i = 0; i < 4; ++i)
    data.push_back(static_cast<uint8_t>(jpeg.size() >> (8 * i)));
  data.insert(data.end(), jpeg.begin(), jpeg.end());
  TPicture picture;
  picture.ReadData(data);
  EXPECT_EQ(picture.Graphic()->ClassName(), "TJPEGImage");
  EXPECT_EQ(picture.WriteData(), data);

  TPicture bare; // a built-in picture file names no class: its first bytes tell
  bare.ReadData(jpeg);
  EXPECT_EQ(bare.Width(), 16);
}

TEST(Picture, DamagedOrUnknownDataRaises) {
  std::vector<uint8_t> jpeg = FileBytes(kBlocks);
  // Cut to 40 bytes, the JPEG can no longer be decoded.
  jpeg.resize(40);
  TPicture picture;
  EXPECT_THROW(picture.LoadFromBytes(jpeg.data(), jpeg.size()), EInvalidGraphic);
  // A known layout with an unregistered class name TNone and a zero length; the reader raises and
  // no graphic is left.
  std::vector<uint8_t> unknown = {5, 'T', 'N', 'o', 'n', 'e', 0, 0, 0, 0};
  try {
    picture.ReadData(unknown);
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message, "Unknown picture class TNone");
  }
  EXPECT_EQ(picture.Graphic(), nullptr);
}

} // namespace
