// Names, descriptions and texts: the window text without its mnemonic marker, the label
// directly before a control that has no text of its own, a hook's words, in UTF-8.
#include "win32/core/cp1251.h"
#include "win32/user/accessibility_parts.h"
#include "win32/user/edit_state.h"
#include "win32/user/listbox_state.h"

namespace win32 {

namespace {

// MessageText finds the message box's text child by this control id.
constexpr int kMessageTextId = 0xFFFF; // the message box's text

// The mnemonic marker: "&&" is one "&", "&x" is "x".
std::string WithoutMarker(const std::string& text) {
  // "&&Save" becomes "&Save", "&Open" becomes "Open", and a lone '&' at the end is dropped.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size())
      ++i;
    else if (text[i] == '&')
      continue;
    out += text[i];
  }
  return out;
}

bool StripsMarker(const Window* w) {
  // Every window strips the marker except a STATIC with SS_NOPREFIX, which shows '&' as written.
  return !(KindOfWindow(w) == ControlKind::kStatic && (w->style & SS_NOPREFIX));
}

// What a label says: its hook's text or name, else its own text.
std::string LabelWords(const Window* w) {
  // A hook's words are taken as given, with no marker stripped; its text is preferred over its
  // name.
  auto info = HookInfoOf(w->handle);
  if (info && info->text) return ReadableText(*info->text, false);
  if (info && info->name) return ReadableText(*info->name, false);
  return ReadableText(w->text, StripsMarker(w));
}

std::optional<HWND> LabelBefore(const Window* w) {
  if (!w->parent) return std::nullopt;
  // Tracks the nearest earlier sibling in the parent's child order that is alive and not foreign,
  // so dead or foreign windows in between do not hide a label.
  const Window* before = nullptr;
  for (const Window* c : w->parent->children) {
    if (c == w) break;
    if (c->alive && !c->foreign) before = c;
  }
  // The sibling found is answered only when its role is a label; any other control before the
  // window gives nothing.
  if (!before || WindowRole(before, HookInfoOf(before->handle)) != AccRole::kLabel)
    return std::nullopt;
  return before->handle;
}

const Window* MessageText(const Window* box) {
  for (const Window* c : box->children)
    if (c->id == kMessageTextId) return c;
  return nullptr;
}

std::string WindowName(const Window* w) {
  // Order: the hook's name, the window's own text (never for an EDIT), a message box's message
  // text, then the words of the label before it; empty when none applies.
  auto info = HookInfoOf(w->handle);
  if (info && info->name) return ReadableText(*info->name, false);
  AccRole role = WindowRole(w, info);
  if (role == AccRole::kPasswordText || role == AccRole::kText) {
    // an EDIT's own text is its content, never its name
  } else if (std::string own = ReadableText(w->text, StripsMarker(w)); !own.empty()) {
    return own;
  }
  if (role == AccRole::kAlert) {
    if (const Window* text = MessageText(w)) return ReadableText(text->text, false);
  }
  if (auto label = AccLabelledBy({w->handle, 0})) return LabelWords(OwnWindow(*label));
  return {};
}

std::string ListItemText(HWND list, int index) {
  listbox::State* s = listbox::Find(list);
  if (!s || !s->Valid(index)) return {};
  // Returns the stored Windows-1251 text; callers convert it.
  return s->items[index].text;
}

std::string EditText(const Window* w) {
  edit::State* s = edit::Find(w->handle);
  if (!s) return {};
  if (!(w->style & ES_PASSWORD)) return ReadableText(s->text, false);
  // Windows-1251 has one byte per character, so the stars match the password's length.
  return std::string(s->text.size(), '*');
}

} // namespace

std::string ReadableText(const std::string& cp1251, bool strip_marker) {
  // Strips before converting, since the marker is looked for in the Windows-1251 bytes.
  return Cp1251ToUtf8(strip_marker ? WithoutMarker(cp1251) : cp1251);
}

std::optional<HWND> AccLabelledBy(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w || n.part != 0) return std::nullopt;
  auto info = HookInfoOf(n.hwnd);
  // A hook's labelled_by wins, when it names a window of ours.
  if (info && info->labelled_by && OwnWindow(info->labelled_by)) return info->labelled_by;
  if (!IsControlRole(WindowRole(w, info))) return std::nullopt;
  // A control whose own text reads non-empty names itself, except an EDIT, whose text is its
  // content.
  if (!ReadableText(w->text, StripsMarker(w)).empty() && KindOfWindow(w) != ControlKind::kEdit)
    return std::nullopt;
  return LabelBefore(w);
}

std::string AccNameOf(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  // Dead nodes and the scroll-bar parts, whose numbers are negative, have no name.
  if (!w || !AccAlive(n) || n.part < 0) return {};
  if (n.part == 0) return WindowName(w);
  auto info = HookInfoOf(n.hwnd);
  int windowless = WindowlessCount(info);
  // Parts 1..windowless are the hook's windowless children, named by name, else text; past them
  // come list items, so with 2 windowless children part 3 is item 0.
  if (n.part <= windowless) {
    const auto& c = info->children[n.part - 1];
    return ReadableText(c.name.empty() ? c.text : c.name, false);
  }
  return ReadableText(ListItemText(n.hwnd, n.part - windowless - 1), false);
}

std::string AccDescriptionOf(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w || n.part != 0) return {};
  auto info = HookInfoOf(n.hwnd);
  if (info && info->description) return ReadableText(*info->description, false);
  if (info && info->described_by) {
    if (Window* d = OwnWindow(info->described_by)) return LabelWords(d);
  }
  // A message box's text serves as its description as well as a fallback for its name.
  if (WindowRole(w, info) == AccRole::kAlert) {
    if (const Window* text = MessageText(w)) return ReadableText(text->text, false);
  }
  return {};
}

bool AccHasText(const AccNode& n) {
  switch (AccRoleOf(n)) {
  case AccRole::kLabel:
  case AccRole::kText:
  case AccRole::kPasswordText:
  case AccRole::kListItem:
    return true;
  default: {
    // Any other role has text only on a window node whose hook supplies one.
    auto info = n.part == 0 ? HookInfoOf(n.hwnd) : std::nullopt;
    return info && info->text;
  }
  }
}

std::string AccTextOf(const AccNode& n) {
  Window* w = OwnWindow(n.hwnd);
  if (!w || !AccAlive(n) || n.part < 0) return {};
  auto info = HookInfoOf(n.hwnd);
  if (n.part != 0) {
    int windowless = WindowlessCount(info);
    if (n.part <= windowless) return ReadableText(info->children[n.part - 1].text, false);
    return ReadableText(ListItemText(n.hwnd, n.part - windowless - 1), false);
  }
  // For a window the order is the hook's text, an EDIT's content, then a label's words.
  if (info && info->text) return ReadableText(*info->text, false);
  if (KindOfWindow(w) == ControlKind::kEdit) return EditText(w);
  if (WindowRole(w, info) == AccRole::kLabel) return LabelWords(w);
  return {};
}

std::vector<AccLink> AccLinksOf(const AccNode& n) {
  // Links belong to window nodes only, and come only from a hook.
  if (n.part != 0) return {};
  auto info = HookInfoOf(n.hwnd);
  return info ? info->links : std::vector<AccLink>{};
}

} // namespace win32
