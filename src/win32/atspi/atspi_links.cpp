// org.a11y.atspi.Hypertext and Hyperlink: the links in a node's text (the viewer's), each an
// object of its own at the node's path with "_l" and its number.
#include <cstdlib>
#include <cstring>

#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

// Role number returned by GetRole for every link object.
constexpr std::uint32_t kLinkRole = 88;

bool Is(const char* member, const char* name) {
  return std::strcmp(member, name) == 0;
}

// Example: the node path ending "1a2b_0" gives the link path ending "1a2b_0_l3" for link 3.
std::string LinkPath(const AccNode& n, int index) {
  return PathOf(n) + "_l" + std::to_string(index);
}

int ReplyLinkRef(sd_bus_message* m, const AccNode& n, int index) {
  std::string path = LinkPath(n, index);
  return sd_bus_reply_method_return(m, "(so)", OwnName(), path.c_str());
}

bool AppendLinkProperty(sd_bus_message* r, const AccNode& n, const AccLink& link,
                        const std::string& iface, const std::string& name) {
  // Wraps each value in a variant of the given type. It succeeds only if all three steps succeed.
  auto put = [&](const char* type, auto... values) {
    return sd_bus_message_open_container(r, 'v', type) >= 0 &&
           sd_bus_message_append(r, type, values...) >= 0 && sd_bus_message_close_container(r) >= 0;
  };
  if (iface == "org.a11y.atspi.Hyperlink") {
    if (name == "NAnchors") return put("n", static_cast<std::int16_t>(1));
    if (name == "StartIndex") return put("i", link.start);
    if (name == "EndIndex") return put("i", link.end);
  }
  if (iface == "org.a11y.atspi.Accessible") {
    // A link's name is the node's text between its start and end offsets.
    if (name == "Name") return put("s", TextRange(n, link.start, link.end).c_str());
    if (name == "Description" || name == "Locale" || name == "AccessibleId") return put("s", "");
    if (name == "ChildCount") return put("i", 0);
    // A link's parent is the node whose text holds it.
    if (name == "Parent")
      return sd_bus_message_open_container(r, 'v', "(so)") >= 0 && AppendRef(r, n) >= 0 &&
             sd_bus_message_close_container(r) >= 0;
  }
  return false;
}

int ReplyLinkProperty(sd_bus_message* m, const AccNode& n, const AccLink& link) {
  const char* iface = nullptr;
  const char* name = nullptr;
  if (sd_bus_message_read(m, "ss", &iface, &name) < 0) return -1;
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(m, &r);
  if (rc >= 0 && !AppendLinkProperty(r, n, link, iface, name)) {
    sd_bus_message_unref(r);
    return sd_bus_reply_method_errorf(m, SD_BUS_ERROR_UNKNOWN_PROPERTY, "no property %s", name);
  }
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc;
}

int ReplyLinkAccessible(sd_bus_message* m, const AccNode& n, int index, const char* member) {
  if (Is(member, "GetRole")) return sd_bus_reply_method_return(m, "u", kLinkRole);
  if (Is(member, "GetRoleName") || Is(member, "GetLocalizedRoleName"))
    return sd_bus_reply_method_return(m, "s", "link");
  if (Is(member, "GetState")) {
    std::uint32_t words[2];
    // A link shows only these four states, taken from its node.
    std::uint32_t shown =
        AccStatesOf(n) & (kAccShowing | kAccVisible | kAccEnabled | kAccSensitive);
    StateWords(shown, words);
    return sd_bus_reply_method_return(m, "au", 2, words[0], words[1]);
  }
  if (Is(member, "GetChildren")) return sd_bus_reply_method_return(m, "a(so)", 0);
  // Links report no index in their parent.
  if (Is(member, "GetIndexInParent")) return sd_bus_reply_method_return(m, "i", -1);
  if (Is(member, "GetRelationSet")) return sd_bus_reply_method_return(m, "a(ua(so))", 0);
  if (Is(member, "GetAttributes")) return sd_bus_reply_method_return(m, "a{ss}", 0);
  if (Is(member, "GetInterfaces"))
    return sd_bus_reply_method_return(m, "as", 2, "org.a11y.atspi.Accessible",
                                      "org.a11y.atspi.Hyperlink");
  if (Is(member, "GetApplication"))
    return sd_bus_reply_method_return(m, "(so)", OwnName(), kRootPath);
  // Any other member, on any interface, is answered with an error. The message then counts as
  // served.
  return sd_bus_reply_method_errorf(m, SD_BUS_ERROR_UNKNOWN_METHOD, "%s is not served", member);
}

} // namespace

bool ParseLinkPath(const char* path, AccNode* node, int* index) {
  // Node paths carry no "_l" (hex digits hold no 'l'), so the first "_l" marks the link number.
  const char* mark = path ? std::strstr(path, "_l") : nullptr;
  if (!mark) return false;
  Object object;
  // The text before the mark must parse as a live node. The root is rejected.
  if (!ParsePath(std::string(path, mark).c_str(), &object) || !object) return false;
  char* tail = nullptr;
  long i = std::strtol(mark + 2, &tail, 10);
  // The number must fill the rest of the path and name an existing link. For example, "_l2x" is
  // rejected, and so is "_l5" when the node has five links.
  if (!tail || *tail || i < 0 || i >= static_cast<long>(AccLinksOf(*object).size())) return false;
  *node = *object;
  *index = static_cast<int>(i);
  return true;
}

bool ServeHypertext(Call& c) {
  const AccNode& n = *c.object;
  auto links = AccLinksOf(n);
  if (Is(c.member, "GetNLinks"))
    return sd_bus_reply_method_return(c.m, "i", static_cast<int>(links.size())) >= 0;
  // Every remaining member takes one int argument: a link number or a character offset.
  int arg = 0;
  sd_bus_message_read(c.m, "i", &arg);
  if (Is(c.member, "GetLink")) {
    if (arg < 0 || arg >= static_cast<int>(links.size()))
      return sd_bus_reply_method_errorf(c.m, SD_BUS_ERROR_INVALID_ARGS, "no link %d", arg) >= 0;
    return ReplyLinkRef(c.m, n, arg) >= 0;
  }
  if (Is(c.member, "GetLinkIndex")) {
    int found = -1;
    for (std::size_t i = 0; i < links.size(); ++i)
      if (arg >= links[i].start && arg < links[i].end) found = static_cast<int>(i);
    return sd_bus_reply_method_return(c.m, "i", found) >= 0;
  }
  return false;
}

bool ServeLink(sd_bus_message* m, const AccNode& n, int index) {
  const char* iface = sd_bus_message_get_interface(m);
  const char* member = sd_bus_message_get_member(m);
  // Relies on the index that ParseLinkPath range-checked in the same dispatch.
  AccLink link = AccLinksOf(n)[index];
  if (Is(iface, "org.freedesktop.DBus.Properties") && Is(member, "Get"))
    return ReplyLinkProperty(m, n, link) >= 0;
  if (Is(iface, "org.a11y.atspi.Hyperlink")) {
    if (Is(member, "GetObject")) return ReplyLinkRef(m, n, index) >= 0;
    if (Is(member, "GetURI")) return sd_bus_reply_method_return(m, "s", link.uri.c_str()) >= 0;
    if (Is(member, "IsValid")) return sd_bus_reply_method_return(m, "b", true) >= 0;
  }
  return ReplyLinkAccessible(m, n, index, member) >= 0;
}

} // namespace win32::atspi
