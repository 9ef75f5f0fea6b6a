// Finding the accessibility bus and joining the desktop, every step without waiting for an
// answer: the connections' descriptors are watched by the window system's one wait, through a
// hidden window of the bridge, so a reply is taken in whatever loop runs then.
#include <descriptor_select.h>

#include <cstdlib>

#include "win32/atspi/atspi_bridge.h"
#include "win32/atspi/atspi_state.h"
#include "win32/user/backend.h"

namespace win32::atspi {

namespace {

// Message posted to the hidden window whenever a watched bus descriptor becomes ready.
constexpr UINT kBusReady = WM_APP + 0x2A11;
constexpr const char* kWindowClass = "AnketaAccessibilityBridge";

// Set by the first Start, so Start runs at most once. After that, model events go to SendEvent.
bool g_started = false;

// Clears the descriptor's watch with an empty mask before closing, so the window is no longer told
// about that descriptor.
void Drop(sd_bus*& bus) {
  if (!bus) return;
  int fd = sd_bus_get_fd(bus);
  if (fd >= 0 && TheBridge().window) AsyncSelectDescriptor(TheBridge().window, fd, kBusReady, 0);
  sd_bus_close_unref(bus);
  bus = nullptr;
}

void Watch(sd_bus* bus) {
  if (!bus) return;
  int fd = sd_bus_get_fd(bus);
  int events = sd_bus_get_events(bus);
  if (fd < 0 || events < 0) return;
  // Readiness for reading is always wanted. Writing is watched only while sd-bus has output
  // queued, because a socket is nearly always writable and would otherwise post kBusReady without
  // end.
  LONG wanted = DS_READ | ((events & POLLOUT) ? DS_WRITE : 0);
  AsyncSelectDescriptor(TheBridge().window, fd, kBusReady, wanted);
}

// Runs what a connection has to do now; false when it is closed.
bool Work(sd_bus* bus) {
  // Handles at most 256 messages per wakeup. A return of 0 means nothing is left to do, and a
  // positive one means one item was handled.
  for (int i = 0; i < 256; ++i) {
    int rc = sd_bus_process(bus, nullptr);
    if (rc < 0) return false;
    if (rc == 0) break;
  }
  return sd_bus_is_open(bus) > 0;
}

// Called after each step that may queue output, so the wanted events follow what each connection
// has pending.
void Rewatch() {
  Bridge& b = TheBridge();
  Watch(b.session);
  Watch(b.bus);
}

int OnEmbedded(sd_bus_message* m, void*, sd_bus_error*) {
  Bridge& b = TheBridge();
  // The reply to Embed carries the desktop's reference, which AppendDesktopRef later uses for the
  // root's parent.
  if (sd_bus_message_is_method_error(m, nullptr)) return 0; // no registry: stay silent
  const char* name = nullptr;
  const char* path = nullptr;
  if (sd_bus_message_read(m, "(so)", &name, &path) >= 0) {
    b.desktop_name = name;
    b.desktop_path = path;
  }
  // Events are sent only from here on, even if the reference could not be read.
  b.serving = true;
  return 0;
}

// The bus has answered who we are by now: the application can ask to be embedded.
int OnListenersKnown(sd_bus_message* m, void*, sd_bus_error*) {
  if (sd_bus_message_is_method_error(m, nullptr)) return 0;
  // The listened events are stored before Embed is asked for, so the first events after embedding
  // are already filtered.
  TakeRegisteredEvents(m);
  const char* own = nullptr;
  if (sd_bus_get_unique_name(TheBridge().bus, &own) < 0 || !own) return 0;
  sd_bus_message* call = nullptr;
  int rc = sd_bus_message_new_method_call(TheBridge().bus, &call, "org.a11y.atspi.Registry",
                                          kRootPath, "org.a11y.atspi.Socket", "Embed");
  if (rc >= 0) rc = sd_bus_message_append(call, "(so)", own, kRootPath);
  if (rc >= 0) sd_bus_call_async(TheBridge().bus, nullptr, call, OnEmbedded, nullptr, 0);
  sd_bus_message_unref(call);
  return 0;
}

// Opens the accessibility bus as a client, with Dispatch as a filter that sees every incoming
// message. If any step fails, the bus is released and set to null, so later checks see no bus.
void JoinAccessibilityBus(const std::string& address) {
  Bridge& b = TheBridge();
  if (sd_bus_new(&b.bus) < 0) return;
  if (sd_bus_set_address(b.bus, address.c_str()) < 0 || sd_bus_set_bus_client(b.bus, 1) < 0 ||
      sd_bus_add_filter(b.bus, nullptr, Dispatch, nullptr) < 0 || sd_bus_start(b.bus) < 0) {
    sd_bus_unref(b.bus);
    b.bus = nullptr;
    return;
  }
  // The match for listener changes is added before the current list is asked for, so a
  // registration that arrives in between is not missed.
  FollowListeners();
  AskRegisteredEvents(OnListenersKnown);
  Rewatch();
}

// The session connection only serves GetAddress. It is closed in BridgeProc after processing, not
// inside its own reply callback while sd_bus_process is still running on it.
bool g_drop_session = false;

int OnAddress(sd_bus_message* m, void*, sd_bus_error*) {
  g_drop_session = true;
  const char* address = nullptr;
  // An error or an empty address ends the search silently, and the session connection is still
  // dropped.
  if (sd_bus_message_is_method_error(m, nullptr) || sd_bus_message_read(m, "s", &address) < 0 ||
      !address || !*address)
    return 0;
  JoinAccessibilityBus(address);
  return 0;
}

void AskSessionBus() {
  Bridge& b = TheBridge();
  if (sd_bus_open_user(&b.session) < 0) {
    b.session = nullptr;
    return;
  }
  if (sd_bus_call_method_async(b.session, nullptr, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                               "GetAddress", OnAddress, nullptr, "") < 0) {
    Drop(b.session);
    return;
  }
  // Watching the session connection's descriptor lets the queued GetAddress call be written out
  // and its reply processed.
  Rewatch();
}

LRESULT CALLBACK BridgeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != kBusReady) return DefWindowProcA(hwnd, msg, wparam, lparam);
  Bridge& b = TheBridge();
  if (b.session && !Work(b.session)) g_drop_session = true;
  // A closed accessibility bus stops all event sending until the program restarts the bridge,
  // which Start never does again.
  if (b.bus && !Work(b.bus)) {
    b.serving = false;
    Drop(b.bus);
  }
  if (g_drop_session) {
    Drop(b.session);
    g_drop_session = false;
  }
  Rewatch();
  return 0;
}

// A 1×1 popup that is never shown. It exists only to receive kBusReady. An error from registering
// the class is ignored, and the window's creation decides the result.
bool MakeWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = BridgeProc;
  wc.lpszClassName = kWindowClass;
  RegisterClassA(&wc);
  TheBridge().window = CreateWindowExA(0, kWindowClass, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       nullptr, nullptr);
  return TheBridge().window != nullptr;
}

void Start() {
  g_started = true;
  if (!MakeWindow()) return;
  // The address is taken first from AT_SPI_BUS_ADDRESS, then from the window backend, and only
  // then asked of the session bus asynchronously.
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) {
    JoinAccessibilityBus(address);
    return;
  }
  if (auto address = GetBackend().AccessibilityBusAddress()) {
    JoinAccessibilityBus(*address);
    return;
  }
  AskSessionBus();
}

void OnModelEvent(const AccEvent& e) {
  if (g_started) {
    SendEvent(e);
    // Signals queued by SendEvent go out once the descriptor is watched for writing.
    if (TheBridge().bus) Watch(TheBridge().bus);
    return;
  }
  // Before the start, only a top-level window being shown matters (a node without a parent). Every
  // earlier event is dropped.
  if (e.kind == AccEventKind::kShown && !AccParentOf(e.node)) Start();
}

} // namespace

void Register() {
  // Nothing connects here. The bridge starts on the first top-level window shown.
  SetAccessibleListener(OnModelEvent);
}

} // namespace win32::atspi
