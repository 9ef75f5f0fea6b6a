/*
 * Checks the MCI layer for wave files: open, play, stop and close through mciSendCommandA, the
 * error codes for bad opens and plays, mciGetErrorStringA, and the default output. The Mci fixture
 * installs a RecordingAudioSink and writes two wave files into a temporary directory. Each command
 * that reaches audio is then recorded as an AudioEvent, and tests assert on the sequence of event
 * kinds and their fields. TearDown closes all devices before removing the sink. The last tests
 * clear the sink to use the real output, and one points ALSA at a null device.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include <mmsystem.h>

#include "file_helpers.h"
#include "temp_dir.h"
#include "wave_builder.h"
#include "win32/kernel/audio_sink.h"

namespace {

using win32::AudioEvent;
using Kind = AudioEvent::Kind;

class Mci : public ::testing::Test {
protected:
  // The sink is installed before any file is opened, so the first open is recorded. The two files
  // are a default MakeWave wave and a 16-bit stereo one at 22050 Hz with 4000 data bytes.
  void SetUp() override {
    win32::SetAudioSink(sink_);
    WaveSpec stereo;
    stereo.channels = 2;
    stereo.bits = 16;
    stereo.rate = 22050;
    stereo.data_bytes = 4000;
    WriteFile(dir_ / "RECYCLE.WAV", MakeWave());
    WriteFile(dir_ / "notify.wav", MakeWave(stereo));
  }
  void TearDown() override {
    // Every device a test left open is closed while the sink is still set, and only then is the
    // sink cleared.
    mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
    win32::SetAudioSink(nullptr);
  }

  // Opens a file the way a media player does; returns the error and the device id.
  MCIERROR Open(const std::string& file, MCIDEVICEID* id = nullptr, DWORD flags = 0,
                const char* type = nullptr) {
    // MCI_OPEN_ELEMENT opens by file name. type is a device type name, meant to be used with
    // MCI_OPEN_TYPE in flags.
    MCI_OPEN_PARMSA parms{};
    parms.lpstrElementName = file.c_str();
    parms.lpstrDeviceType = type;
    MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT | flags,
                                     reinterpret_cast<DWORD_PTR>(&parms));
    // The open writes the new device id into parms, so it is read back from there afterwards.
    if (id) *id = parms.wDeviceID;
    return error;
  }

  TempDir dir_;
  // The sink is shared with the audio layer through SetAudioSink, so the fixture reads the same
  // event list the code under test writes.
  std::shared_ptr<win32::RecordingAudioSink> sink_ = std::make_shared<win32::RecordingAudioSink>();
};

// Reduces the recorded events to their kinds, so a whole sequence compares in one assertion.
std::vector<Kind> Kinds(const std::vector<AudioEvent>& events) {
  std::vector<Kind> kinds;
  for (const AudioEvent& e : events)
    kinds.push_back(e.kind);
  return kinds;
}

TEST_F(Mci, OpenPlayStopCloseReachTheSink) {
  // The name is joined with a backslash, which the open must treat as a separator. The sink must
  // still report the name exactly as given.
  std::string name = dir_.path() + "\\notify.wav"; // '\' reads as '/'
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(name, &id), 0u);
  EXPECT_NE(id, 0u);
  MCI_PLAY_PARMS play{};
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play)), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_STOP, MCI_WAIT, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, MCI_WAIT, 0), 0u);

  auto events = sink_->Events();
  // A play without MCI_WAIT and a waited stop each record one event. events[1] is the play,
  // carrying the file's 4000 data bytes.
  EXPECT_EQ(Kinds(events),
            (std::vector<Kind>{Kind::kOpen, Kind::kPlay, Kind::kStop, Kind::kClose}));
  EXPECT_EQ(events[0].file_name, name);
  EXPECT_EQ(events[0].format.channels, 2);
  EXPECT_EQ(events[0].format.bits_per_sample, 16);
  EXPECT_EQ(events[0].format.samples_per_sec, 22050u);
  EXPECT_EQ(events[1].bytes, 4000u);
  // After close, the id is no longer valid.
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), DWORD(MCIERR_INVALID_DEVICE_ID));
}

TEST_F(Mci, NewOpenClosesTheOldFileAndCutsItsSound) {
  MCIDEVICEID first = 0, second = 0;
  ASSERT_EQ(Open(dir_ / "RECYCLE.WAV", &first), 0u);
  ASSERT_EQ(mciSendCommandA(first, MCI_PLAY, 0, 0), 0u);
  // A second open while the first file plays must stop and close it first. This puts Stop and
  // Close between the two Opens and leaves only the new id valid.
  ASSERT_EQ(Open(dir_ / "notify.wav", &second), 0u);

  auto events = sink_->Events();
  EXPECT_EQ(Kinds(events),
            (std::vector<Kind>{Kind::kOpen, Kind::kPlay, Kind::kStop, Kind::kClose, Kind::kOpen}));
  EXPECT_EQ(events[3].file_name, dir_ / "RECYCLE.WAV");
  EXPECT_EQ(events[4].file_name, dir_ / "notify.wav");
  EXPECT_EQ(mciSendCommandA(first, MCI_PLAY, 0, 0), DWORD(MCIERR_INVALID_DEVICE_ID));
  EXPECT_EQ(mciSendCommandA(second, MCI_PLAY, 0, 0), 0u);
}

TEST_F(Mci, PlayingAgainRestartsTheSound) {
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(dir_ / "RECYCLE.WAV", &id), 0u);
  ASSERT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), 0u);
  // A play while another is running stops the old one before starting again.
  ASSERT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_WAIT, 0), 0u);
  EXPECT_EQ(Kinds(sink_->Events()),
            (std::vector<Kind>{Kind::kOpen, Kind::kPlay, Kind::kStop, Kind::kPlay}));
}

TEST_F(Mci, PlayRangeIsInMilliseconds) {
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(dir_ / "RECYCLE.WAV", &id), 0u); // 8000 Hz, 8-bit mono, 100 ms
  // The fields are callback, from 20 ms and to 70 ms. 50 ms at 8000 one-byte samples per second is
  // 400 bytes.
  MCI_PLAY_PARMS play{0, 20, 70};
  ASSERT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play)),
            0u);
  EXPECT_EQ(sink_->Events().back().bytes, 400u);
  // 101 ms is past the file's 100 ms length, so the range is refused.
  play.dwTo = 101;
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play)),
            DWORD(MCIERR_OUTOFRANGE));
}

TEST_F(Mci, FailedPlayIsReportedAndTheDeviceStaysUsable) {
  // The sink is told to fail plays with MCIERR_HARDWARE. The error must reach the caller and no
  // play or stop event is recorded, yet stop and close still succeed.
  sink_->SetPlayError(MCIERR_HARDWARE);
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(dir_ / "RECYCLE.WAV", &id), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), DWORD(MCIERR_HARDWARE));
  EXPECT_EQ(mciSendCommandA(id, MCI_STOP, 0, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
  EXPECT_EQ(Kinds(sink_->Events()), (std::vector<Kind>{Kind::kOpen, Kind::kClose}));
}

TEST_F(Mci, OpenFailuresGiveTheirErrorCodes) {
  WaveSpec float_spec;
  // A wave with format tag 3, which the open must reject as unsuitable for output.
  float_spec.tag = 3;
  WriteFile(dir_ / "float.wav", MakeWave(float_spec));
  // A wave cut to its first 30 bytes.
  WriteFile(dir_ / "broken.wav", MakeWave().substr(0, 30));
  WriteFile(dir_ / "tune.mid", "MThd");
  std::filesystem::create_directory(dir_ / "folder.wav");
  // A FIFO named like a wave file. The open must refuse it with MCIERR_FILE_READ rather than block
  // reading it.
  ASSERT_EQ(mkfifo((dir_ / "pipe.wav").c_str(), 0600), 0);
  struct Case {
    std::string file;
    MCIERROR error;
  } cases[] = {
      {dir_ / "missing.wav", MCIERR_FILE_NOT_FOUND},
      {"\\RECYCLE.WAV", MCIERR_FILE_NOT_FOUND}, // an empty media folder
      {dir_ / "broken.wav", MCIERR_INVALID_FILE},
      {dir_ / "float.wav", MCIERR_WAVE_OUTPUTSUNSUITABLE},
      {dir_ / "folder.wav", MCIERR_FILE_READ},
      {dir_ / "pipe.wav", MCIERR_FILE_READ}, // refused, not waited on
      {dir_ / "tune.mid", MCIERR_EXTENSION_NOT_FOUND},
      {dir_ / "noextension", MCIERR_EXTENSION_NOT_FOUND},
      {"", MCIERR_FILENAME_REQUIRED},
  };
  // No failed open may reach the sink; this is checked once after all cases.
  for (const Case& c : cases)
    EXPECT_EQ(Open(c.file), c.error) << c.file;
  EXPECT_TRUE(sink_->Events().empty());

  // An explicit device type is accepted as WaveAudio and refused as sequencer.
  EXPECT_EQ(Open(dir_ / "RECYCLE.WAV", nullptr, MCI_OPEN_TYPE, "sequencer"),
            DWORD(MCIERR_INVALID_DEVICE_NAME));
  EXPECT_EQ(Open(dir_ / "RECYCLE.WAV", nullptr, MCI_OPEN_TYPE, "WaveAudio"), 0u);
  // A null parameter block is refused.
  EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT, 0), DWORD(MCIERR_NULL_PARAMETER_BLOCK));
}

TEST(MciErrorText, EveryCodeWeReturnHasAText) {
  // Each code must have its own text longer than ten characters.
  const MCIERROR codes[] = {MCIERR_INVALID_DEVICE_ID,
                            MCIERR_HARDWARE,
                            MCIERR_INVALID_DEVICE_NAME,
                            MCIERR_UNSUPPORTED_FUNCTION,
                            MCIERR_FILE_NOT_FOUND,
                            MCIERR_EXTENSION_NOT_FOUND,
                            MCIERR_OUTOFRANGE,
                            MCIERR_FLAGS_NOT_COMPATIBLE,
                            MCIERR_MISSING_DEVICE_NAME,
                            MCIERR_INVALID_FILE,
                            MCIERR_NULL_PARAMETER_BLOCK,
                            MCIERR_FILENAME_REQUIRED,
                            MCIERR_WAVE_OUTPUTSINUSE,
                            MCIERR_WAVE_OUTPUTSUNSUITABLE,
                            MCIERR_FILE_READ};
  std::set<std::string> texts;
  for (MCIERROR code : codes) {
    // buf starts non-empty, so the length check measures text that the call wrote.
    char buf[256] = "x";
    EXPECT_TRUE(mciGetErrorStringA(code, buf, sizeof buf)) << code;
    EXPECT_GT(strlen(buf), 10u) << code;
    // insert returns false in second for a duplicate, so two codes sharing one text fail here.
    EXPECT_TRUE(texts.insert(buf).second) << "shared text: " << buf;
  }
  char buf[256];
  ASSERT_TRUE(mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, buf, sizeof buf));
  EXPECT_NE(std::string(buf).find("cannot be found"), std::string::npos);

  char small[8];
  // An 8-byte buffer gets the first 7 characters and the terminator, and the truncated result
  // still counts as success.
  EXPECT_TRUE(mciGetErrorStringA(MCIERR_FILE_NOT_FOUND, small, sizeof small));
  EXPECT_EQ(std::string(small), std::string(buf).substr(0, 7));

  buf[0] = 'x';
  // An unknown code returns false and leaves an empty string.
  EXPECT_FALSE(mciGetErrorStringA(12345, buf, sizeof buf));
  EXPECT_EQ(buf[0], '\0');
}

// The real output: on a machine without sound the play fails with an error the caller
// may ignore, and nothing hangs.
TEST(MciDefaultOutput, PlayReturnsAndCloseCutsIt) {
  TempDir dir;
  WriteFile(dir / "tone.wav", MakeWave());
  // Clearing the sink selects the real audio output.
  win32::SetAudioSink(nullptr);
  std::string name = dir / "tone.wav";
  MCI_OPEN_PARMSA parms{};
  parms.lpstrElementName = name.c_str();
  ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT,
                            reinterpret_cast<DWORD_PTR>(&parms)),
            0u);
  MCIERROR played = mciSendCommandA(parms.wDeviceID, MCI_PLAY, 0, 0);
  // Any of these four results is accepted, because the machine may have no usable sound device.
  EXPECT_TRUE(played == 0 || played == MCIERR_HARDWARE || played == MCIERR_WAVE_OUTPUTSINUSE ||
              played == MCIERR_WAVE_OUTPUTSUNSUITABLE)
      << played;
  EXPECT_EQ(mciSendCommandA(parms.wDeviceID, MCI_CLOSE, 0, 0), 0u);
}

} // namespace

#if __has_include(<alsa/asoundlib.h>)
// An ALSA configuration whose default device swallows samples exercises the whole
// playing path (open, background writes, wait, cut) without sound hardware.
TEST(MciDefaultOutput, PlaysThroughAlsaInTheBackground) {
  TempDir dir;
  // This configuration makes ALSA's default PCM a null device, and ScopedEnv below points
  // ALSA_CONFIG_PATH at it.
  WriteFile(dir / "alsa.conf", "pcm.!default {\n  type null\n}\n");
  WaveSpec spec;
  spec.bits = 16;
  spec.channels = 2;
  // A larger 16-bit stereo file than the default wave.
  spec.data_bytes = 40000;
  WriteFile(dir / "tone.wav", MakeWave(spec));
  ScopedEnv config("ALSA_CONFIG_PATH", (dir / "alsa.conf").c_str());
  win32::SetAudioSink(nullptr);

  std::string name = dir / "tone.wav";
  MCI_OPEN_PARMSA parms{};
  parms.lpstrElementName = name.c_str();
  ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&parms)),
            0u);
  MCIDEVICEID id = parms.wDeviceID;
  // Covers a background play, a waited play that restarts it, a play then a stop, and a play cut
  // by close. Each must return 0.
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_WAIT, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_STOP, 0, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
}
#endif
