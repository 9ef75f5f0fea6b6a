// The wave check on any bytes, alone and behind the sound device: a clip that the device can
// play from start to end, or one of the device's own error codes.
#include <mmsystem.h>

#include <memory>

#include "fuzz_support.h"
#include "win32/kernel/audio_sink.h"
#include "win32/kernel/wave_file.h"

namespace {

// Plays go nowhere; the record is emptied at each input so that it does not grow.
const std::shared_ptr<win32::RecordingAudioSink>& Sink() {
  static auto sink = std::make_shared<win32::RecordingAudioSink>();
  return sink;
}

void CheckParsed(std::string_view bytes) {
  win32::WaveClip clip;
  DWORD error = win32::ParseWave(bytes, &clip);
  if (error == MCIERR_INVALID_FILE || error == MCIERR_WAVE_OUTPUTSUNSUITABLE) return;
  if (error != 0) Broken("ParseWave: unexpected error " + std::to_string(error));
  const DWORD frame = clip.format.BlockAlign();
  if (frame == 0 || clip.samples.size() % frame != 0 || clip.samples.size() > bytes.size())
    Broken("ParseWave: accepted samples that are not whole frames of the file");
}

// Opens and plays the bytes as a file on the device, as a sound cue is.
void CheckPlayed(std::string_view bytes) {
  const std::string file = Scratch().Write("cue.wav", bytes);
  MCI_OPEN_PARMSA open{};
  open.lpstrElementName = file.c_str();
  MCIERROR error =
      mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open));
  if (error == MCIERR_INVALID_FILE || error == MCIERR_WAVE_OUTPUTSUNSUITABLE) return;
  if (error != 0) Broken("MCI_OPEN: unexpected error " + std::to_string(error));
  MCI_PLAY_PARMS play{};
  error = mciSendCommandA(open.wDeviceID, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play));
  if (error != 0) Broken("MCI_PLAY of an opened clip failed: " + std::to_string(error));
  mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  win32::SetAudioSink(Sink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckParsed(bytes);
  CheckPlayed(bytes);
  Sink()->Clear();
  return 0;
}
