// Where the waveaudio device sends its sound: ALSA by default, or a recorder for tests
// and the headless backend.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/kernel/wave_file.h"

namespace win32 {

class AudioSink {
public:
  virtual ~AudioSink() = default;
  // A file was opened on the device; nothing plays yet.
  virtual void Open(const WaveClip& clip) {}
  // Starts the bytes [from, to) of clip in the background and returns at once.
  // Returns 0, or an MCI error code when there is no device to play on.
  virtual DWORD Play(std::shared_ptr<const WaveClip> clip, size_t from, size_t to) = 0;
  // Cuts what is playing; silent when it returns.
  virtual void Stop() = 0;
  // Waits until the sound started last has ended.
  virtual void WaitUntilDone() = 0;
  // The file was closed on the device.
  virtual void Close(const WaveClip& clip) {}
};

// Installs the sink that later opens use; null restores the default output.
void SetAudioSink(std::shared_ptr<AudioSink> sink);
std::shared_ptr<AudioSink> CurrentAudioSink();
// ALSA's "default" device when built with ALSA, otherwise an output that always fails.
std::shared_ptr<AudioSink> CreateDefaultAudioSink();

struct AudioEvent {
  enum class Kind { kOpen, kPlay, kStop, kClose };
  Kind kind;
  std::string file_name;
  WaveFormat format;
  size_t bytes = 0; // sample bytes opened, or sent to play
};

// Records what the device does instead of making sound. Plays end at once.
class RecordingAudioSink : public AudioSink {
public:
  void Open(const WaveClip& clip) override;
  DWORD Play(std::shared_ptr<const WaveClip> clip, size_t from, size_t to) override;
  void Stop() override;
  void WaitUntilDone() override {}
  void Close(const WaveClip& clip) override;

  std::vector<AudioEvent> Events() const;
  void Clear();
  // Makes later plays fail with this MCI error code (0: succeed), like a missing device.
  void SetPlayError(DWORD error);

private:
  void Record(AudioEvent::Kind kind, const WaveClip* clip, size_t bytes);

  mutable std::mutex mutex_;
  std::vector<AudioEvent> events_;
  DWORD play_error_ = 0;
};

} // namespace win32
