/*
 * Reads a RIFF/WAVE file into a WaveClip: LoadWave reads the bytes and maps read failures to MCI
 * codes, ParseWave walks the chunks inside the RIFF size, and ParseFormat checks the "fmt " chunk
 * against the PCM shapes accepted. Only the first "fmt " and the first "data" chunk count; other
 * and repeated chunks are skipped.
 */
#include "win32/kernel/wave_file.h"

#include <algorithm>

#include <mmsystem.h>

#include "win32/kernel/file_io.h"

namespace win32 {
namespace {

constexpr WORD kFormatPcm = 1;
constexpr DWORD kMinRate = 1000;
constexpr DWORD kMaxRate = 192000;

uint32_t U32(std::string_view s, size_t at) {
  auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(s[at + i])); };
  return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

uint16_t U16(std::string_view s, size_t at) {
  return uint16_t(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

// Fields sit at little-endian offsets: tag 0, channels 2, rate 4, block align 12, bits 14; the
// byte rate at 8 is not read. The format fields are written before the checks, so they are filled
// even when an error is returned.
DWORD ParseFormat(std::string_view chunk, WaveFormat* format) {
  if (chunk.size() < 16) return MCIERR_INVALID_FILE;
  WORD tag = U16(chunk, 0);
  format->channels = U16(chunk, 2);
  format->samples_per_sec = U32(chunk, 4);
  WORD block_align = U16(chunk, 12);
  format->bits_per_sample = U16(chunk, 14);
  if (tag != kFormatPcm) return MCIERR_WAVE_OUTPUTSUNSUITABLE;
  if (format->channels != 1 && format->channels != 2) return MCIERR_WAVE_OUTPUTSUNSUITABLE;
  if (format->bits_per_sample != 8 && format->bits_per_sample != 16)
    return MCIERR_WAVE_OUTPUTSUNSUITABLE;
  if (format->samples_per_sec < kMinRate || format->samples_per_sec > kMaxRate)
    return MCIERR_WAVE_OUTPUTSUNSUITABLE;
  // The block align must equal channels*bits/8; stereo 16-bit gives 2*16/8 = 4.
  if (block_align != format->BlockAlign()) return MCIERR_INVALID_FILE;
  return 0;
}

} // namespace

DWORD ParseWave(std::string_view bytes, WaveClip* clip) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return MCIERR_INVALID_FILE;
  // The RIFF size counts everything after its own 8-byte header; summing in 64 bits keeps a size
  // of 0xFFFFFFFF plus 8 from wrapping. Bytes past riff_end are ignored.
  uint64_t riff_end = uint64_t(U32(bytes, 4)) + 8;
  if (riff_end > bytes.size() || riff_end < 12) return MCIERR_INVALID_FILE; // truncated
  std::string_view body = bytes.substr(12, size_t(riff_end) - 12);

  bool have_format = false, have_data = false;
  while (!body.empty()) {
    if (body.size() < 8) return MCIERR_INVALID_FILE;
    std::string_view id = body.substr(0, 4);
    uint64_t size = U32(body, 4);
    // body holds at least 8 bytes here, so the subtraction cannot underflow.
    if (size > body.size() - 8) return MCIERR_INVALID_FILE;
    std::string_view chunk = body.substr(8, size_t(size));
    // Chunks are padded to an even size; a missing pad after the last chunk is tolerated.
    body.remove_prefix(std::min(body.size(), size_t(8 + size + (size & 1))));
    if (id == "fmt " && !have_format) {
      if (DWORD error = ParseFormat(chunk, &clip->format)) return error;
      have_format = true;
    } else if (id == "data" && !have_data) {
      if (!have_format) return MCIERR_INVALID_FILE; // samples mean nothing before their format
      // Trims to whole frames: with 4-byte frames a 10-byte chunk keeps 8. BlockAlign is nonzero
      // because the format passed ParseFormat.
      clip->samples.assign(
          chunk.substr(0, chunk.size() - chunk.size() % clip->format.BlockAlign()));
      have_data = true;
    }
  }
  return have_format && have_data ? 0 : MCIERR_INVALID_FILE;
}

DWORD LoadWave(const std::string& file_name, WaveClip* clip) {
  std::string bytes;
  switch (ReadWholeFile(ToUnixPath(file_name), &bytes)) {
  case ReadStatus::kMissing:
    return MCIERR_FILE_NOT_FOUND;
  case ReadStatus::kFailed:
    return MCIERR_FILE_READ;
  case ReadStatus::kOk:
    break;
  }
  // The name is stored before parsing, so the clip keeps it even when ParseWave fails.
  clip->file_name = file_name;
  return ParseWave(bytes, clip);
}

} // namespace win32
