// JPEG through libjpeg. libjpeg reports fatal errors by calling error_exit, which must
// not return: ours jumps back out of the decode. Our source hands libjpeg the whole
// buffer and, if it asks for more, a fake end-of-image marker, so a truncated file ends
// the decode instead of waiting for bytes that never come.
#include <csetjmp>
#include <cstdio>
#include <utility>

// jpeglib.h expects size_t and FILE to be declared already.
#include <jpeglib.h>

#include "win32/gdi/picture_decode.h"

namespace win32 {
namespace {

// Nothing is allocated for a size before it is checked: a picture has at most 2^25 pixels
// (128 MiB decoded), and at most 1024 for each byte of its file. A Huffman-coded picture
// spends at least a bit on every 8 x 8 block, so it stays below half that; a denser claim is
// damage (or an all but empty picture in arithmetic coding, refused too). A truncated file,
// and one with more scans than encoders write (each scan is a pass over the whole picture),
// are stopped as soon as they show it.
constexpr long long kMaxPixels = 1LL << 25;
constexpr long long kMaxPixelsPerByte = 1024;
constexpr int kMaxScans = 100;
constexpr size_t kMessageSize = JMSG_LENGTH_MAX + 64;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool corrupt;        // libjpeg warned of damaged data: the message says what
  const char* refusal; // why we stopped the decode ourselves, or null for libjpeg's error
};

struct SourceManager {
  jpeg_source_mgr pub;
  bool ran_out;
};

const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Ends the decode from inside libjpeg, the way its own errors do.
[[noreturn]] void Refuse(j_common_ptr cinfo, const char* why) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->refusal = why;
  std::longjmp(err->jump, 1);
}

// Called by libjpeg as it reads: each scan of a multi-scan file costs a pass over the image.
void OnProgress(j_common_ptr cinfo) {
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
    Refuse(cinfo, "too many scans");
}

// libjpeg carries on through damaged data with only a warning, making up the rest of the
// picture, which may be far larger than the file. We never show such a picture, so the decode
// ends at the first warning instead of after all that work.
void OnMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level >= 0) return; // trace messages
  (*cinfo->err->format_message)(cinfo, err->message);
  err->corrupt = true;
  std::longjmp(err->jump, 1);
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
  src->ran_out = true;
  src->pub.next_input_byte = kFakeEnd;
  src->pub.bytes_in_buffer = 2;
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
  if (size_t(count) > src->pub.bytes_in_buffer) {
    src->pub.bytes_in_buffer = 0;
    FillInput(cinfo);
    return;
  }
  src->pub.next_input_byte += count;
  src->pub.bytes_in_buffer -= size_t(count);
}

void ConvertRow(const JSAMPLE* row, J_COLOR_SPACE space, bool inverted, int width, uint32_t* out) {
  for (int x = 0; x < width; ++x) {
    if (space == JCS_CMYK) {
      const JSAMPLE* p = row + x * 4;
      // Adobe writes CMYK inverted; otherwise 0 means no ink.
      const unsigned c = inverted ? p[0] : 255 - p[0], m = inverted ? p[1] : 255 - p[1];
      const unsigned y = inverted ? p[2] : 255 - p[2], k = inverted ? p[3] : 255 - p[3];
      out[x] = ((c * k / 255) << 16) | ((m * k / 255) << 8) | (y * k / 255);
    } else {
      const JSAMPLE* p = row + x * 3;
      out[x] = (uint32_t(p[0]) << 16) | (p[1] << 8) | p[2];
    }
  }
}

// Everything that libjpeg may jump out of lives here, with no C++ objects in the frame
// that need destructors: only plain structs and the output passed in.
bool Decode(const uint8_t* data, size_t size, DecodedImage& out, char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager err{};
  SourceManager src{};
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = OnProgress;
  if (setjmp(err.jump)) {
    if (err.corrupt)
      std::snprintf(message, kMessageSize, "JPEG: corrupt data (%s)", err.message);
    else
      std::snprintf(message, kMessageSize, "JPEG: %s", err.refusal ? err.refusal : err.message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  src.pub.init_source = InitSource;
  src.pub.fill_input_buffer = FillInput;
  src.pub.skip_input_data = SkipInput;
  src.pub.resync_to_restart = jpeg_resync_to_restart;
  src.pub.term_source = TermSource;
  src.pub.next_input_byte = data;
  src.pub.bytes_in_buffer = size;
  cinfo.src = &src.pub;
  cinfo.progress = &progress;

  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    std::snprintf(message, kMessageSize, "JPEG: no image in the file");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_calc_output_dimensions(&cinfo);
  const long long pixels = (long long)cinfo.output_width * cinfo.output_height;
  if (pixels > kMaxPixels || pixels == 0)
    Refuse(reinterpret_cast<j_common_ptr>(&cinfo), "picture too large");
  if (pixels > (long long)size * kMaxPixelsPerByte)
    Refuse(reinterpret_cast<j_common_ptr>(&cinfo), "picture too large for its file");
  // A file of several scans is read whole here.
  jpeg_start_decompress(&cinfo);
  if (src.ran_out) Refuse(reinterpret_cast<j_common_ptr>(&cinfo), "the file is truncated");
  const int width = int(cinfo.output_width), height = int(cinfo.output_height);
  out.width = width;
  out.height = height;
  // Rows are added as they are decoded, so a file found damaged in its first rows costs
  // those rows and not the whole picture it claims.
  out.pixels.reserve(size_t(width) * size_t(height));
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * cinfo.output_components, 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) break;
    // libjpeg would go on to the last row on made-up data.
    if (src.ran_out) Refuse(reinterpret_cast<j_common_ptr>(&cinfo), "the file is truncated");
    out.pixels.resize(size_t(y + 1) * size_t(width));
    ConvertRow(row[0], cinfo.out_color_space, cinfo.saw_Adobe_marker, width,
               out.pixels.data() + size_t(y) * size_t(width));
  }
  out.pixels.resize(size_t(width) * size_t(height));
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (src.ran_out) {
    std::snprintf(message, kMessageSize, "JPEG: the file is truncated");
    return false;
  }
  return true;
}

} // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  out = DecodedImage{};
  if (!data || size == 0) {
    error = "JPEG: empty file";
    return false;
  }
  char message[kMessageSize] = {};
  if (!Decode(data, size, out, message)) {
    out = DecodedImage{};
    error = message;
    return false;
  }
  return true;
}

} // namespace win32
