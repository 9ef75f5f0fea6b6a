// The protocol's numbers and names for roles, states and interfaces.
#include "win32/atspi/atspi_state.h"

namespace win32::atspi {

namespace {

// Pairs a model role with the protocol's role number and with the name RoleName reports for it.
struct RoleWord {
  AccRole role;
  std::uint32_t number;
  const char* name;
};

constexpr RoleWord kRoles[] = {
    {AccRole::kUnknown, 67, "unknown"},
    {AccRole::kFrame, 23, "frame"},
    {AccRole::kDialog, 16, "dialog"},
    {AccRole::kAlert, 2, "alert"},
    {AccRole::kPanel, 39, "panel"},
    {AccRole::kPushButton, 43, "push button"},
    {AccRole::kCheckBox, 7, "check box"},
    {AccRole::kRadioButton, 44, "radio button"},
    {AccRole::kLabel, 29, "label"},
    {AccRole::kText, 61, "text"},
    {AccRole::kPasswordText, 40, "password text"},
    {AccRole::kList, 31, "list"},
    {AccRole::kListItem, 32, "list item"},
    {AccRole::kScrollBar, 48, "scroll bar"},
    {AccRole::kSeparator, 50, "separator"},
    {AccRole::kImage, 27, "image"},
};

// Our state bits and the protocol's state numbers.
constexpr std::pair<std::uint32_t, int> kStates[] = {
    {kAccActive, 1},         {kAccChecked, 4},     {kAccEditable, 7},    {kAccEnabled, 8},
    {kAccFocusable, 11},     {kAccFocused, 12},    {kAccHorizontal, 14}, {kAccModal, 16},
    {kAccMultiLine, 17},     {kAccSelectable, 22}, {kAccSelected, 23},   {kAccSensitive, 24},
    {kAccShowing, 25},       {kAccSingleLine, 26}, {kAccVertical, 29},   {kAccVisible, 30},
    {kAccIndeterminate, 32}, {kAccDefault, 39},    {kAccCheckable, 41},
};

} // namespace

std::uint32_t RoleNumber(AccRole role) {
  for (const auto& r : kRoles)
    if (r.role == role) return r.number;
  // Any role missing from kRoles gets 67, the same number as the kUnknown entry; RoleName likewise
  // falls back to "unknown".
  return 67;
}

const char* RoleName(AccRole role) {
  for (const auto& r : kRoles)
    if (r.role == role) return r.name;
  return "unknown";
}

void StateWords(std::uint32_t states, std::uint32_t words[2]) {
  // The protocol's state set is 64 bits held in two words. number / 32 picks the word and number %
  // 32 the bit, so kAccVisible (30) sets bit 30 of words[0] and kAccCheckable (41) sets bit 9 of
  // words[1]. Every number in kStates must stay below 64.
  words[0] = words[1] = 0;
  for (const auto& [bit, number] : kStates)
    if (states & bit) words[number / 32] |= 1u << (number % 32);
}

std::vector<const char*> InterfacesOf(const Object& object) {
  // Every object offers Accessible.
  std::vector<const char*> out{"org.a11y.atspi.Accessible"};
  // The application root, an empty Object, adds only Application.
  if (!object) {
    out.push_back("org.a11y.atspi.Application");
    return out;
  }
  const AccNode& n = *object;
  // A node always offers Component; the other interfaces follow from its actions, its role,
  // whether it has text, its editable state and its links.
  out.push_back("org.a11y.atspi.Component");
  if (!AccActionsOf(n).empty()) out.push_back("org.a11y.atspi.Action");
  if (AccRoleOf(n) == AccRole::kList) out.push_back("org.a11y.atspi.Selection");
  if (AccHasText(n)) out.push_back("org.a11y.atspi.Text");
  if (AccStatesOf(n) & kAccEditable) out.push_back("org.a11y.atspi.EditableText");
  if (!AccLinksOf(n).empty()) out.push_back("org.a11y.atspi.Hypertext");
  return out;
}

} // namespace win32::atspi
