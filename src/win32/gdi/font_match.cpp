/*
 * Finds an installed font face for a logical font through fontconfig. KindOf sorts the logical
 * font into sans, mono or serif, first by its face name in the alias table and otherwise by its
 * pitch and family bits. BuildPattern turns that kind into a fontconfig pattern that lists family
 * names, weight, slant and the characters wanted. Choose runs the match, takes ownership of the
 * pattern and copies the result out. Both public entry points call Ready first, so fontconfig is
 * set up once before any pattern is built.
 */
#include "win32/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace win32 {
namespace {

enum class Kind { Sans, Mono, Serif };

struct Alias {
  const char* name;
  Kind kind;
};

// Each name is matched whole after lowercasing: "MS Shell Dlg 2" becomes "ms shell dlg 2" and maps
// to Sans, but "Arial Black" is not in the table and is asked for by its own name.
constexpr Alias kAliases[] = {
    {"ms sans serif", Kind::Sans},  {"microsoft sans serif", Kind::Sans},
    {"ms shell dlg", Kind::Sans},   {"ms shell dlg 2", Kind::Sans},
    {"system", Kind::Sans},         {"small fonts", Kind::Sans},
    {"arial", Kind::Sans},          {"tahoma", Kind::Sans},
    {"verdana", Kind::Sans},        {"helvetica", Kind::Sans},
    {"courier new", Kind::Mono},    {"courier", Kind::Mono},
    {"fixedsys", Kind::Mono},       {"terminal", Kind::Mono},
    {"lucida console", Kind::Mono}, {"times new roman", Kind::Serif},
    {"times", Kind::Serif},         {"ms serif", Kind::Serif},
};

const char* Preferred(Kind k) {
  switch (k) {
  case Kind::Mono:
    return "Liberation Mono";
  case Kind::Serif:
    return "Liberation Serif";
  default:
    return "Liberation Sans";
  }
}

const char* Fallback(Kind k) {
  switch (k) {
  case Kind::Mono:
    return "DejaVu Sans Mono";
  case Kind::Serif:
    return "DejaVu Serif";
  default:
    return "DejaVu Sans";
  }
}

// The cast to unsigned char keeps bytes above 0x7F, such as Windows-1251 letters, out of tolower's
// undefined negative range.
std::string Lower(const char* s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Which generic kind a logical font asks for, from its name or else its pitch and family.
Kind KindOf(const LOGFONTA& lf, bool& known) {
  const std::string name = Lower(lf.lfFaceName);
  for (const Alias& a : kAliases)
    if (name == a.name) {
      known = true;
      return a.kind;
    }
  known = false;
  // The low two bits hold the pitch and the high four the family. Pitch is tested first, so
  // FIXED_PITCH | FF_ROMAN gives Mono, not Serif.
  if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN)
    return Kind::Mono;
  if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) return Kind::Serif;
  return Kind::Sans;
}

// The pattern for a logical font whose faces must have every character of `needed`.
FcPattern* BuildPattern(const LOGFONTA& lf, std::initializer_list<FcChar32> needed) {
  bool known = false;
  const Kind kind = KindOf(lf, known);
  FcPattern* pat = FcPatternCreate();
  auto add_family = [&](const char* f) {
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(f));
  };
  // A known alias's own name is never added, so its match comes from the Liberation or DejaVu
  // family of its kind. An unknown name goes first so that fontconfig ranks it above both. An
  // empty name is skipped.
  if (!known && lf.lfFaceName[0]) add_family(lf.lfFaceName);
  add_family(Preferred(kind));
  add_family(Fallback(kind));
  // Only two weights are asked for: FW_SEMIBOLD and above ask for bold, and FW_MEDIUM asks for
  // regular.
  FcPatternAddInteger(pat, FC_WEIGHT,
                      lf.lfWeight >= FW_SEMIBOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcCharSet* cs = FcCharSetCreate();
  for (FcChar32 c : needed)
    FcCharSetAddChar(cs, c);
  FcPatternAddCharSet(pat, FC_CHARSET, cs);
  // The pattern keeps its own copy of the set, so the local one is released here.
  FcCharSetDestroy(cs);
  // Config substitution must come before default substitution, and both must come before
  // FcFontMatch, which expects a fully substituted pattern.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  return pat;
}

// The lambda runs once per process, and its result, failure included, is kept and never retried.
// FcFini is registered only after FcInit succeeds.
bool Ready() {
  static const bool ready = [] {
    if (!FcInit()) return false;
    std::atexit([] { FcFini(); }); // frees the parsed configuration for leak checkers
    return true;
  }();
  return ready;
}

// The best match for the pattern, which it takes; with `must_have` set, a match that lacks
// that character is none.
FaceChoice Choose(FcPattern* pat, FcChar32 must_have) {
  FaceChoice choice;
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  // Destroying the pattern here is what makes Choose its owner: callers hand it a fresh pattern
  // and never touch it again.
  FcPatternDestroy(pat);
  if (!match) return choice;
  FcCharSet* cs = nullptr;
  // FcFontMatch returns the closest face even when it lacks a requested character, so a required
  // character is checked again on the result. A must_have of 0 skips this check.
  if (must_have && (FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) != FcResultMatch ||
                    !FcCharSetHasChar(cs, must_have))) {
    FcPatternDestroy(match);
    return choice;
  }
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
  // Without a file the choice stays empty, which callers read as "nothing usable". The strings
  // point into match, so they are copied before it is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    choice.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      choice.family = reinterpret_cast<const char*>(family);
    choice.index = index;
    choice.bold = weight >= FC_WEIGHT_DEMIBOLD;
    // Any slant other than roman, oblique included, counts as italic.
    choice.italic = slant != FC_SLANT_ROMAN;
    choice.monospace = spacing == FC_MONO;
  }
  FcPatternDestroy(match);
  return choice;
}

} // namespace

FaceChoice MatchFace(const LOGFONTA& lf) {
  if (!Ready()) return {};
  // Text is Windows-1251: a face without Cyrillic letters is no match.
  return Choose(BuildPattern(lf, {0x0410u, 0x044Fu, 0x0401u, 0x0451u}), 0);
}

FaceChoice MatchFallback(const LOGFONTA& lf, char32_t cp) {
  if (!Ready()) return {};
  // The character is both asked for in the pattern and required of the result, so a best match
  // without it gives an empty file.
  return Choose(BuildPattern(lf, {FcChar32(cp)}), FcChar32(cp));
}

} // namespace win32
