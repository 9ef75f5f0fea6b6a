// org.a11y.atspi.Component, Action and Selection: where a node is, what it does, what a list
// has chosen.
#include <cstring>

#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

// Coordinate type meaning "relative to the top-level window". Any other value gets screen bounds
// unchanged.
constexpr std::uint32_t kWindowCoords = 1;

bool Is(const Call& c, const char* member) {
  return std::strcmp(c.member, member) == 0;
}

// Bounds in screen coordinates, or relative to the top-level window when asked so.
RECT Extents(const AccNode& n, std::uint32_t coords) {
  RECT r = AccBoundsOf(n);
  if (coords != kWindowCoords) return r;
  // Climbs the parents to the outermost window. Example: node (120,80)-(220,100) in a top level at
  // (100,50) gives (20,30)-(120,50).
  HWND top = n.hwnd;
  for (auto p = AccParentOf({top, 0}); p; p = AccParentOf(*p))
    top = p->hwnd;
  RECT t = AccBoundsOf({top, 0});
  return RECT{r.left - t.left, r.top - t.top, r.right - t.left, r.bottom - t.top};
}

// Half-open test: a point on the right or bottom edge is outside. With right = 120, x = 120
// misses.
bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The first showing child that holds the point wins, in child order. A child that is not showing
// is skipped together with its descendants. The node itself is never returned, so nullptr means no
// child holds the point.
const AccNode* DeepestAt(const AccNode& n, int x, int y, std::uint32_t coords,
                         std::vector<AccNode>& keep) {
  for (const AccNode& child : AccChildrenOf(n)) {
    if (!(AccStatesOf(child) & kAccShowing) || !Inside(Extents(child, coords), x, y)) continue;
    // AccChildrenOf gives its nodes by value, so each one that is passed on is kept in `keep`, and
    // the returned pointer points into it.
    keep.push_back(child);
    const AccNode* deeper = DeepestAt(child, x, y, coords, keep);
    return deeper ? deeper : &keep.back();
  }
  return nullptr;
}

} // namespace

bool ServeComponent(Call& c) {
  const AccNode& n = *c.object;
  if (Is(c, "GetExtents")) {
    std::uint32_t coords = 0;
    sd_bus_message_read(c.m, "u", &coords);
    RECT r = Extents(n, coords);
    // The reply carries width and height, not the right and bottom edges.
    return sd_bus_reply_method_return(c.m, "(iiii)", r.left, r.top, r.right - r.left,
                                      r.bottom - r.top) >= 0;
  }
  if (Is(c, "GetPosition")) {
    std::uint32_t coords = 0;
    sd_bus_message_read(c.m, "u", &coords);
    RECT r = Extents(n, coords);
    return sd_bus_reply_method_return(c.m, "ii", r.left, r.top) >= 0;
  }
  if (Is(c, "GetSize")) {
    // Reads no coordinate type: the size is the same in either frame.
    RECT r = AccBoundsOf(n);
    return sd_bus_reply_method_return(c.m, "ii", r.right - r.left, r.bottom - r.top) >= 0;
  }
  if (Is(c, "Contains")) {
    int x = 0, y = 0;
    std::uint32_t coords = 0;
    sd_bus_message_read(c.m, "iiu", &x, &y, &coords);
    return sd_bus_reply_method_return(c.m, "b", Inside(Extents(n, coords), x, y)) >= 0;
  }
  if (Is(c, "GetAccessibleAtPoint")) {
    int x = 0, y = 0;
    std::uint32_t coords = 0;
    sd_bus_message_read(c.m, "iiu", &x, &y, &coords);
    std::vector<AccNode> keep;
    keep.reserve(64);
    const AccNode* hit = DeepestAt(n, x, y, coords, keep);
    sd_bus_message* r = nullptr;
    int rc = sd_bus_message_new_method_return(c.m, &r);
    if (rc >= 0 && hit) rc = AppendRef(r, *hit);
    // No hit is answered with the protocol's null reference instead of an error.
    if (rc >= 0 && !hit) rc = sd_bus_message_append(r, "(so)", "", "/org/a11y/atspi/null");
    if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
    sd_bus_message_unref(r);
    return rc >= 0;
  }
  if (Is(c, "GetLayer"))
    return sd_bus_reply_method_return(c.m, "u", n.part == 0 && !AccParentOf(n) ? 7 : 3) >= 0;
  if (Is(c, "GetMDIZOrder")) return sd_bus_reply_method_return(c.m, "n", 0) >= 0;
  if (Is(c, "GetAlpha")) return sd_bus_reply_method_return(c.m, "d", 1.0) >= 0;
  if (Is(c, "GrabFocus")) return sd_bus_reply_method_return(c.m, "b", AccFocus(n)) >= 0;
  // False falls through in Dispatch to an unknown-method error.
  return false;
}

bool ServeAction(Call& c) {
  const AccNode& n = *c.object;
  auto actions = AccActionsOf(n);
  auto name_at = [&](int i) {
    // An index out of range gives an empty string instead of an error.
    return i >= 0 && i < static_cast<int>(actions.size()) ? actions[i].c_str() : "";
  };
  if (Is(c, "GetName") || Is(c, "GetLocalizedName") || Is(c, "GetDescription") ||
      Is(c, "GetKeyBinding")) {
    int i = 0;
    sd_bus_message_read(c.m, "i", &i);
    // Name, localized name and description are all the action's own string. Key bindings are
    // always empty.
    return sd_bus_reply_method_return(c.m, "s", Is(c, "GetKeyBinding") ? "" : name_at(i)) >= 0;
  }
  if (Is(c, "GetActions")) {
    sd_bus_message* r = nullptr;
    int rc = sd_bus_message_new_method_return(c.m, &r);
    if (rc >= 0) rc = sd_bus_message_open_container(r, 'a', "(sss)");
    for (const auto& a : actions)
      if (rc >= 0) rc = sd_bus_message_append(r, "(sss)", a.c_str(), a.c_str(), "");
    if (rc >= 0) rc = sd_bus_message_close_container(r);
    if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
    sd_bus_message_unref(r);
    return rc >= 0;
  }
  if (Is(c, "DoAction")) {
    int i = 0;
    sd_bus_message_read(c.m, "i", &i);
    return sd_bus_reply_method_return(c.m, "b", AccDoAction(n, i)) >= 0;
  }
  return false;
}

bool ServeSelection(Call& c) {
  const AccNode& n = *c.object;
  // The list has at most one chosen child, held as its index in the children.
  auto chosen = AccSelectedChild(n);
  if (Is(c, "GetSelectedChild")) {
    int i = 0;
    sd_bus_message_read(c.m, "i", &i);
    auto kids = AccChildrenOf(n);
    // Only index 0 can be asked for, and only when a choice exists and still falls inside the
    // current children.
    if (i != 0 || !chosen || *chosen >= static_cast<int>(kids.size()))
      return sd_bus_reply_method_errorf(c.m, SD_BUS_ERROR_INVALID_ARGS, "nothing chosen") >= 0;
    sd_bus_message* r = nullptr;
    int rc = sd_bus_message_new_method_return(c.m, &r);
    if (rc >= 0) rc = AppendRef(r, kids[*chosen]);
    if (rc >= 0) rc = sd_bus_send(nullptr, r, nullptr);
    sd_bus_message_unref(r);
    return rc >= 0;
  }
  if (Is(c, "SelectChild") || Is(c, "IsChildSelected") || Is(c, "DeselectChild") ||
      Is(c, "DeselectSelectedChild")) {
    int i = 0;
    sd_bus_message_read(c.m, "i", &i);
    bool answer = Is(c, "SelectChild")       ? AccSelectChild(n, i)
                  : Is(c, "IsChildSelected") ? chosen == i
                                             : false; // a single choice list keeps its choice
    return sd_bus_reply_method_return(c.m, "b", answer) >= 0;
  }
  // Selecting or clearing all is refused.
  if (Is(c, "SelectAll") || Is(c, "ClearSelection"))
    return sd_bus_reply_method_return(c.m, "b", false) >= 0;
  return false;
}

} // namespace win32::atspi
