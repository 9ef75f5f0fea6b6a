/*
 * Chooses how many screen pixels stand for one program pixel. ChooseScale takes ANKETA_SCALE when
 * it is exactly 1, 2 or 3. Otherwise it measures the screen's dpi and maps it to a scale, with
 * thresholds at twice and three times 96. The dpi comes from the desktop's Xft.dpi resource, else
 * from the server's pixel width over millimetre width, else 96. Nothing is cached, so each call
 * reads the environment and the server again.
 */
#include "win32/x11/x11_scale.h"

#include <X11/Xresource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace win32::x11 {

namespace {

constexpr double kDesignDpi = 96;

// The Xft.dpi the desktop put in the root window's resources, when it is a positive number.
std::optional<double> XftDpi(Display* dpy) {
  const char* resources = XResourceManagerString(dpy);
  if (!resources) return std::nullopt;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  if (!db) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  std::optional<double> dpi;
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    char* end = nullptr;
    double v = std::strtod(value.addr, &end);
    // strtod must consume at least one character and give a positive number; text after the number
    // is ignored, so "144x" still gives 144.
    if (end != value.addr && v > 0) dpi = v;
  }
  XrmDestroyDatabase(db);
  return dpi;
}

} // namespace

int ScaleForDpi(double dpi) {
  // Each boundary is inclusive: 288 gives 3, 287.9 gives 2, 192 gives 2, 191 gives 1.
  if (dpi >= 3 * kDesignDpi) return 3;
  if (dpi >= 2 * kDesignDpi) return 2;
  return 1;
}

double ScreenDpi(Display* dpy, int screen) {
  if (std::optional<double> dpi = XftDpi(dpy)) return *dpi;
  int mm = DisplayWidthMM(dpy, screen);
  if (mm <= 0) return kDesignDpi;
  // A screen 1920 pixels wide on 254 mm gives 1920 * 25.4 / 254 = 192 dpi, so scale 2.
  return DisplayWidth(dpy, screen) * 25.4 / mm;
}

std::optional<int> ScaleFromEnvironment() {
  const char* value = std::getenv("ANKETA_SCALE");
  if (!value) return std::nullopt;
  std::string text = value;
  // Only these exact strings pass; " 2" or "02" falls through to the warning.
  if (text == "1" || text == "2" || text == "3") return text[0] - '0';
  std::fprintf(stderr, "%s: ANKETA_SCALE must be 1, 2 or 3, not \"%s\"; the screen decides\n",
               program_invocation_short_name, value);
  return std::nullopt;
}

int ChooseScale(Display* dpy, int screen) {
  if (std::optional<int> chosen = ScaleFromEnvironment()) return *chosen;
  return ScaleForDpi(ScreenDpi(dpy, screen));
}

} // namespace win32::x11
