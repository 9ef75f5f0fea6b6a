// Finding an installed face for a logical font through fontconfig.
#pragma once

#include <string>

#include "wingdi.h"

namespace win32 {

struct FaceChoice {
  std::string file; // empty when nothing usable is installed
  int index = 0;
  std::string family;
  bool bold = false;   // the face itself is bold
  bool italic = false; // the face itself is italic or oblique
  bool monospace = false;
};

// The classic names ("MS Sans Serif", "Courier New" ...) go to installed faces of the
// same metrics that carry Cyrillic; other names are asked for as they are.
FaceChoice MatchFace(const LOGFONTA& lf);
// An installed face that has the character, as near the logical font as there is; an empty
// file when none has it.
FaceChoice MatchFallback(const LOGFONTA& lf, char32_t cp);

} // namespace win32
