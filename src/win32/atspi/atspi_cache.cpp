// org.a11y.atspi.Cache: every node at once, for the clients that ask for them in bulk.
#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

// Signature of one cached item: the node's reference, the application root's reference, the
// parent's reference, index in parent and child count, interface names, then name, role number,
// description and the two state words.
constexpr const char* kItem = "(so)(so)(so)iiassusau";

// Writes one item as its own struct. Each step runs only while every earlier one succeeded, so the
// first negative code is the one returned.
int AppendItem(sd_bus_message* r, const AccNode& n) {
  std::uint32_t words[2];
  StateWords(AccStatesOf(n), words);
  int rc = sd_bus_message_open_container(r, 'r', kItem);
  if (rc >= 0) rc = AppendRef(r, n);
  if (rc >= 0) rc = AppendRef(r, std::nullopt);
  if (rc >= 0) rc = AppendParentRef(r, n);
  if (rc >= 0) rc = sd_bus_message_append(r, "ii", IndexOf(n), ChildCountOf(n));
  if (rc >= 0) rc = sd_bus_message_open_container(r, 'a', "s");
  for (const char* iface : InterfacesOf(n))
    if (rc >= 0) rc = sd_bus_message_append(r, "s", iface);
  if (rc >= 0) rc = sd_bus_message_close_container(r);
  if (rc >= 0)
    rc = sd_bus_message_append(r, "susau", NameOf(n).c_str(), RoleNumberOf(n),
                               AccDescriptionOf(n).c_str(), 2, words[0], words[1]);
  if (rc >= 0) rc = sd_bus_message_close_container(r);
  return rc;
}

// Pre-order walk, so a node's item always comes before its children's. The first failure stops all
// later appends.
int AppendTree(sd_bus_message* r, const AccNode& n) {
  int rc = AppendItem(r, n);
  for (const AccNode& child : AccChildrenOf(n))
    if (rc >= 0) rc = AppendTree(r, child);
  return rc;
}

} // namespace

// Answers only GetItems, with the trees of every top-level window except the bridge's own. The
// application root gets no item of its own. Returning false makes Dispatch leave the message to
// other handlers.
bool ServeCache(sd_bus_message* m) {
  if (!sd_bus_message_is_method_call(m, "org.a11y.atspi.Cache", "GetItems")) return false;
  sd_bus_message* r = nullptr;
  int rc = sd_bus_message_new_method_return(m, &r);
  if (rc >= 0)
    rc = sd_bus_message_open_container(r, 'a', std::string("(").append(kItem).append(")").c_str());
  for (HWND top : TopLevels())
    if (rc >= 0) rc = AppendTree(r, {top, 0});
  if (rc >= 0) rc = sd_bus_message_close_container(r);
  if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
  sd_bus_message_unref(r);
  return rc >= 0;
}

} // namespace win32::atspi
