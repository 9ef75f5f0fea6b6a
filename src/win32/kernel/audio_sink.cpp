/*
 * Keeps one process-wide audio sink behind a mutex, created with the default output on the first
 * lookup that finds none. It also implements the recording sink, which turns each device call into
 * an AudioEvent appended under its own lock. A play checks the injected error first and records
 * nothing when it fails.
 */
#include "win32/kernel/audio_sink.h"

namespace win32 {
namespace {

std::mutex g_sink_mutex;
std::shared_ptr<AudioSink> g_sink;

} // namespace

void SetAudioSink(std::shared_ptr<AudioSink> sink) {
  std::lock_guard<std::mutex> lock(g_sink_mutex);
  g_sink = std::move(sink);
}

std::shared_ptr<AudioSink> CurrentAudioSink() {
  std::lock_guard<std::mutex> lock(g_sink_mutex);
  // A null sink, whether never set or cleared by SetAudioSink(nullptr), is replaced here by a
  // fresh default, so callers never get null back.
  if (!g_sink) g_sink = CreateDefaultAudioSink();
  return g_sink;
}

void RecordingAudioSink::Record(AudioEvent::Kind kind, const WaveClip* clip, size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  AudioEvent event{kind, {}, {}, bytes};
  if (clip) {
    event.file_name = clip->file_name;
    event.format = clip->format;
  }
  events_.push_back(std::move(event));
}

void RecordingAudioSink::Open(const WaveClip& clip) {
  Record(AudioEvent::Kind::kOpen, &clip, clip.samples.size());
}

DWORD RecordingAudioSink::Play(std::shared_ptr<const WaveClip> clip, size_t from, size_t to) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A failing play leaves no kPlay event; the lock is released before Record, which takes the
    // same non-recursive mutex again.
    if (play_error_) return play_error_;
  }
  // The bytes recorded are to - from: from 4410 and to 8820 records 4410.
  Record(AudioEvent::Kind::kPlay, clip.get(), to - from);
  return 0;
}

void RecordingAudioSink::Stop() {
  Record(AudioEvent::Kind::kStop, nullptr, 0);
}

void RecordingAudioSink::Close(const WaveClip& clip) {
  Record(AudioEvent::Kind::kClose, &clip, 0);
}

std::vector<AudioEvent> RecordingAudioSink::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

void RecordingAudioSink::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.clear();
}

void RecordingAudioSink::SetPlayError(DWORD error) {
  std::lock_guard<std::mutex> lock(mutex_);
  play_error_ = error;
}

} // namespace win32
