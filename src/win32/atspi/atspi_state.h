// What the bridge holds while it serves: the connection, its own window, the desktop it is
// embedded in and the events clients listen for.
#pragma once

#include <systemd/sd-bus.h>
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "win32/user/accessibility.h"

namespace win32::atspi {

struct Bridge {
  sd_bus* session = nullptr; // only while asking it where the accessibility bus is
  sd_bus* bus = nullptr;     // the accessibility bus
  HWND window = nullptr;     // hidden; the connections' readiness arrives as its messages
  std::string desktop_name = "org.a11y.atspi.Registry";
  std::string desktop_path = "/org/a11y/atspi/accessible/root";
  std::vector<std::string> listened;                // event names clients registered
  std::vector<std::pair<std::string, int>> watched; // (which connection, fd) being watched
  int app_id = 0;
  bool serving = false; // embedded in the desktop
};
Bridge& TheBridge();

// The object a call is about: the application's root, or a node of the model.
using Object = std::optional<AccNode>;

inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";

// Paths and references (atspi_paths.cpp). A path that names no live node gives nothing.
std::string PathOf(const AccNode& n);
bool ParsePath(const char* path, Object* object);
const char* OwnName();
int AppendRef(sd_bus_message* m, const Object& object);
int AppendDesktopRef(sd_bus_message* m);
int AppendParentRef(sd_bus_message* m, const Object& object);
std::vector<AccNode> ChildrenOf(const Object& object);
std::vector<HWND> TopLevels(); // the program's, without the bridge's own window

// Words of the protocol (atspi_vocabulary.cpp).
std::uint32_t RoleNumber(AccRole role);
const char* RoleName(AccRole role);
void StateWords(std::uint32_t states, std::uint32_t words[2]);
std::vector<const char*> InterfacesOf(const Object& object);

// What the Accessible interface says of an object (atspi_accessible.cpp).
std::string NameOf(const Object& object);
std::uint32_t RoleNumberOf(const Object& object);
int ChildCountOf(const Object& object);
int IndexOf(const Object& object);
// A node's text in characters, and its characters [start, end) in UTF-8 (atspi_text.cpp).
int CharacterCount(const AccNode& n);
std::string TextRange(const AccNode& n, int start, int end);

// Method calls on our objects, one interface a file; each answers true when it replied.
struct Call {
  sd_bus_message* m;
  Object object;
  const char* member;
};
bool ServeAccessible(Call& c);
bool ServeApplication(Call& c);
bool ServeComponent(Call& c);
bool ServeAction(Call& c);
bool ServeSelection(Call& c);
bool ServeText(Call& c);
bool ServeEditableText(Call& c);
bool ServeHypertext(Call& c);
// A link's own object (atspi_links.cpp): its path read, and every call on it answered.
bool ParseLinkPath(const char* path, AccNode* node, int* index);
bool ServeLink(sd_bus_message* m, const AccNode& n, int index);
bool ServeCache(sd_bus_message* m);
bool ServeProperties(Call& c);
// Appends the value of one property of an interface inside an open variant; false when the
// interface has no such property.
bool AppendProperty(sd_bus_message* r, const Object& object, const std::string& iface,
                    const std::string& name);

// The message filter that hands calls to the files above (atspi_dispatch.cpp).
int Dispatch(sd_bus_message* m, void* userdata, sd_bus_error* error);

// Events (atspi_events.cpp): what clients listen for, and the model's changes as signals.
void FollowListeners();
int AskRegisteredEvents(sd_bus_message_handler_t then);
int TakeRegisteredEvents(sd_bus_message* m);
void SendEvent(const AccEvent& e);

} // namespace win32::atspi
