/*
 * Redirects the program's sound to a file and compares it with the sound resources. The
 * constructor writes an ALSA configuration that sends the default output as raw samples to
 * played.raw and points ALSA_CONFIG_PATH at it. Played polls until that file equals a cue's
 * samples, and Forget deletes the file.
 */
#include "e2e/cue_capture.h"

#include <fstream>
#include <sstream>

#include "e2e/x_user.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The samples of a cue: what follows the header of the wave file.
std::string Samples(const char* cue) {
  std::string wave = FileBytes(fs::path(ANKETA_SOURCE_DIR) / "resources" / "sounds" / cue);
  size_t data = wave.find("data");
  // The 8 skipped bytes are the chunk tag and its size; a file with no data chunk gives an empty
  // string, which Played never accepts.
  return data == std::string::npos ? std::string() : wave.substr(data + 8);
}

} // namespace

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

CueCapture::CueCapture(AppProcess& app) : played_(fs::path(app.folder()) / "played.raw") {
  app.WriteFile("asound.conf", "pcm.!default {\n  type file\n  slave.pcm { type null }\n"
                               "  file \"" +
                                   played_.string() + "\"\n  format \"raw\"\n}\n");
  app.SetEnv("ALSA_CONFIG_PATH", (fs::path(app.folder()) / "asound.conf").string());
}

bool CueCapture::Played(const char* cue) {
  std::string samples = Samples(cue);
  return WaitFor([&] { return !samples.empty() && FileBytes(played_) == samples; });
}

void CueCapture::Forget() {
  std::error_code ec;
  fs::remove(played_, ec);
}

} // namespace e2e
