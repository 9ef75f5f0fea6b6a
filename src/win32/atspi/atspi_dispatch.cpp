// Every message that reaches the bridge passes here first: method calls on our objects go to
// the file of their interface, org.freedesktop.DBus.Properties is answered from the same.
#include <cstring>

#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

constexpr const char* kProperties = "org.freedesktop.DBus.Properties";

// Each row is an interface followed by its property names, ending in nullptr. GetAll walks these
// rows, and Get relies on AppendProperty alone.
const char* const kPropertyNames[][8] = {
    {"org.a11y.atspi.Accessible", "Name", "Description", "Parent", "ChildCount", "Locale",
     "AccessibleId", nullptr},
    {"org.a11y.atspi.Application", "ToolkitName", "Version", "AtspiVersion", "Id", nullptr},
    {"org.a11y.atspi.Action", "NActions", nullptr},
    {"org.a11y.atspi.Selection", "NSelectedChildren", nullptr},
    {"org.a11y.atspi.Text", "CharacterCount", "CaretOffset", nullptr},
};

int ReplyGet(Call& c) {
  const char* iface = nullptr;
  const char* name = nullptr;
  if (sd_bus_message_read(c.m, "ss", &iface, &name) < 0) return -1;
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(c.m, &r);
  // When the property is unknown, the half-built reply is discarded and an error is sent in its
  // place.
  if (rc >= 0 && !AppendProperty(r, c.object, iface, name)) {
    sd_bus_message_unref(r);
    return sd_bus_reply_method_errorf(c.m, SD_BUS_ERROR_UNKNOWN_PROPERTY, "no property %s.%s",
                                      iface, name);
  }
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc;
}

int ReplyGetAll(Call& c) {
  const char* iface = nullptr;
  if (sd_bus_message_read(c.m, "s", &iface) < 0) return -1;
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(c.m, &r);
  if (rc >= 0) rc = sd_bus_message_open_container(r, 'a', "{sv}");
  // An interface with no row is answered with an empty dictionary.
  for (const auto& names : kPropertyNames) {
    if (std::strcmp(names[0], iface) != 0) continue;
    for (int i = 1; names[i] && rc >= 0; ++i) {
      rc = sd_bus_message_open_container(r, 'e', "sv");
      if (rc >= 0) rc = sd_bus_message_append(r, "s", names[i]);
      // One property that cannot be written aborts the whole reply. Nothing is sent,
      // ServeProperties returns false, and Dispatch answers with an unknown-method error.
      if (rc >= 0 && !AppendProperty(r, c.object, iface, names[i])) rc = -1;
      if (rc >= 0) rc = sd_bus_message_close_container(r);
    }
  }
  if (rc >= 0) rc = sd_bus_message_close_container(r);
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc;
}

// The registry numbers the applications it embeds: it tells each its Id.
int ReplySet(Call& c) {
  const char* iface = nullptr;
  const char* name = nullptr;
  if (sd_bus_message_read(c.m, "ss", &iface, &name) < 0) return -1;
  // Only Id on the root is writable, and only as an int variant. Any other type fails the read and
  // gets the read-only error.
  if (!c.object && std::strcmp(name, "Id") == 0 &&
      sd_bus_message_read(c.m, "v", "i", &TheBridge().app_id) >= 0)
    return sd_bus_reply_method_return(c.m, "");
  return sd_bus_reply_method_errorf(c.m, SD_BUS_ERROR_PROPERTY_READ_ONLY, "read-only");
}

} // namespace

bool ServeProperties(Call& c) {
  if (std::strcmp(c.member, "Get") == 0) return ReplyGet(c) >= 0;
  if (std::strcmp(c.member, "GetAll") == 0) return ReplyGetAll(c) >= 0;
  if (std::strcmp(c.member, "Set") == 0) return ReplySet(c) >= 0;
  return false;
}

int Dispatch(sd_bus_message* m, void*, sd_bus_error*) {
  // Signals and replies are left, with 0, to the connection's other handlers, such as the reply
  // callbacks and signal matches.
  if (!sd_bus_message_is_method_call(m, nullptr, nullptr)) return 0;
  const char* path = sd_bus_message_get_path(m);
  const char* iface = sd_bus_message_get_interface(m);
  const char* member = sd_bus_message_get_member(m);
  if (!path || !iface || !member) return 0;
  // The cache object lives outside the accessible prefix, so it is checked first.
  if (std::strcmp(path, kCachePath) == 0) return ServeCache(m) ? 1 : 0;
  Call c{m, std::nullopt, member};
  // The 27 characters are the accessible prefix. Paths outside it are not handled here.
  if (std::strncmp(path, "/org/a11y/atspi/accessible/", 27) != 0) return 0;
  AccNode linked;
  int link = 0;
  // Link paths are tried before ParsePath, which rejects them because of the trailing "_l" and
  // number.
  if (ParseLinkPath(path, &linked, &link)) return ServeLink(m, linked, link) ? 1 : 0;
  // A node that has died or belongs to the bridge's window gets an unknown-object error, and the
  // message still counts as handled.
  if (!ParsePath(path, &c.object)) {
    sd_bus_reply_method_errorf(m, SD_BUS_ERROR_UNKNOWN_OBJECT, "gone: %s", path);
    return 1;
  }
  // The root path parses to an empty object and is served only these interfaces.
  static const std::pair<const char*, bool (*)(Call&)> kRootServers[] = {
      {"org.a11y.atspi.Accessible", ServeAccessible},
      {"org.a11y.atspi.Application", ServeApplication},
      {kProperties, ServeProperties},
  };
  static const std::pair<const char*, bool (*)(Call&)> kServers[] = {
      {"org.a11y.atspi.Accessible", ServeAccessible},
      {"org.a11y.atspi.Application", ServeApplication},
      {"org.a11y.atspi.Component", ServeComponent},
      {"org.a11y.atspi.Action", ServeAction},
      {"org.a11y.atspi.Selection", ServeSelection},
      {"org.a11y.atspi.Text", ServeText},
      {"org.a11y.atspi.EditableText", ServeEditableText},
      {"org.a11y.atspi.Hypertext", ServeHypertext},
      {kProperties, ServeProperties},
  };
  // Tries every server registered for the interface. One that returns false hands the call on to
  // the next.
  auto serve_with = [&](const auto& servers) {
    for (const auto& [name, serve] : servers)
      if (std::strcmp(iface, name) == 0 && serve(c)) return true;
    return false;
  };
  if (c.object ? serve_with(kServers) : serve_with(kRootServers)) return 1;
  // Any call that no server takes still gets a reply, so the caller is not left waiting.
  sd_bus_reply_method_errorf(m, SD_BUS_ERROR_UNKNOWN_METHOD, "%s.%s is not served", iface, member);
  return 1;
}

} // namespace win32::atspi
