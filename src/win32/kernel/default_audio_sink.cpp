// The real sound output: ALSA's "default" PCM, fed from a background thread.
#include "win32/kernel/audio_sink.h"

#include <mmsystem.h>

#if __has_include(<alsa/asoundlib.h>)
#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace win32 {
namespace {

constexpr unsigned kLatencyUs = 100000;
constexpr int kPollMs = 20;

// ALSA reports a missing card on stderr; a missing device is an ordinary error here.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

class AlsaAudioSink : public AudioSink {
public:
  AlsaAudioSink() { snd_lib_error_set_handler(QuietAlsaErrors); }
  ~AlsaAudioSink() override { Stop(); }

  DWORD Play(std::shared_ptr<const WaveClip> clip, size_t from, size_t to) override {
    Stop();
    snd_pcm_t* pcm = nullptr;
    // Non-blocking, so a busy device fails at once instead of holding the caller.
    int err = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) return err == -EBUSY ? MCIERR_WAVE_OUTPUTSINUSE : MCIERR_HARDWARE;
    const WaveFormat& f = clip->format;
    snd_pcm_format_t format = f.bits_per_sample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    err = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, f.channels,
                             f.samples_per_sec, 1, kLatencyUs);
    if (err < 0) {
      snd_pcm_close(pcm);
      return MCIERR_WAVE_OUTPUTSUNSUITABLE;
    }
    stop_ = false;
    worker_ = std::thread([this, pcm, clip, from, to] { Run(pcm, *clip, from, to); });
    return 0;
  }

  void Stop() override {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
  }

  void WaitUntilDone() override {
    if (worker_.joinable()) worker_.join();
  }

private:
  void Run(snd_pcm_t* pcm, const WaveClip& clip, size_t from, size_t to) {
    const size_t frame = clip.format.BlockAlign();
    size_t pos = from;
    while (!stop_ && to - pos >= frame) {
      snd_pcm_sframes_t n =
          snd_pcm_writei(pcm, clip.samples.data() + pos, snd_pcm_uframes_t((to - pos) / frame));
      if (n == -EAGAIN) {
        snd_pcm_wait(pcm, kPollMs);
      } else if (n < 0) {
        if (snd_pcm_recover(pcm, int(n), 1) < 0) break;
      } else {
        pos += size_t(n) * frame;
      }
    }
    // Let the buffered tail play out, still listening for a stop.
    while (!stop_) {
      snd_pcm_sframes_t delay = 0;
      if (snd_pcm_delay(pcm, &delay) < 0 || delay <= 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    snd_pcm_drop(pcm);
    snd_pcm_close(pcm);
  }

  std::atomic<bool> stop_{false};
  std::thread worker_;
};

} // namespace

std::shared_ptr<AudioSink> CreateDefaultAudioSink() {
  return std::make_shared<AlsaAudioSink>();
}

} // namespace win32

#else

namespace win32 {
namespace {

// Built without ALSA: every play fails the way a machine without a sound card does.
class SilentAudioSink : public AudioSink {
public:
  DWORD Play(std::shared_ptr<const WaveClip>, size_t, size_t) override { return MCIERR_HARDWARE; }
  void Stop() override {}
  void WaitUntilDone() override {}
};

} // namespace

std::shared_ptr<AudioSink> CreateDefaultAudioSink() {
  return std::make_shared<SilentAudioSink>();
}

} // namespace win32

#endif
