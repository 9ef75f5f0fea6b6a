// mciSendCommandA: the one waveaudio device of the program.
#include <mmsystem.h>

#include <memory>
#include <mutex>
#include <string_view>

#include "win32/kernel/ansi_case.h"
#include "win32/kernel/audio_sink.h"
#include "win32/kernel/wave_file.h"

namespace win32 {
namespace {

// The state of the single open device; at most one exists at a time, held in g_device.
struct WaveDevice {
  MCIDEVICEID id = 0;
  std::shared_ptr<const WaveClip> clip; // null when opened by type alone
  std::shared_ptr<AudioSink> sink;
  bool playing = false; // a play was started and not stopped since
};

// Guards g_device and g_next_id; mciSendCommandA holds it for every command, so the helpers below
// run with it held.
std::mutex g_mci_mutex;
std::unique_ptr<WaveDevice> g_device;
MCIDEVICEID g_next_id = 1;

// Calls the sink only while a play is outstanding, so stopping an idle device makes no sink call.
void StopPlaying(WaveDevice& device) {
  if (!device.playing) return;
  device.sink->Stop();
  device.playing = false;
}

void CloseDevice() {
  if (!g_device) return;
  StopPlaying(*g_device);
  if (g_device->clip) g_device->sink->Close(*g_device->clip);
  g_device.reset();
}

// The dot must come after the last path separator, so "dir.x\file" has no extension; the
// comparison ignores case, so "A.WAV" matches.
bool HasWaveExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  size_t slash = name.find_last_of("\\/");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot))
    return false;
  return EqualsIgnoringAnsiCase(name.substr(dot), ".wav");
}

// Works out the device an open asks for; only waveaudio exists.
MCIERROR CheckDeviceType(DWORD_PTR flags, const MCI_OPEN_PARMSA& parms) {
  // With MCI_OPEN_TYPE_ID, the device type field carries a numeric type in its low word instead of
  // a string.
  if (flags & MCI_OPEN_TYPE_ID) {
    return LOWORD(reinterpret_cast<DWORD_PTR>(parms.lpstrDeviceType)) == MCI_DEVTYPE_WAVEFORM_AUDIO
               ? 0
               : MCIERR_INVALID_DEVICE_NAME;
  }
  if (flags & MCI_OPEN_TYPE) {
    if (!parms.lpstrDeviceType || !*parms.lpstrDeviceType) return MCIERR_MISSING_DEVICE_NAME;
    return EqualsIgnoringAnsiCase(parms.lpstrDeviceType, "waveaudio") ? 0
                                                                      : MCIERR_INVALID_DEVICE_NAME;
  }
  // With neither type flag set, the device type is judged from the file's extension.
  if (!(flags & MCI_OPEN_ELEMENT)) return MCIERR_MISSING_DEVICE_NAME;
  if (!parms.lpstrElementName || !*parms.lpstrElementName) return MCIERR_FILENAME_REQUIRED;
  return HasWaveExtension(parms.lpstrElementName) ? 0 : MCIERR_EXTENSION_NOT_FOUND;
}

MCIERROR Open(DWORD_PTR flags, MCI_OPEN_PARMSA* parms) {
  if (!parms) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & MCI_OPEN_ELEMENT_ID) || ((flags & MCI_OPEN_TYPE) && (flags & MCI_OPEN_TYPE_ID)))
    return MCIERR_FLAGS_NOT_COMPATIBLE;
  if (MCIERROR error = CheckDeviceType(flags, *parms)) return error;
  // The device is ours to reopen: whatever it had is closed and its sound cut.
  CloseDevice();
  auto device = std::make_unique<WaveDevice>();
  device->sink = CurrentAudioSink();
  if (flags & MCI_OPEN_ELEMENT) {
    if (!parms->lpstrElementName || !*parms->lpstrElementName) return MCIERR_FILENAME_REQUIRED;
    auto clip = std::make_shared<WaveClip>();
    if (MCIERROR error = LoadWave(parms->lpstrElementName, clip.get())) return error;
    device->clip = std::move(clip);
    device->sink->Open(*device->clip);
  }
  // When the counter wraps, ids skip 0 and MCI_ALL_DEVICE_ID.
  device->id = g_next_id++;
  if (g_next_id == 0 || g_next_id == MCI_ALL_DEVICE_ID) g_next_id = 1;
  parms->wDeviceID = device->id;
  g_device = std::move(device);
  return 0;
}

// Milliseconds to a byte offset on a frame boundary.
size_t OffsetOf(DWORD ms, const WaveFormat& format) {
  // The 64-bit product cannot overflow, and the division truncates, so the offset lands on a frame
  // boundary; 1500 ms at 22050 Hz is 33075 frames, or byte 132300 with a block align of 4.
  uint64_t frames = uint64_t(ms) * format.samples_per_sec / 1000;
  return size_t(frames * format.BlockAlign());
}

MCIERROR Play(DWORD_PTR flags, const MCI_PLAY_PARMS* parms) {
  // mciSendCommandA has already checked that g_device exists and matches the id, so it is not null
  // here.
  WaveDevice& device = *g_device;
  if (!device.clip) return MCIERR_FILENAME_REQUIRED;
  if ((flags & (MCI_FROM | MCI_TO)) && !parms) return MCIERR_NULL_PARAMETER_BLOCK;
  const WaveClip& clip = *device.clip;
  size_t from = 0, to = clip.samples.size();
  if (flags & MCI_FROM) from = OffsetOf(parms->dwFrom, clip.format);
  if (flags & MCI_TO) to = OffsetOf(parms->dwTo, clip.format);
  // from == to passes and hands the sink an empty range.
  if (from > clip.samples.size() || to > clip.samples.size() || from > to) return MCIERR_OUTOFRANGE;
  StopPlaying(device); // a new play starts the sound over
  if (MCIERROR error = device.sink->Play(device.clip, from, to)) return error;
  device.playing = true;
  if (flags & MCI_WAIT) {
    // With MCI_WAIT the call blocks until the sound ends while holding g_mci_mutex, so other
    // commands wait until then too.
    device.sink->WaitUntilDone();
    device.playing = false;
  }
  return 0;
}

} // namespace
} // namespace win32

MCIERROR WINAPI mciSendCommandA(MCIDEVICEID IDDevice, UINT uMsg, DWORD_PTR fdwCommand,
                                DWORD_PTR dwParam) {
  using namespace win32;
  std::lock_guard<std::mutex> lock(g_mci_mutex);
  if (uMsg == MCI_OPEN) return Open(fdwCommand, reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam));
  // Closing MCI_ALL_DEVICE_ID succeeds even when nothing is open.
  if (uMsg == MCI_CLOSE && IDDevice == MCI_ALL_DEVICE_ID) {
    CloseDevice();
    return 0;
  }
  if (!g_device || g_device->id != IDDevice) return MCIERR_INVALID_DEVICE_ID;
  switch (uMsg) {
  case MCI_PLAY:
    return Play(fdwCommand, reinterpret_cast<const MCI_PLAY_PARMS*>(dwParam));
  case MCI_STOP:
    StopPlaying(*g_device);
    return 0;
  case MCI_CLOSE:
    CloseDevice();
    return 0;
  default:
    return MCIERR_UNSUPPORTED_FUNCTION;
  }
}
