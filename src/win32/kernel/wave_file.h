// RIFF/WAVE files holding PCM samples: reading and checking.
#pragma once

#include <string>
#include <string_view>

#include <windef.h>

namespace win32 {

struct WaveFormat {
  WORD channels = 0;
  DWORD samples_per_sec = 0;
  WORD bits_per_sample = 0;

  DWORD BlockAlign() const { return DWORD(channels) * bits_per_sample / 8; }
  DWORD BytesPerSecond() const { return BlockAlign() * samples_per_sec; }
};

struct WaveClip {
  std::string file_name;
  WaveFormat format;
  std::string samples; // interleaved frames: unsigned 8-bit or signed 16-bit little-endian
};

// Checks a wave file's bytes. Returns 0 and fills clip, or an MCI error code:
// MCIERR_INVALID_FILE for anything malformed or truncated, MCIERR_WAVE_OUTPUTSUNSUITABLE
// for a well-formed file in a format we cannot play (not PCM, not 8/16-bit, not mono or
// stereo, odd rate).
DWORD ParseWave(std::string_view bytes, WaveClip* clip);

// Reads and checks a wave file; a '\' in the name reads as '/'. Adds MCIERR_FILE_NOT_FOUND
// and MCIERR_FILE_READ to the codes above.
DWORD LoadWave(const std::string& file_name, WaveClip* clip);

} // namespace win32
