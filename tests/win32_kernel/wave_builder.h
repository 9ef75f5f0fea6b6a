// Builds wave files byte by byte, so tests can make good ones and break them on purpose.
#pragma once

#include <cstdint>
#include <string>

struct WaveSpec {
  uint16_t tag = 1; // PCM
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 8;
  uint32_t data_bytes = 800;
  int block_align = -1; // -1: the right one
  uint32_t fmt_size = 16;
};

inline void PutU16(std::string& s, uint16_t v) {
  s += char(v & 0xff);
  s += char(v >> 8);
}

inline void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s += char((v >> (8 * i)) & 0xff);
}

inline std::string Chunk(const char* id, const std::string& body) {
  std::string s(id, 4);
  PutU32(s, uint32_t(body.size()));
  s += body;
  // RIFF keeps chunks at even offsets, so an odd body gets one zero pad byte, while the size field
  // still gives the unpadded length.
  if (body.size() & 1) s += '\0';
  return s;
}

inline std::string FormatChunk(const WaveSpec& w) {
  std::string fmt;
  // A negative block_align means the correct value, channels times bytes per sample, for example 2
  // * 16 / 8 = 4; any other value is written as given to make a bad header.
  uint16_t align = w.block_align >= 0 ? uint16_t(w.block_align) : uint16_t(w.channels * w.bits / 8);
  PutU16(fmt, w.tag);
  PutU16(fmt, w.channels);
  PutU32(fmt, w.rate);
  PutU32(fmt, w.rate * align);
  PutU16(fmt, align);
  PutU16(fmt, w.bits);
  // Cuts the 16-byte body short or pads it with zeros to fmt_size, so a size of 14 drops the
  // bits-per-sample field.
  fmt.resize(w.fmt_size, '\0');
  return Chunk("fmt ", fmt);
}

inline std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  // The RIFF size covers the "WAVE" tag and the chunks, not the 8-byte "RIFF" header itself.
  PutU32(s, uint32_t(4 + chunks.size()));
  return s + "WAVE" + chunks;
}

inline std::string MakeWave(const WaveSpec& w = {}) {
  std::string samples(w.data_bytes, '\0');
  // Each sample byte is its index times 7, kept to 8 bits, so tests can recognise sample 1 as 7.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = char(i * 7);
  return Riff(FormatChunk(w) + Chunk("data", samples));
}
