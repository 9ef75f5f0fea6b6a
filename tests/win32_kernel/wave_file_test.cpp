/*
 * Checks ParseWave against files made with wave_builder.h. PCM files of 8 or 16 bits, mono or
 * stereo, return 0 and fill the clip, and other chunks before and between the needed ones are
 * skipped. Broken or truncated files give MCIERR_INVALID_FILE, while well-formed files in a format
 * that cannot be played give MCIERR_WAVE_OUTPUTSUNSUITABLE.
 */
#include <gtest/gtest.h>

#include <mmsystem.h>

#include "wave_builder.h"
#include "win32/kernel/wave_file.h"

namespace {

using win32::ParseWave;
using win32::WaveClip;

TEST(WaveFile, AcceptsPcm8And16BitMonoAndStereo) {
  struct Case {
    uint16_t channels, bits;
    uint32_t rate;
  } cases[] = {{1, 8, 8000}, {2, 8, 11025}, {1, 16, 22050}, {2, 16, 44100}};
  for (const Case& c : cases) {
    WaveSpec spec;
    spec.channels = c.channels;
    spec.bits = c.bits;
    spec.rate = c.rate;
    spec.data_bytes = 1000;
    WaveClip clip;
    ASSERT_EQ(ParseWave(MakeWave(spec), &clip), 0u) << c.channels << "ch " << c.bits << "bit";
    EXPECT_EQ(clip.format.channels, c.channels);
    EXPECT_EQ(clip.format.bits_per_sample, c.bits);
    EXPECT_EQ(clip.format.samples_per_sec, c.rate);
    EXPECT_EQ(clip.samples.size(), 1000u);
    // Sample byte 1 is 1 * 7 from MakeWave, so the clip's samples begin exactly where the data
    // chunk's body begins.
    EXPECT_EQ(clip.samples[1], char(7));
  }
}

TEST(WaveFile, SkipsOtherChunksIncludingOddSizedOnes) {
  WaveSpec spec;
  // The three-byte LIST body is followed by a pad byte, so the parser must round the skip up to an
  // even length to land on "fmt "; the "fact" chunk between fmt and data must be skipped too.
  std::string file = Riff(Chunk("LIST", "odd") + FormatChunk(spec) + Chunk("fact", "1234") +
                          Chunk("data", std::string(5, 'x')));
  WaveClip clip;
  ASSERT_EQ(ParseWave(file, &clip), 0u);
  EXPECT_EQ(clip.samples, "xxxxx");
}

TEST(WaveFile, RefusesMalformedAndUnplayableFiles) {
  // Builds a default file with one field of the spec changed by the given lambda.
  auto with = [](auto change) {
    WaveSpec spec;
    change(spec);
    return MakeWave(spec);
  };
  std::string good = MakeWave();
  std::string huge_chunk = good;
  // The 12-byte RIFF header and the 24-byte fmt chunk put the data chunk at offset 36, so bytes 40
  // to 43 are its size, here set to 0xFFFFFFFF.
  huge_chunk[40] = huge_chunk[41] = huge_chunk[42] = huge_chunk[43] = '\xff';
  std::string not_wave = good;
  // Bytes 8 to 11 hold the form type that follows the RIFF size.
  not_wave.replace(8, 4, "AVI ");
  // Default spec for the cases that assemble their chunks by hand.
  WaveSpec spec;
  struct Case {
    const char* what;
    std::string bytes;
    DWORD error;
  } cases[] = {
      {"empty", "", MCIERR_INVALID_FILE},
      {"text", "hello, this is not a sound at all", MCIERR_INVALID_FILE},
      {"RIFF but not WAVE", not_wave, MCIERR_INVALID_FILE},
      {"cut in the samples", good.substr(0, good.size() - 10), MCIERR_INVALID_FILE},
      {"cut in the header", good.substr(0, 10), MCIERR_INVALID_FILE},
      {"data chunk larger than the file", huge_chunk, MCIERR_INVALID_FILE},
      {"short fmt chunk", with([](WaveSpec& s) { s.fmt_size = 14; }), MCIERR_INVALID_FILE},
      {"wrong block align", with([](WaveSpec& s) { s.block_align = 3; }), MCIERR_INVALID_FILE},
      {"no data chunk", Riff(FormatChunk(spec)), MCIERR_INVALID_FILE},
      {"no fmt chunk", Riff(Chunk("data", "abcd")), MCIERR_INVALID_FILE},
      {"data before fmt", Riff(Chunk("data", "ab") + FormatChunk(spec)), MCIERR_INVALID_FILE},
      {"float samples", with([](WaveSpec& s) { s.tag = 3; }), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"24-bit", with([](WaveSpec& s) { s.bits = 24; }), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"3 channels", with([](WaveSpec& s) { s.channels = 3; }), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"rate 0", with([](WaveSpec& s) { s.rate = 0; }), MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {"rate 10 MHz", with([](WaveSpec& s) { s.rate = 10000000; }), MCIERR_WAVE_OUTPUTSUNSUITABLE},
  };
  for (const Case& c : cases) {
    WaveClip clip;
    EXPECT_EQ(ParseWave(c.bytes, &clip), c.error) << c.what;
  }
}

TEST(WaveFile, EveryTruncationIsAnErrorNotACrash) {
  WaveSpec spec;
  spec.channels = 2;
  spec.bits = 16;
  spec.data_bytes = 64;
  // The odd LIST chunk puts a pad byte near the start, so some cut points fall on padding as well
  // as inside headers and samples.
  std::string good =
      Riff(Chunk("LIST", "abc") + FormatChunk(spec) + Chunk("data", std::string(64, 'x')));
  // Every proper prefix, from empty up to one byte short, must fail; the full file is not among
  // them.
  for (size_t n = 0; n < good.size(); ++n) {
    WaveClip clip;
    EXPECT_EQ(ParseWave(good.substr(0, n), &clip), DWORD(MCIERR_INVALID_FILE)) << n;
  }
}

} // namespace
