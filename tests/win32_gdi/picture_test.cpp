/*
 * Tests the picture decoders against fixture files read from the source tree: BMP in three
 * layouts, and JPEG as baseline colour and progressive grey. A decode returns true and fills a
 * DecodedImage with 0x00RRGGBB words, top row first, or returns false with a message in the error
 * string; the tests check both outcomes. Damaged inputs are made by editing fixture bytes in
 * memory, and every refusal must leave the pixel vector empty. The last test turns a decoded image
 * into a GDI bitmap and reads a pixel back through a memory DC.
 */
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gdi_fixture.h"
#include "win32/gdi/picture_decode.h"

namespace {

using Bytes = std::vector<uint8_t>;
using win32::DecodedImage;

Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(ANKETA_SOURCE_DIR) + "/tests/win32_gdi/fixtures/" + name,
                   std::ios::binary);
  // A missing fixture is a non-fatal failure; the read then yields an empty vector, so later
  // assertions fail rather than crash.
  EXPECT_TRUE(in) << name;
  return Bytes((std::istreambuf_iterator<char>(in)), {});
}

// The colour that make_fixtures.py gives BMP pixel (x, y).
uint32_t FixtureBmpPixel(int x, int y) {
  // Pixel (1, 1), for example, is red 50, green 85, blue 170, which gives 0x3255AA.
  return (uint32_t(40 * x + 10) << 16) | (uint32_t(80 * y + 5) << 8) | uint32_t(200 - 30 * x);
}

TEST(Bmp, ReadsEveryLayoutTopRowFirst) {
  struct Case {
    const char* file;
    int width, height;
  } cases[] = {
      {"rgb24_bottom_up.bmp", 5, 3}, // rows padded to four bytes
      {"rgb32_top_down.bmp", 3, 2},
      {"bitfields32_v5.bmp", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = ReadFixture(c.file);
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(win32::DecodeBmp(file.data(), file.size(), img, error)) << error;
    ASSERT_EQ(img.width, c.width);
    ASSERT_EQ(img.height, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(img.pixels[size_t(y * c.width + x)], FixtureBmpPixel(x, y)) << x << "," << y;
  }
}

TEST(Bmp, ABitFieldMayReachTheTopBit) {
  // The fixture's pixels are the bytes R, G, B, 0x80; the red mask is moved onto the last.
  struct Case {
    uint32_t red_mask;
    uint32_t red;
  } cases[] = {{0xFF000000, 0x80}, {0x80000000, 0xFF}, {0xC0000000, 0xAA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.red_mask);
    Bytes file = ReadFixture("bitfields32_v5.bmp");
    for (int i = 0; i < 4; ++i)
      file[54 + size_t(i)] = uint8_t(c.red_mask >> (8 * i));
    DecodedImage img;
    std::string error;
    ASSERT_TRUE(win32::DecodeBmp(file.data(), file.size(), img, error)) << error;
    // Pixel 3 is (1, 1) of the 2 x 2 image, and its green and blue must be unchanged. With mask
    // 0xC0000000 the top bits of 0x80 are binary 10, and scaling 2 out of 3 to eight bits gives
    // 0xAA.
    EXPECT_EQ(img.pixels[3], (c.red << 16) | (FixtureBmpPixel(1, 1) & 0xFFFF));
  }
}

TEST(Jpeg, DecodesColourAndGreyFixtures) {
  const Bytes file = ReadFixture("blocks.jpg");
  DecodedImage img;
  std::string error;
  ASSERT_TRUE(win32::DecodeJpeg(file.data(), file.size(), img, error)) << error;
  ASSERT_EQ(img.width, 16);
  ASSERT_EQ(img.height, 16);
  const int quads[2][2][3] = {{{220, 30, 30}, {30, 200, 60}}, {{40, 60, 210}, {230, 220, 40}}};
  for (int qy = 0; qy < 2; ++qy)
    for (int qx = 0; qx < 2; ++qx) {
      // Samples the middle of each 8 x 8 quadrant, away from the edges where compression blurs
      // colour; for qx = 1, qy = 0 the index is 4 * 16 + 12 = 76.
      const uint32_t p = img.pixels[size_t((qy * 8 + 4) * 16 + qx * 8 + 4)];
      const int got[3] = {int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF};
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(got[ch], quads[qy][qx][ch], 12) << qx << "," << qy << " channel " << ch;
      // The top byte stays zero, as it does in BMP pixels.
      EXPECT_EQ(p >> 24, 0u);
    }

  const Bytes grey = ReadFixture("blocks_gray_progressive.jpg");
  // DecodePicture is given no format, yet it must decode this JPEG.
  ASSERT_TRUE(win32::DecodePicture(grey.data(), grey.size(), img, error)) << error;
  ASSERT_EQ(img.width, 16);
  const uint32_t p = img.pixels[4 * 16 + 4];
  EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
  EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
  // The expected grey is the luma of the red quadrant: 65.78 + 17.61 + 3.42 = 86.81.
  EXPECT_NEAR(int(p & 0xFF), 0.299 * 220 + 0.587 * 30 + 0.114 * 30, 12);
}

// Where the size fields of a JPEG's frame header are: height, then width, two bytes each.
size_t JpegSizeAt(const Bytes& b) {
  // Stopping eight bytes short of the end keeps the size bytes at i + 5 to i + 8 in range. Only
  // baseline (C0) and progressive (C2) frame markers are searched for.
  for (size_t i = 0; i + 8 < b.size(); ++i)
    if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) return i + 5;
  ADD_FAILURE() << "no frame header";
  return 0;
}

void SetJpegSize(Bytes& b, int width, int height) {
  const size_t at = JpegSizeAt(b);
  // Sizes are big-endian: 2000 is written as 0x07, 0xD0.
  b[at] = uint8_t(height >> 8), b[at + 1] = uint8_t(height);
  b[at + 2] = uint8_t(width >> 8), b[at + 3] = uint8_t(width);
}

// A damaged copy of a JPEG fixture, which must be refused with no picture: the message.
std::string JpegRefusal(const char* file, const std::function<void(Bytes&)>& damage) {
  Bytes b = ReadFixture(file);
  damage(b);
  DecodedImage img;
  std::string error;
  // Refusing is not enough: the decoder must also leave img without pixels.
  EXPECT_FALSE(win32::DecodeJpeg(b.data(), b.size(), img, error));
  EXPECT_TRUE(img.pixels.empty());
  return error;
}

// A claim that would cost far more than the file's own bytes is refused up front, not found
// out after decoding a whole picture of made-up rows.
TEST(Jpeg, CostsBeyondWhatTheDataCarriesAreRefusedUpFront) {
  // 40000 x 40000 is refused outright, while 2000 x 2000 gets the second message, which ties the
  // refusal to how much data the small blocks.jpg holds.
  struct Case {
    const char* file;
    std::function<void(Bytes&)> apply;
    const char* message;
  } cases[] = {
      {"blocks.jpg", [](Bytes& b) { SetJpegSize(b, 40000, 40000); }, "JPEG: picture too large"},
      {"blocks.jpg", [](Bytes& b) { SetJpegSize(b, 2000, 2000); },
       "JPEG: picture too large for its file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(JpegRefusal(c.file, c.apply), c.message);
  }
}

// Damaged scans: libjpeg would carry on with a warning, making up the rest of the picture
// (however large) or making one more pass over it for every repeated scan. The decode stops at
// the first warning and says what libjpeg found.
TEST(Jpeg, DamagedScansAreCorruptData) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(Bytes&)> apply;
  } cases[] = {
      {"a scan cut short by an end marker", "blocks.jpg",
       [](Bytes& b) {
         const Bytes end = {0xFF, 0xD9};
         // The end-of-image marker goes 60 bytes before the end, so the scan stops before it is
         // complete.
         b.insert(b.end() - 60, end.begin(), end.end());
       }},
      {"the last scan again and again", "blocks_gray_progressive.jpg",
       [](Bytes& b) {
         // Copies the 11 bytes before the final FF D9, taken as the last scan, and inserts 120
         // more copies ahead of the end marker.
         const Bytes scan(b.end() - 13, b.end() - 2);
         for (int k = 0; k < 120; ++k)
           b.insert(b.end() - 2, scan.begin(), scan.end());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = JpegRefusal(c.file, c.apply);
    // rfind from position 0 is a prefix test: the message must begin with this text, whatever
    // libjpeg's detail follows.
    EXPECT_EQ(error.rfind("JPEG: corrupt data (", 0), 0u) << error;
  }
}

// Damaged copies of a good file; each must fail with a message, leaving no image.
struct Damage {
  const char* name;
  std::function<void(Bytes&)> apply;
};

// Writes past the end are dropped, so a poke never indexes outside the vector.
void Poke(Bytes& b, size_t at, uint8_t v) {
  if (at < b.size()) b[at] = v;
}

// Offsets follow the BMP headers: 11 is the high byte of the pixel-data offset, 14 is the info
// header size, 18 to 21 are the width, 25 is the high byte of the height, 28 is the bit count and
// 30 is the compression.
const Damage kBmpDamage[] = {
    {"empty", [](Bytes& b) { b.clear(); }},
    {"signature", [](Bytes& b) { Poke(b, 0, 'X'); }},
    {"header cut", [](Bytes& b) { b.resize(20); }},
    {"last pixel cut", [](Bytes& b) { b.resize(b.size() - 2); }}, // past any row padding
    {"info header size", [](Bytes& b) { Poke(b, 14, 0xEE); }},
    {"huge height", [](Bytes& b) { Poke(b, 25, 0x7F); }},
    {"zero width", [](Bytes& b) { b[18] = b[19] = b[20] = b[21] = 0; }},
    {"16 bits per pixel", [](Bytes& b) { Poke(b, 28, 16); }},
    {"run-length compressed", [](Bytes& b) { Poke(b, 30, 1); }},
    {"pixel offset past the end", [](Bytes& b) { Poke(b, 11, 0x40); }},
};

// Offset 1 is the second byte of the start-of-image marker.
const Damage kJpegDamage[] = {
    {"empty", [](Bytes& b) { b.clear(); }},
    {"start marker", [](Bytes& b) { Poke(b, 1, 0x00); }},
    {"cut after the header", [](Bytes& b) { b.resize(b.size() / 3); }},
    {"cut in the scan", [](Bytes& b) { b.resize(b.size() - 40); }},
    {"end marker missing", [](Bytes& b) { b.resize(b.size() - 2); }},
    {"garbage", [](Bytes& b) { std::fill(b.begin() + 2, b.end(), 0x5A); }},
};

void ExpectFailure(const Bytes& data, const char* what) {
  DecodedImage img;
  std::string error;
  EXPECT_FALSE(win32::DecodePicture(data.data(), data.size(), img, error)) << what;
  EXPECT_FALSE(error.empty()) << what;
  EXPECT_TRUE(img.pixels.empty()) << what;
}

TEST(Pictures, DamagedCopiesFailClearly) {
  for (const char* file : {"rgb24_bottom_up.bmp", "rgb32_top_down.bmp", "bitfields32_v5.bmp"})
    for (const Damage& d : kBmpDamage) {
      Bytes b = ReadFixture(file);
      d.apply(b);
      ExpectFailure(b, (std::string(file) + ": " + d.name).c_str());
    }
  for (const char* file : {"blocks.jpg", "blocks_gray_progressive.jpg"})
    for (const Damage& d : kJpegDamage) {
      Bytes b = ReadFixture(file);
      d.apply(b);
      ExpectFailure(b, (std::string(file) + ": " + d.name).c_str());
    }
}

TEST(Pictures, EveryTruncationEndsWithoutCrashOrHang) {
  // The 32-bit BMP has no row padding, so every byte of it is needed.
  for (const char* file : {"rgb32_top_down.bmp", "blocks.jpg", "blocks_gray_progressive.jpg"}) {
    const Bytes whole = ReadFixture(file);
    for (size_t n = 0; n < whole.size(); ++n) {
      // Every prefix from empty to one byte short is tried, and each must be refused.
      const Bytes part(whole.begin(), whole.begin() + long(n));
      ExpectFailure(part, (std::string(file) + " cut to " + std::to_string(n)).c_str());
    }
  }
}

TEST(Pictures, FileReadingAndBitmapCreation) {
  DecodedImage img;
  std::string error;
  // A failed open must name the path in its message.
  EXPECT_FALSE(win32::DecodePictureFile("/nonexistent/splash.jpg", img, error));
  EXPECT_NE(error.find("/nonexistent/splash.jpg"), std::string::npos);
  const std::string path =
      std::string(ANKETA_SOURCE_DIR) + "/tests/win32_gdi/fixtures/rgb24_bottom_up.bmp";
  ASSERT_TRUE(win32::DecodePictureFile(path, img, error)) << error;

  HBITMAP bmp = win32::CreateBitmapFromImage(img);
  ASSERT_NE(bmp, nullptr);
  BITMAP bm{};
  GetObjectA(bmp, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 3);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  const uint32_t want = FixtureBmpPixel(4, 2);
  // GetPixel returns a COLORREF, so the 0x00RRGGBB word is repacked through RGB. (4, 2) is the
  // bottom-right pixel, which sits in the first row stored in this bottom-up file.
  EXPECT_EQ(GetPixel(dc, 4, 2), RGB(want >> 16, (want >> 8) & 0xFF, want & 0xFF));
  SelectObject(dc, old);
  DeleteDC(dc);
  // The bitmap was deselected first, because DeleteObject fails on a bitmap still selected into a
  // DC.
  EXPECT_TRUE(DeleteObject(bmp));
  // An image with no pixels yields no bitmap.
  EXPECT_EQ(win32::CreateBitmapFromImage(DecodedImage{}), nullptr);
}

} // namespace
