// Reading and writing window properties.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace win32::x11 {

void SetBytesProperty(Display* dpy, ::Window w, Atom property, Atom type, const std::string& bytes);
void SetLongsProperty(Display* dpy, ::Window w, Atom property, Atom type,
                      const std::vector<long>& values);

struct PropertyValue {
  Atom type = None;
  int format = 0;
  std::string bytes;       // format 8
  std::vector<long> longs; // format 32 (one long per item, as Xlib hands them)
};
// The whole property, or nothing when it is missing or the window is gone.
std::optional<PropertyValue> ReadProperty(Display* dpy, ::Window w, Atom property,
                                          bool remove = false);
bool HasProperty(Display* dpy, ::Window w, Atom property);
std::optional<::Window> ReadWindowProperty(Display* dpy, ::Window w, Atom property);

} // namespace win32::x11
