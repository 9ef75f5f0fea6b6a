// What an assistive technology (a screen reader) is told about our windows: every window and
// the parts of a control that are not windows (a list box's items, a frame's scroll bars, the
// windowless controls a hook supplies) as nodes with a role, a name, states, bounds, parent and
// children, and a default action. Names and texts are UTF-8. A bridge serves this model to a
// desktop's accessibility bus and follows the events it reports; without one, nothing listens
// and the window system behaves as it always did.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

enum class AccRole {
  kUnknown,
  kFrame,  // a top-level window
  kDialog, // an owned or modal-framed top-level window
  kAlert,  // the message box
  kPanel,  // a window of no known kind, a group box
  kPushButton,
  kCheckBox,
  kRadioButton,
  kLabel,
  kText,         // an EDIT, the text viewer
  kPasswordText, // an EDIT with ES_PASSWORD
  kList,
  kListItem,
  kScrollBar,
  kSeparator, // a STATIC line or rectangle with no text
  kImage,
};

// States, as bits.
enum AccState : std::uint32_t {
  kAccEnabled = 1u << 0,
  kAccSensitive = 1u << 1,
  kAccFocusable = 1u << 2,
  kAccFocused = 1u << 3,
  kAccCheckable = 1u << 4,
  kAccChecked = 1u << 5,
  kAccIndeterminate = 1u << 6,
  kAccSelectable = 1u << 7,
  kAccSelected = 1u << 8,
  kAccShowing = 1u << 9,
  kAccVisible = 1u << 10,
  kAccActive = 1u << 11,
  kAccEditable = 1u << 12,
  kAccSingleLine = 1u << 13,
  kAccMultiLine = 1u << 14,
  kAccModal = 1u << 15,
  kAccDefault = 1u << 16,
  kAccHorizontal = 1u << 17,
  kAccVertical = 1u << 18,
};

// One node: a window (part 0) or a part of it that is no window. Parts 1.. are the window's
// own pieces in order (a hook's windowless children, then a list box's items); kVerticalBar
// and kHorizontalBar are the scroll bars of its frame.
struct AccNode {
  HWND hwnd = nullptr;
  int part = 0;
  static constexpr int kVerticalBar = -1;
  static constexpr int kHorizontalBar = -2;
  bool operator==(const AccNode& o) const { return hwnd == o.hwnd && part == o.part; }
  bool operator!=(const AccNode& o) const { return !(*this == o); }
  bool IsWindow() const { return part == 0; }
};

// A link inside a node's text: characters [start, end) of the text, and where it leads.
struct AccLink {
  int start = 0;
  int end = 0;
  std::string uri; // UTF-8
};

// What a hook says about a window drawn by the component library or the program. Texts are in
// the program's code page (Windows-1251); what is left empty the window system works out itself.
struct AccWindowlessChild {
  AccRole role = AccRole::kLabel;
  std::string name;
  std::string text;
  RECT rect{}; // in the window's client coordinates
};
struct AccessibleInfo {
  std::optional<AccRole> role;
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::optional<std::string> text;
  HWND labelled_by = nullptr;               // its name is that window's
  HWND described_by = nullptr;              // its description is that window's text
  std::vector<AccWindowlessChild> children; // before the window's child windows
  std::vector<AccLink> links;               // in `text`, counted in characters
};
using AccessibleHook = std::function<AccessibleInfo(HWND)>;

// Installs (or, with an empty hook, removes) the hook of one window; it goes with the window.
void SetAccessibleHook(HWND hwnd, AccessibleHook hook);

// The model (accessibility_*.cpp). A node that is gone answers kUnknown, empty texts and no
// states; every call is safe on it.
bool AccAlive(const AccNode& n);
std::vector<HWND> AccTopLevels(); // our top-level windows, oldest first
AccRole AccRoleOf(const AccNode& n);
std::string AccNameOf(const AccNode& n);
std::string AccDescriptionOf(const AccNode& n);
bool AccHasText(const AccNode& n);
std::string AccTextOf(const AccNode& n);
std::vector<AccLink> AccLinksOf(const AccNode& n);
std::uint32_t AccStatesOf(const AccNode& n);
RECT AccBoundsOf(const AccNode& n);                   // screen pixels, as the display shows them
std::optional<AccNode> AccParentOf(const AccNode& n); // nothing for a top-level window
std::vector<AccNode> AccChildrenOf(const AccNode& n);
int AccIndexInParent(const AccNode& n);
std::optional<HWND> AccLabelledBy(const AccNode& n);     // a label that names it, when one does
std::vector<std::string> AccActionsOf(const AccNode& n); // "click" for what a mouse clicks
// Presses and releases the left button in the middle of the node, as a mouse would. The
// messages are posted: the program reacts when its loop takes them.
bool AccDoAction(const AccNode& n, int index);
// A list box's choice, as the arrow keys make it: the parent is told, no key goes up.
bool AccSelectChild(const AccNode& list, int index);
std::optional<int> AccSelectedChild(const AccNode& list);
// An EDIT's text and caret, and the focus given to a node.
int AccCaretOf(const AccNode& n);
bool AccSetText(const AccNode& n, const std::string& utf8);
bool AccFocus(const AccNode& n);

// What changes, for a bridge to tell its clients.
enum class AccEventKind {
  kFocus,        // node got the keyboard focus
  kActivate,     // a top-level window became the foreground one
  kDeactivate,   // it no longer is
  kChecked,      // detail: 1 checked, 0 not
  kSelected,     // a list's choice moved to item `detail` (or -1)
  kChildAdded,   // node has a new child at index `detail` (node.hwnd null: a new top level)
  kChildRemoved, // child `child` left node
  kNameChanged,  // a window's text changed
  kTextChanged,  // a hook's text changed
  kCaretMoved,   // detail: the caret's character offset
  kShown,        // a window became visible
  kHidden,       // it was hidden
};
struct AccEvent {
  AccEvent(AccEventKind k, AccNode n, int d = 0, AccNode c = {})
      : kind(k), node(n), detail(d), child(c) {}
  AccEventKind kind;
  AccNode node;
  int detail;
  AccNode child; // kChildAdded, kChildRemoved
};
using AccListener = std::function<void(const AccEvent&)>;
// One listener, the bridge; an empty one stops the events.
void SetAccessibleListener(AccListener listener);
bool AccListening();
// Tells the listener, if any. The window system calls it; so does a hook's owner when what the
// hook answers has changed.
void NotifyAccessible(const AccEvent& e);

} // namespace win32
