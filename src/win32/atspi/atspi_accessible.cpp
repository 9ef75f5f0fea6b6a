// org.a11y.atspi.Accessible and org.a11y.atspi.Application: what every node is, and the
// application at the root.
#include <algorithm>
#include <cstring>
#include <fstream>

#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

// The relation types sent in GetRelationSet replies, each paired with the node it points to.
constexpr std::uint32_t kLabelledBy = 2;
constexpr std::uint32_t kLabelFor = 1;

std::string ProgramName() {
  // On Linux the kernel names the running program in this file; if it cannot be read, the name
  // stays empty.
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

bool Is(const Call& c, const char* member) {
  return std::strcmp(c.member, member) == 0;
}

// Each step runs only while the previous one succeeded; the message is released on every path, and
// the first negative code, or the send result, is returned.
int ReplyRef(const Call& c, const Object& object) {
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(c.m, &r);
  if (rc >= 0) rc = AppendRef(r, object);
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc;
}

// An array of (so) references, one for each child of the node, with the root's children when the
// object is empty.
int ReplyChildren(const Call& c) {
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(c.m, &r);
  if (rc >= 0) rc = sd_bus_message_open_container(r, 'a', "(so)");
  for (const AccNode& child : ChildrenOf(c.object))
    if (rc >= 0) rc = AppendRef(r, child);
  if (rc >= 0) rc = sd_bus_message_close_container(r);
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc;
}

// The labels that name a node, and the nodes a label names.
std::vector<std::pair<std::uint32_t, AccNode>> RelationsOf(const Object& object) {
  std::vector<std::pair<std::uint32_t, AccNode>> out;
  // The empty object is the application root, which has no relations.
  if (!object) return out;
  if (auto label = AccLabelledBy(*object)) out.push_back({kLabelledBy, {*label, 0}});
  // Only whole windows (part 0) can label other nodes, so a part stops after its own label.
  if (object->part != 0) return out;
  if (auto parent = AccParentOf(*object)) {
    // A sibling is labelled by this node when its label is this node's window handle.
    for (const AccNode& sibling : AccChildrenOf(*parent))
      if (sibling.part == 0 && AccLabelledBy(sibling) == object->hwnd)
        out.push_back({kLabelFor, sibling});
  }
  return out;
}

// Each relation becomes a (u, a(so)) struct whose target array holds exactly one reference.
int ReplyRelations(const Call& c) {
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(c.m, &r);
  if (rc >= 0) rc = sd_bus_message_open_container(r, 'a', "(ua(so))");
  for (const auto& [type, target] : RelationsOf(c.object)) {
    if (rc >= 0) rc = sd_bus_message_open_container(r, 'r', "ua(so)");
    if (rc >= 0) rc = sd_bus_message_append(r, "u", type);
    if (rc >= 0) rc = sd_bus_message_open_container(r, 'a', "(so)");
    if (rc >= 0) rc = AppendRef(r, target);
    if (rc >= 0) rc = sd_bus_message_close_container(r);
    if (rc >= 0) rc = sd_bus_message_close_container(r);
  }
  if (rc >= 0) rc = sd_bus_message_close_container(r);
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc;
}

// Sends the words as an array of strings, in the order given.
int ReplyStrings(const Call& c, const std::vector<const char*>& words) {
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(c.m, &r);
  if (rc >= 0) rc = sd_bus_message_open_container(r, 'a', "s");
  for (const char* w : words)
    if (rc >= 0) rc = sd_bus_message_append(r, "s", w);
  if (rc >= 0) rc = sd_bus_message_close_container(r);
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc;
}

AccRole RoleOf(const Object& object) {
  return object ? AccRoleOf(*object) : AccRole::kUnknown;
}

} // namespace

// Throughout the file an empty Object stands for the application at the root.
std::uint32_t RoleNumberOf(const Object& object) {
  return object ? RoleNumber(AccRoleOf(*object)) : 75; // the application
}

// The root is named after the running program, read from /proc/self/comm.
std::string NameOf(const Object& object) {
  return object ? AccNameOf(*object) : ProgramName();
}

int ChildCountOf(const Object& object) {
  return static_cast<int>(ChildrenOf(object).size());
}

// The root has no parent, so its index is -1.
int IndexOf(const Object& object) {
  return object ? AccIndexInParent(*object) : -1;
}

// Returns false both for a member this interface does not serve and when the reply could not be
// sent.
bool ServeAccessible(Call& c) {
  if (Is(c, "GetChildAtIndex")) {
    int index = 0;
    sd_bus_message_read(c.m, "i", &index);
    auto kids = ChildrenOf(c.object);
    // An index outside 0..count-1 gets an InvalidArgs error naming it instead of a reference.
    if (index < 0 || index >= static_cast<int>(kids.size()))
      return sd_bus_reply_method_errorf(c.m, SD_BUS_ERROR_INVALID_ARGS, "no child %d", index) >= 0;
    return ReplyRef(c, kids[index]) >= 0;
  }
  if (Is(c, "GetChildren")) return ReplyChildren(c) >= 0;
  if (Is(c, "GetIndexInParent"))
    return sd_bus_reply_method_return(c.m, "i", IndexOf(c.object)) >= 0;
  if (Is(c, "GetRelationSet")) return ReplyRelations(c) >= 0;
  if (Is(c, "GetRole")) return sd_bus_reply_method_return(c.m, "u", RoleNumberOf(c.object)) >= 0;
  if (Is(c, "GetRoleName") || Is(c, "GetLocalizedRoleName"))
    return sd_bus_reply_method_return(c.m, "s",
                                      c.object ? RoleName(RoleOf(c.object)) : "application") >= 0;
  if (Is(c, "GetState")) {
    std::uint32_t words[2];
    // The node's states are packed into two 32-bit words, sent as an array of two unsigned
    // integers; the root has no states.
    StateWords(c.object ? AccStatesOf(*c.object) : 0, words);
    return sd_bus_reply_method_return(c.m, "au", 2, words[0], words[1]) >= 0;
  }
  // An empty dictionary: no node has attributes.
  if (Is(c, "GetAttributes")) return sd_bus_reply_method_return(c.m, "a{ss}", 0) >= 0;
  // An empty reference points back to the application root.
  if (Is(c, "GetApplication")) return ReplyRef(c, std::nullopt) >= 0;
  if (Is(c, "GetInterfaces")) return ReplyStrings(c, InterfacesOf(c.object)) >= 0;
  return false;
}

bool ServeApplication(Call& c) {
  if (Is(c, "GetLocale")) return sd_bus_reply_method_return(c.m, "s", "ru_RU.UTF-8") >= 0;
  // There is no private bus to hand out, so the caller gets NotSupported.
  if (Is(c, "GetApplicationBusAddress"))
    return sd_bus_reply_method_errorf(c.m, SD_BUS_ERROR_NOT_SUPPORTED, "no private bus") >= 0;
  return false;
}

// Appends the property as a variant and returns true; false means the property is unknown for this
// interface and object, or appending failed.
bool AppendProperty(sd_bus_message* r, const Object& object, const std::string& iface,
                    const std::string& name) {
  auto put = [&](const char* type, auto... values) {
    return sd_bus_message_open_container(r, 'v', type) >= 0 &&
           sd_bus_message_append(r, type, values...) >= 0 && sd_bus_message_close_container(r) >= 0;
  };
  if (iface == "org.a11y.atspi.Accessible") {
    if (name == "Name") return put("s", NameOf(object).c_str());
    if (name == "Description") return put("s", object ? AccDescriptionOf(*object).c_str() : "");
    if (name == "ChildCount") return put("i", ChildCountOf(object));
    if (name == "Locale") return put("s", "ru_RU.UTF-8");
    if (name == "AccessibleId") return put("s", "");
    if (name == "HelpText") return put("s", "");
    // The parent reference needs a (so) variant built by AppendParentRef rather than a plain
    // value.
    if (name == "Parent") {
      return sd_bus_message_open_container(r, 'v', "(so)") >= 0 &&
             AppendParentRef(r, object) >= 0 && sd_bus_message_close_container(r) >= 0;
    }
  }
  // Action, Selection and Text properties exist only for nodes, never for the root.
  if (object && iface == "org.a11y.atspi.Action")
    if (name == "NActions") return put("i", static_cast<int>(AccActionsOf(*object).size()));
  if (object && iface == "org.a11y.atspi.Selection")
    if (name == "NSelectedChildren") return put("i", AccSelectedChild(*object) ? 1 : 0);
  if (object && iface == "org.a11y.atspi.Text") {
    if (name == "CharacterCount") return put("i", CharacterCount(*object));
    // A negative caret offset is sent as 0.
    if (name == "CaretOffset") return put("i", std::max(0, AccCaretOf(*object)));
  }
  // Application properties are answered only at the root.
  if (iface == "org.a11y.atspi.Application" && !object) {
    if (name == "ToolkitName") return put("s", "anketa");
    if (name == "Version") return put("s", "1");
    if (name == "AtspiVersion") return put("s", "2.1");
    if (name == "Id") return put("i", TheBridge().app_id);
  }
  return false;
}

} // namespace win32::atspi
