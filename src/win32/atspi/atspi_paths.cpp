// Object paths of our nodes: "/org/a11y/atspi/accessible/" + the window's handle in hex, "_"
// and the part ("m" before a negative one); the application itself is ".../root".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

constexpr const char* kPrefix = "/org/a11y/atspi/accessible/";

} // namespace

// One bridge for the whole program, built on first use and shared by every file.
Bridge& TheBridge() {
  static Bridge bridge;
  return bridge;
}

std::string PathOf(const AccNode& n) {
  char buf[96];
  auto handle = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(n.hwnd));
  // Example: handle 0x1a2b, part 3 gives "…/1a2b_3", and part -2 gives "…/1a2b_m2".
  std::snprintf(buf, sizeof buf, "%s%llx_%s%d", kPrefix, handle, n.part < 0 ? "m" : "",
                n.part < 0 ? -n.part : n.part);
  return buf;
}

bool ParsePath(const char* path, Object* object) {
  if (!path) return false;
  if (std::strcmp(path, kRootPath) == 0) {
    *object = std::nullopt;
    return true;
  }
  std::size_t prefix = std::strlen(kPrefix);
  if (std::strncmp(path, kPrefix, prefix) != 0) return false;
  char* end = nullptr;
  // Reads the handle back as hex, then an optional "m" that negates the part. Anything left after
  // the part rejects the path.
  unsigned long long handle = std::strtoull(path + prefix, &end, 16);
  if (!end || *end != '_') return false;
  bool negative = end[1] == 'm';
  char* tail = nullptr;
  long part = std::strtol(end + (negative ? 2 : 1), &tail, 10);
  if (!tail || *tail) return false;
  AccNode n{reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)),
            static_cast<int>(negative ? -part : part)};
  // Dead nodes and the bridge's own window never resolve to objects.
  if (!AccAlive(n) || n.hwnd == TheBridge().window) return false;
  *object = n;
  return true;
}

const char* OwnName() {
  const char* name = nullptr;
  sd_bus_get_unique_name(TheBridge().bus, &name);
  // Gives an empty name when there is no bus or no unique name yet.
  return name ? name : "";
}

int AppendRef(sd_bus_message* m, const Object& object) {
  std::string path = object ? PathOf(*object) : kRootPath;
  return sd_bus_message_append(m, "(so)", OwnName(), path.c_str());
}

int AppendDesktopRef(sd_bus_message* m) {
  return sd_bus_message_append(m, "(so)", TheBridge().desktop_name.c_str(),
                               TheBridge().desktop_path.c_str());
}

int AppendParentRef(sd_bus_message* m, const Object& object) {
  // The root's parent is the desktop. A node without a parent, such as a top-level window, hangs
  // under the root.
  if (!object) return AppendDesktopRef(m);
  auto parent = AccParentOf(*object);
  return AppendRef(m, parent ? Object(*parent) : std::nullopt);
}

std::vector<HWND> TopLevels() {
  std::vector<HWND> out;
  for (HWND h : AccTopLevels())
    if (h != TheBridge().window) out.push_back(h);
  return out;
}

// The root's children are the top-level windows, each as part 0.
std::vector<AccNode> ChildrenOf(const Object& object) {
  if (object) return AccChildrenOf(*object);
  std::vector<AccNode> out;
  for (HWND h : TopLevels())
    out.push_back({h, 0});
  return out;
}

} // namespace win32::atspi
