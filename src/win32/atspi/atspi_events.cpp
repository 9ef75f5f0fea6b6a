// The events clients registered for, and the model's changes sent as the protocol's signals,
// only those some client listens for.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

constexpr const char* kRegistryPath = "/org/a11y/atspi/registry";
constexpr const char* kRegistry = "org.a11y.atspi.Registry";

// The registry names events its own way ("Object:StateChanged:Checked"): both are compared
// in lower case without dashes.
std::string Folded(const std::string& event) {
  std::string out;
  // Example: "Object:StateChanged:Checked" and "object:state-changed:checked" both fold to
  // "object:statechanged:checked".
  for (char c : event)
    if (c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "object:state-changed:" listens for "object:state-changed:checked"; "" for everything.
bool Listened(const std::string& name) {
  std::string event = Folded(name);
  for (const std::string& r : TheBridge().listened) {
    if (r.empty() || r == event) return true;
    // A prefix counts only at a colon boundary. "object" matches "object:text-changed:insert"
    // because a ':' follows it, but "object:text" does not match "object:text-changed:insert".
    if (event.compare(0, r.size(), r) == 0 && (r.back() == ':' || event[r.size()] == ':'))
      return true;
  }
  return false;
}

void Remember(const char* event, bool on) {
  auto& list = TheBridge().listened;
  if (on) {
    // Every registration adds a copy and every deregistration removes one. If two clients listen
    // for one event and one leaves, the event is still listened for.
    list.push_back(Folded(event));
  } else {
    auto it = std::find(list.begin(), list.end(), Folded(event));
    if (it != list.end()) list.erase(it);
  }
}

int OnRegistered(sd_bus_message* m, void*, sd_bus_error*) {
  const char* bus = nullptr;
  const char* event = nullptr;
  if (sd_bus_message_read(m, "ss", &bus, &event) >= 0)
    Remember(event, std::strcmp(sd_bus_message_get_member(m), "EventListenerRegistered") == 0);
  return 0;
}

int OnRegisteredEvents(sd_bus_message* m, void*, sd_bus_error*) {
  if (sd_bus_message_is_method_error(m, nullptr)) return 0;
  // An error or an unreadable array leaves the list as it was.
  if (sd_bus_message_enter_container(m, 'a', "(ss)") < 0) return 0;
  const char* bus = nullptr;
  const char* event = nullptr;
  while (sd_bus_message_read(m, "(ss)", &bus, &event) > 0)
    Remember(event, true);
  return 0;
}

// The fixed head of every event signal: a kind string and two integer details, both 0 unless set.
struct Signal {
  const char* iface;
  const char* member;
  const char* kind;
  int detail1 = 0;
  int detail2 = 0;
};

// Sends one signal from `path`; the extra value is a string, or a reference when `ref` is set.
void Emit(const std::string& path, const Signal& s, const std::string& text = "",
          const Object* ref = nullptr) {
  sd_bus_message* m = nullptr;
  int rc = sd_bus_message_new_signal(TheBridge().bus, &m, path.c_str(), s.iface, s.member);
  if (rc >= 0) rc = sd_bus_message_append(m, "sii", s.kind, s.detail1, s.detail2);
  if (rc >= 0 && ref) {
    rc = sd_bus_message_open_container(m, 'v', "(so)");
    if (rc >= 0) rc = AppendRef(m, *ref);
    if (rc >= 0) rc = sd_bus_message_close_container(m);
  } else if (rc >= 0) {
    rc = sd_bus_message_append(m, "v", "s", text.c_str());
  }
  // Each signal ends with an empty property dictionary.
  if (rc >= 0) rc = sd_bus_message_append(m, "a{sv}", 0);
  // The signal is only queued here. It is written once the descriptor is watched for writing. Any
  // failure above drops the signal silently.
  if (rc >= 0) sd_bus_send(TheBridge().bus, m, nullptr);
  sd_bus_message_unref(m);
}

constexpr const char* kObject = "org.a11y.atspi.Event.Object";
constexpr const char* kWindow = "org.a11y.atspi.Event.Window";

void SendState(const AccNode& n, const char* state, bool on) {
  // detail1 is 1 when the state turns on and 0 when it turns off.
  if (Listened(std::string("object:state-changed:") + state))
    Emit(PathOf(n), {kObject, "StateChanged", state, on ? 1 : 0});
}

// Clients keep the tree they have read up to date from these without registering for them, so
// they go out whenever the application is embedded.
void SendChildren(const AccEvent& e, bool added) {
  // A node with no window stands for the application root, so children of the root are announced
  // from kRootPath.
  Object parent = e.node.hwnd ? Object(e.node) : std::nullopt;
  // The bridge's own window is never announced.
  if (e.child.hwnd == TheBridge().window) return;
  Object child = e.child;
  Emit(parent ? PathOf(*parent) : kRootPath,
       {kObject, "ChildrenChanged", added ? "add" : "remove", e.detail}, "", &child);
}

void SendText(const AccNode& n) {
  if (!Listened("object:text-changed:insert") || !AccHasText(n)) return;
  std::string text = AccTextOf(n);
  // The whole current text is sent as one insertion at offset 0, with the character count as its
  // length.
  Emit(PathOf(n), {kObject, "TextChanged", "insert", 0, CharacterCount(n)}, text);
}

void SendSelection(const AccNode& list, int item) {
  if (Listened("object:selection-changed")) Emit(PathOf(list), {kObject, "SelectionChanged", ""});
  auto chosen = AccSelectedChild(list);
  // A negative item, or no current choice, sends only the selection change and no state or
  // descendant signal.
  if (!chosen || item < 0) return;
  auto kids = AccChildrenOf(list);
  if (*chosen >= static_cast<int>(kids.size())) return;
  SendState(kids[*chosen], "selected", true);
  if (Listened("object:active-descendant-changed")) {
    Object child = kids[*chosen];
    Emit(PathOf(list), {kObject, "ActiveDescendantChanged", "", *chosen}, "", &child);
  }
}

} // namespace

void FollowListeners() {
  sd_bus* bus = TheBridge().bus;
  // The signals come from the registry's unique name: matched by path and interface.
  sd_bus_match_signal_async(bus, nullptr, nullptr, kRegistryPath, kRegistry,
                            "EventListenerRegistered", OnRegistered, nullptr, nullptr);
  sd_bus_match_signal_async(bus, nullptr, nullptr, kRegistryPath, kRegistry,
                            "EventListenerDeregistered", OnRegistered, nullptr, nullptr);
}

int AskRegisteredEvents(sd_bus_message_handler_t then) {
  return sd_bus_call_method_async(TheBridge().bus, nullptr, kRegistry, kRegistryPath, kRegistry,
                                  "GetRegisteredEvents", then, nullptr, "");
}

int TakeRegisteredEvents(sd_bus_message* m) {
  return OnRegisteredEvents(m, nullptr, nullptr);
}

void SendEvent(const AccEvent& e) {
  // Nothing is sent until the Embed reply arrives.
  if (!TheBridge().serving) return;
  if (e.node.hwnd == TheBridge().window) return;
  const AccNode& n = e.node;
  switch (e.kind) {
  case AccEventKind::kFocus:
    SendState(n, "focused", true);
    if (Listened("focus:")) Emit(PathOf(n), {"org.a11y.atspi.Event.Focus", "Focus", ""});
    break;
  case AccEventKind::kActivate:
  case AccEventKind::kDeactivate: {
    bool on = e.kind == AccEventKind::kActivate;
    SendState(n, "active", on);
    if (Listened(on ? "window:activate" : "window:deactivate"))
      Emit(PathOf(n), {kWindow, on ? "Activate" : "Deactivate", ""}, AccNameOf(n));
    break;
  }
  case AccEventKind::kChecked:
    SendState(n, "checked", e.detail != 0);
    break;
  case AccEventKind::kSelected:
    SendSelection(n, e.detail);
    break;
  case AccEventKind::kChildAdded:
  case AccEventKind::kChildRemoved:
    SendChildren(e, e.kind == AccEventKind::kChildAdded);
    break;
  case AccEventKind::kNameChanged:
    // Name changes go out even to clients that did not register for them.
    Emit(PathOf(n), {kObject, "PropertyChange", "accessible-name"}, AccNameOf(n));
    SendText(n);
    break;
  case AccEventKind::kTextChanged:
    SendText(n);
    break;
  case AccEventKind::kCaretMoved:
    if (Listened("object:text-caret-moved"))
      Emit(PathOf(n), {kObject, "TextCaretMoved", "", e.detail});
    break;
  case AccEventKind::kShown:
  case AccEventKind::kHidden:
    SendState(n, "showing", e.kind == AccEventKind::kShown);
    break;
  }
}

} // namespace win32::atspi
