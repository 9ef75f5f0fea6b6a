/*
 * Wraps XChangeProperty and XGetWindowProperty. The writers replace a property with 8-bit or
 * 32-bit items, and ReadProperty fetches a whole property into a PropertyValue. HasProperty and
 * ReadWindowProperty are built on the same query.
 */
#include "win32/x11/x11_properties.h"

#include <X11/Xatom.h>

namespace win32::x11 {

void SetBytesProperty(Display* dpy, ::Window w, Atom property, Atom type,
                      const std::string& bytes) {
  XChangeProperty(dpy, w, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int>(bytes.size()));
}

void SetLongsProperty(Display* dpy, ::Window w, Atom property, Atom type,
                      const std::vector<long>& values) {
  // Xlib takes format-32 data as an array of long, one per item, so the count is values.size()
  // whatever the size of long.
  XChangeProperty(dpy, w, property, type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

std::optional<PropertyValue> ReadProperty(Display* dpy, ::Window w, Atom property, bool remove) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is in 32-bit units: 16 MB is more than any property we read.
  int status = XGetWindowProperty(dpy, w, property, 0, 4L << 20, remove ? True : False,
                                  AnyPropertyType, &type, &format, &count, &after, &data);
  // A type of None means the property does not exist, and it is handled like a failed request.
  if (status != Success || type == None) {
    if (data) XFree(data);
    return std::nullopt;
  }
  PropertyValue v;
  v.type = type;
  v.format = format;
  if (format == 8) {
    v.bytes.assign(reinterpret_cast<const char*>(data), count);
  } else if (format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    v.longs.assign(longs, longs + count);
  } else if (format == 16) {
    const short* shorts = reinterpret_cast<const short*>(data);
    for (unsigned long i = 0; i < count; ++i)
      v.longs.push_back(shorts[i]);
  }
  if (data) XFree(data);
  return v;
}

bool HasProperty(Display* dpy, ::Window w, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Asking for zero length reads no data but still reports the type, so existence is checked
  // without copying the value.
  int status = XGetWindowProperty(dpy, w, property, 0, 0, False, AnyPropertyType, &type, &format,
                                  &count, &after, &data);
  if (data) XFree(data);
  return status == Success && type != None;
}

std::optional<::Window> ReadWindowProperty(Display* dpy, ::Window w, Atom property) {
  auto v = ReadProperty(dpy, w, property);
  // Only the first 32-bit item is used, and a value of zero also gives nothing.
  if (!v || v->format != 32 || v->longs.empty() || v->longs[0] == 0) return std::nullopt;
  return static_cast<::Window>(v->longs[0]);
}

} // namespace win32::x11
