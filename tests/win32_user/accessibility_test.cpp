// The accessibility model: roles, names, states and actions of the standard controls, names
// from the label before, the tree as windows come and go, bounds at every scale, the events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_helpers.h"
#include "win32/user/accessibility.h"
#include "win32/user/message_box_hook.h"

using test::CommandsTo;
using test::MakeControl;
using test::Recorder;
using win32::AccNode;
using win32::AccRole;

namespace {

// Each test starts on a fresh desktop with one visible popup, dlg, as parent for the controls, and
// records every accessibility event into events; the listener goes in after the pump, so events
// from creating dlg itself are not recorded.
class Accessibility : public ::testing::Test {
protected:
  void SetUp() override {
    test::FreshDesktop();
    dlg = test::MakeTop(WS_POPUP | WS_VISIBLE, {100, 100, 500, 400}, "Dialog");
    headless::PumpMessages();
    win32::SetAccessibleListener([this](const win32::AccEvent& e) { events.push_back(e); });
  }
  // Removing the listener stops later code from writing into a fixture that no longer exists.
  void TearDown() override { win32::SetAccessibleListener({}); }

  // Event kinds in arrival order, for comparing whole sequences.
  std::vector<win32::AccEventKind> Kinds() const {
    std::vector<win32::AccEventKind> out;
    for (const auto& e : events)
      out.push_back(e.kind);
    return out;
  }
  // Only the events of one kind, still in arrival order.
  std::vector<win32::AccEvent> EventsOf(win32::AccEventKind kind) const {
    std::vector<win32::AccEvent> out;
    for (const auto& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  HWND dlg;
  std::vector<win32::AccEvent> events;
};

// One row of the control table: the class, caption and style to create, whether to disable it or
// set its check first, then the expected role and name, the state bits that must all be set, the
// bits that must all be clear, and whether it offers one action or none.
struct ControlCase {
  const char* cls;
  const char* text;
  DWORD style;
  bool disable;
  bool check;
  AccRole role;
  const char* name;
  std::uint32_t has;
  std::uint32_t lacks;
  bool clickable;
};

TEST_F(Accessibility, EachControlKindStyleAndStateHasItsRoleNameStatesAndAction) {
  using namespace win32;
  // The states every enabled, visible control is expected to carry.
  const std::uint32_t kOn = kAccEnabled | kAccSensitive | kAccShowing | kAccVisible;
  const ControlCase cases[] = {
      {"Button", "&Start", BS_PUSHBUTTON, false, false, AccRole::kPushButton, "Start",
       kOn | kAccFocusable, kAccCheckable | kAccDefault, true},
      {"Button", "&OK", BS_DEFPUSHBUTTON, false, false, AccRole::kPushButton, "OK",
       kOn | kAccFocusable | kAccDefault, kAccCheckable, true},
      {"Button", "\xC4\xE0\xEB\xE5\xE5 >>", BS_PUSHBUTTON, true, false, AccRole::kPushButton,
       "Далее >>", kAccShowing | kAccFocusable, kAccEnabled | kAccSensitive, true},
      {"Button", "Fish && chips", BS_AUTOCHECKBOX, false, false, AccRole::kCheckBox, "Fish & chips",
       kOn | kAccCheckable, kAccChecked, true},
      {"Button", "Ticked", BS_AUTOCHECKBOX, false, true, AccRole::kCheckBox, "Ticked",
       kOn | kAccCheckable | kAccChecked, 0, true},
      {"Button", "Three", BS_AUTO3STATE, false, false, AccRole::kCheckBox, "Three",
       kOn | kAccCheckable, kAccChecked, true},
      {"Button", "\xC4\xE0", BS_AUTORADIOBUTTON, false, true, AccRole::kRadioButton, "Да",
       kOn | kAccCheckable | kAccChecked, 0, true},
      {"Button", "No", BS_RADIOBUTTON, true, false, AccRole::kRadioButton, "No",
       kAccCheckable | kAccShowing, kAccChecked | kAccEnabled, true},
      {"Button", "Group", BS_GROUPBOX, false, false, AccRole::kPanel, "Group", kOn, kAccFocusable,
       false},
      {"Static", "&Name:", SS_LEFT, false, false, AccRole::kLabel, "Name:", kOn, kAccFocusable,
       false},
      {"Static", "A&B", SS_LEFT | SS_NOPREFIX, false, false, AccRole::kLabel, "A&B", kOn, 0, false},
      {"Static", "", SS_ETCHEDHORZ, false, false, AccRole::kSeparator, "", kOn, 0, false},
      {"ListBox", "", LBS_NOTIFY | WS_VSCROLL, false, false, AccRole::kList, "",
       kOn | kAccFocusable, 0, false},
      {"Edit", "typed", ES_AUTOHSCROLL, false, false, AccRole::kText, "",
       kOn | kAccFocusable | kAccEditable | kAccSingleLine, 0, false},
      {"Edit", "", ES_READONLY, false, false, AccRole::kText, "", kOn | kAccSingleLine,
       kAccEditable, false},
      {"Edit", "secret", ES_PASSWORD, false, false, AccRole::kPasswordText, "", kOn | kAccEditable,
       0, false},
  };
  // Each control gets a new id and is destroyed after its checks, so every case is alone in the
  // dialog.
  int id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + c.text);
    HWND h = MakeControl(dlg, c.cls, c.text, c.style, {10, 10, 200, 40}, id++);
    if (c.check) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
    if (c.disable) EnableWindow(h, FALSE);
    // A window's own node pairs its handle with 0.
    AccNode n{h, 0};
    EXPECT_EQ(win32::AccRoleOf(n), c.role);
    EXPECT_EQ(win32::AccNameOf(n), c.name);
    std::uint32_t states = win32::AccStatesOf(n);
    // All bits of has must be present; extra bits are allowed.
    EXPECT_EQ(states & c.has, c.has);
    EXPECT_EQ(states & c.lacks, 0u);
    // Clickable controls expose exactly one action, the rest none.
    EXPECT_EQ(win32::AccActionsOf(n).size(), c.clickable ? 1u : 0u);
    DestroyWindow(h);
  }
}

TEST_F(Accessibility, TopLevelsAreFramesDialogsAndTheMessageBoxAnAlertWithItsText) {
  // An unowned top-level window is a frame, named by its caption and marked active.
  EXPECT_EQ(win32::AccRoleOf({dlg, 0}), AccRole::kFrame);
  EXPECT_EQ(win32::AccNameOf({dlg, 0}), "Dialog");
  EXPECT_TRUE(win32::AccStatesOf({dlg, 0}) & win32::kAccActive);
  // Reusing dlg's class makes the owner the only difference, and an owned popup is reported as a
  // dialog.
  char cls[64];
  GetClassNameA(dlg, cls, sizeof cls);
  HWND owned = CreateWindowExA(0, cls, "Options", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, dlg, nullptr,
                               nullptr, nullptr);
  EXPECT_EQ(win32::AccRoleOf({owned, 0}), AccRole::kDialog);
  // Top-level windows have no parent node.
  EXPECT_FALSE(win32::AccParentOf({dlg, 0}).has_value());
  // The owner is listed before the window it owns.
  EXPECT_EQ(win32::AccTopLevels(), (std::vector<HWND>{dlg, owned}));
  DestroyWindow(owned);

  // With the hook set to an empty function, MessageBoxA shows its box and runs its own loop; the
  // WM_APP posted beforehand is handled inside that loop, so the handler below inspects the live
  // box and then closes it.
  win32::SetMessageBoxHook({});
  PostMessageA(dlg, WM_APP, 0, 0);
  AccRole role = AccRole::kUnknown;
  std::string name, description, label;
  // Returns false for every other message so it is processed as usual; returning true marks WM_APP
  // as handled.
  Recorder::Get().handler = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (h != dlg || msg != WM_APP) return false;
    // The box is found by the dialog class "#32770" and its caption.
    HWND box = FindWindowA("#32770", "Error");
    role = win32::AccRoleOf({box, 0});
    name = win32::AccNameOf({box, 0});
    description = win32::AccDescriptionOf({box, 0});
    // The message text is read from whichever child has the label role.
    for (const AccNode& c : win32::AccChildrenOf({box, 0}))
      if (win32::AccRoleOf(c) == AccRole::kLabel) label = win32::AccTextOf(c);
    // Enter dismisses the box, letting MessageBoxA return so the checks after it can run.
    PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    return true;
  };
  MessageBoxA(dlg, "\xD4\xE0\xE9\xEB \xEF\xEE\xE2\xF0\xE5\xE6\xE4\xB8\xED", "Error",
              MB_OK | MB_ICONHAND);
  // The box is an alert named by its caption, and its message text serves as both the description
  // and the label's text.
  EXPECT_EQ(role, AccRole::kAlert);
  EXPECT_EQ(name, "Error");
  EXPECT_EQ(description, "Файл повреждён");
  EXPECT_EQ(label, "Файл повреждён");
}

// Controls are made in window order: label, edit, uncaptioned check box, label, captioned check
// box, label, list.
TEST_F(Accessibility, AControlWithNoTextIsNamedByTheLabelDirectlyBeforeIt) {
  MakeControl(dlg, "Static", "&Surname:", SS_LEFT, {10, 10, 100, 30}, 1);
  HWND edit = MakeControl(dlg, "Edit", "Ivanov", 0, {110, 10, 200, 30}, 2);
  HWND button = MakeControl(dlg, "Button", "", BS_AUTOCHECKBOX, {10, 40, 30, 60}, 3);
  MakeControl(dlg, "Static", "\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xFC", SS_LEFT,
              {10, 70, 100, 90}, 4);
  HWND named = MakeControl(dlg, "Button", "Own", BS_AUTOCHECKBOX, {10, 100, 100, 120}, 5);
  MakeControl(dlg, "Static", "Sound", SS_LEFT, {10, 130, 100, 150}, 6);
  HWND list = MakeControl(dlg, "ListBox", "", 0, {10, 160, 100, 250}, 7);

  EXPECT_EQ(win32::AccNameOf({edit, 0}), "Surname:"); // the field's text is not its name
  EXPECT_EQ(win32::AccTextOf({edit, 0}), "Ivanov");
  EXPECT_EQ(win32::AccNameOf({button, 0}), ""); // a field comes before it, not a label
  // No label relation is reported when the name falls back to nothing.
  EXPECT_FALSE(win32::AccLabelledBy({button, 0}).has_value());
  // A caption is the name even when a label comes before the control.
  EXPECT_EQ(win32::AccNameOf({named, 0}), "Own");
  // A list box has no caption, so it takes the label created just before it.
  EXPECT_EQ(win32::AccNameOf({list, 0}), "Sound");

  // an explicit relation wins over the window order, and a hook may name a window itself
  HWND sound_label = GetDlgItem(dlg, 4);
  // The hook's labelled_by and described_by replace the window-order rule: the button is now named
  // by label 4 and described by label 1's text, with the & marker dropped.
  win32::SetAccessibleHook(button, [&](HWND) {
    win32::AccessibleInfo info;
    info.labelled_by = sound_label;
    info.described_by = GetDlgItem(dlg, 1);
    return info;
  });
  EXPECT_EQ(win32::AccNameOf({button, 0}), "Использовать");
  EXPECT_EQ(win32::AccLabelledBy({button, 0}), sound_label);
  EXPECT_EQ(win32::AccDescriptionOf({button, 0}), "Surname:");
}

TEST_F(Accessibility, ChildrenFollowTheWindowsAsTheyComeAndGo) {
  HWND heading = MakeControl(dlg, "Static", "Q1", SS_LEFT, {10, 10, 200, 30}, 1);
  HWND list = MakeControl(dlg, "ListBox", "", LBS_NOTIFY, {10, 40, 200, 140}, 2);
  for (const char* item : {"First test", "Second test"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // Children are listed in creation order.
  EXPECT_EQ(win32::AccChildrenOf({dlg, 0}), (std::vector<AccNode>{{heading, 0}, {list, 0}}));
  // A list box's strings appear as its children, one per item.
  auto items = win32::AccChildrenOf({list, 0});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(win32::AccRoleOf(items[1]), AccRole::kListItem);
  EXPECT_EQ(win32::AccNameOf(items[1]), "Second test");
  // An item's parent is the list box's own node.
  EXPECT_EQ(win32::AccParentOf(items[1]), (AccNode{list, 0}));
  // Item 1 is second among the items; the list is also at index 1, after the heading at 0.
  EXPECT_EQ(win32::AccIndexInParent(items[1]), 1);
  EXPECT_EQ(win32::AccIndexInParent({list, 0}), 1);

  // Cleared so that only the events from the new button are counted.
  events.clear();
  HWND box = MakeControl(dlg, "Button", "Yes", BS_AUTORADIOBUTTON, {10, 150, 200, 170}, 3);
  ASSERT_EQ(EventsOf(win32::AccEventKind::kChildAdded).size(), 1u);
  EXPECT_EQ(EventsOf(win32::AccEventKind::kChildAdded)[0].node, (AccNode{dlg, 0}));
  EXPECT_EQ(EventsOf(win32::AccEventKind::kChildAdded)[0].child, (AccNode{box, 0}));
  // detail is the new child's index: heading 0, list 1, box 2.
  EXPECT_EQ(EventsOf(win32::AccEventKind::kChildAdded)[0].detail, 2);
  // Destroying a window reports its removal and drops it from the children.
  DestroyWindow(heading);
  ASSERT_EQ(EventsOf(win32::AccEventKind::kChildRemoved).size(), 1u);
  EXPECT_EQ(EventsOf(win32::AccEventKind::kChildRemoved)[0].child, (AccNode{heading, 0}));
  EXPECT_EQ(win32::AccChildrenOf({dlg, 0}), (std::vector<AccNode>{{list, 0}, {box, 0}}));
  // A node for a destroyed window is no longer alive, and its role reads as unknown.
  EXPECT_FALSE(win32::AccAlive({heading, 0}));
  EXPECT_EQ(win32::AccRoleOf({heading, 0}), AccRole::kUnknown);

  // windowless children of a hook come first, then the windows
  win32::SetAccessibleHook(dlg, [](HWND) {
    win32::AccessibleInfo info;
    info.children.push_back({AccRole::kLabel, "", "\xC2\xEE\xEF\xF0\xEE\xF1 1", {5, 5, 95, 25}});
    return info;
  });
  auto kids = win32::AccChildrenOf({dlg, 0});
  // One hook child plus the two windows still alive, the list and the box.
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(win32::AccRoleOf(kids[0]), AccRole::kLabel);
  EXPECT_EQ(win32::AccTextOf(kids[0]), "Вопрос 1");
  // The windows follow the hook's child, starting with the list.
  EXPECT_EQ(kids[1], (AccNode{list, 0}));
}

TEST_F(Accessibility, BoundsAreScreenPixelsAtEveryScale) {
  HWND button = MakeControl(dlg, "Button", "OK", BS_PUSHBUTTON, {10, 20, 85, 43}, 1);
  HWND list = MakeControl(dlg, "ListBox", "", 0, {10, 50, 110, 150}, 2);
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
  // Screen positions are taken once, before the loop changes the scale.
  RECT button_screen, item_client;
  GetWindowRect(button, &button_screen);
  SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item_client));
  POINT item_origin{item_client.left, item_client.top};
  ClientToScreen(list, &item_origin);
  // At scale k, bounds are the logical screen rectangle times k; the button is 85 - 10 = 75 wide,
  // so 150 at k = 2.
  for (int k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    headless::Instance().SetScreenScale(k);
    RECT b = win32::AccBoundsOf({button, 0});
    EXPECT_EQ(b.left, button_screen.left * k);
    EXPECT_EQ(b.top, button_screen.top * k);
    EXPECT_EQ(b.right - b.left, 75 * k);
    // The second item's bounds are its client rectangle moved to the screen, then scaled the same
    // way.
    RECT item = win32::AccBoundsOf(win32::AccChildrenOf({list, 0})[1]);
    EXPECT_EQ(item.left, item_origin.x * k);
    EXPECT_EQ(item.top, item_origin.y * k);
    EXPECT_EQ(item.bottom - item.top, (item_client.bottom - item_client.top) * k);
  }
}

TEST_F(Accessibility, TheDefaultActionIsAClickTheProgramSeesAsOne) {
  HWND push = MakeControl(dlg, "Button", "Go", BS_PUSHBUTTON, {10, 10, 85, 33}, 1);
  HWND box = MakeControl(dlg, "Button", "Tick", BS_AUTOCHECKBOX, {10, 40, 100, 60}, 2);
  HWND list = MakeControl(dlg, "ListBox", "", LBS_NOTIFY, {10, 70, 110, 170}, 3);
  for (const char* item : {"a", "b", "c"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // Pending messages from creation are handled and the logs cleared, so only the effects of the
  // actions are checked.
  headless::PumpMessages();
  Recorder::Get().Clear();
  events.clear();

  EXPECT_TRUE(win32::AccDoAction({push, 0}, 0));
  EXPECT_TRUE(win32::AccDoAction({box, 0}, 0));
  // A list item's action selects it; the list box itself offers none.
  EXPECT_TRUE(win32::AccDoAction(win32::AccChildrenOf({list, 0})[2], 0));
  EXPECT_FALSE(win32::AccDoAction({list, 0}, 0));
  headless::PumpMessages();
  // The item's action reaches the dialog as LBN_SETFOCUS and then LBN_SELCHANGE.
  EXPECT_EQ(CommandsTo(dlg),
            (std::vector<std::pair<int, int>>{
                {1, BN_CLICKED}, {2, BN_CLICKED}, {3, LBN_SETFOCUS}, {3, LBN_SELCHANGE}}));
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  auto checked = EventsOf(win32::AccEventKind::kChecked);
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked[0].node, (AccNode{box, 0}));
  // detail 1 means the box became checked.
  EXPECT_EQ(checked[0].detail, 1);
  auto focus = EventsOf(win32::AccEventKind::kFocus);
  ASSERT_EQ(focus.size(), 3u); // each click takes the focus, as a mouse's would
  // The third focus event is the list, after the push button and the check box.
  EXPECT_EQ(focus[2].node, (AccNode{list, 0}));
  // The clicked item is then both selected and focused.
  EXPECT_TRUE(win32::AccStatesOf(win32::AccChildrenOf({list, 0})[2]) & win32::kAccSelected);
  EXPECT_TRUE(win32::AccStatesOf(win32::AccChildrenOf({list, 0})[2]) & win32::kAccFocused);

  // A disabled button refuses its action.
  EnableWindow(push, FALSE);
  EXPECT_FALSE(win32::AccDoAction({push, 0}, 0));
}

TEST_F(Accessibility, SelectingThroughTheModelChoosesAsTheArrowKeysDo) {
  HWND list = MakeControl(dlg, "ListBox", "", LBS_NOTIFY, {10, 10, 110, 110}, 1);
  for (const char* item : {"a", "b", "c"})
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  Recorder::Get().Clear();
  // Index 1 lies within the three items; 3 is past the last one.
  EXPECT_TRUE(win32::AccSelectChild({list, 0}, 1));
  EXPECT_FALSE(win32::AccSelectChild({list, 0}, 3));
  EXPECT_EQ(win32::AccSelectedChild({list, 0}), 1);
  // Only LBN_SELCHANGE reaches the dialog, and no WM_KEYUP shows up in the message log.
  EXPECT_EQ(CommandsTo(dlg), (std::vector<std::pair<int, int>>{{1, LBN_SELCHANGE}}));
  for (const auto& m : Recorder::Get().log)
    EXPECT_NE(m.msg, WM_KEYUP);
  auto selected = EventsOf(win32::AccEventKind::kSelected);
  ASSERT_EQ(selected.size(), 1u);
  // detail carries the selected index.
  EXPECT_EQ(selected[0].detail, 1);
}

TEST_F(Accessibility, FocusActivationNamesAndTheCaretAreReported) {
  HWND a = MakeControl(dlg, "Button", "A", BS_PUSHBUTTON | WS_TABSTOP, {10, 10, 85, 33}, 1);
  HWND edit = MakeControl(dlg, "Edit", "", WS_TABSTOP, {10, 40, 200, 60}, 2);
  // The second top-level ends up active after the pump, so the first SetFocus has to activate dlg.
  HWND other = test::MakeTop(WS_POPUP | WS_VISIBLE, {600, 100, 700, 200}, "Other");
  headless::PumpMessages();
  // Cleared so that only the events of the steps below are compared.
  events.clear();

  SetFocus(a);
  SetFocus(edit);
  // Renaming the button reports a name change; the & marker is dropped from the name.
  SetWindowTextA(a, "&Again");
  // A typed character reports a text change and then the caret moving to 1.
  SendMessageA(edit, WM_CHAR, 'x', 0);
  SetActiveWindow(other);
  using K = win32::AccEventKind;
  // activating the dialog focuses it first, then the button takes the focus, then the field
  EXPECT_EQ(Kinds(), (std::vector<K>{K::kDeactivate, K::kActivate, K::kFocus, K::kFocus, K::kFocus,
                                     K::kNameChanged, K::kTextChanged, K::kCaretMoved,
                                     K::kDeactivate, K::kActivate, K::kFocus}));
  // events[0] is the other window losing activation, [1] and [2] are dlg activated and focused,
  // [3] and [4] are the button and the field, and [5] to [7] are the rename, the typing and the
  // caret.
  EXPECT_EQ(events[1].node, (AccNode{dlg, 0}));
  EXPECT_EQ(events[3].node, (AccNode{a, 0}));
  EXPECT_EQ(events[4].node, (AccNode{edit, 0}));
  // The caret sits after the one character typed.
  EXPECT_EQ(events[7].detail, 1);
  EXPECT_EQ(win32::AccNameOf({a, 0}), "Again");
  EXPECT_EQ(win32::AccTextOf({edit, 0}), "x");
  EXPECT_EQ(win32::AccCaretOf({edit, 0}), 1);
  // Setting text through the model replaces the field's contents.
  EXPECT_TRUE(win32::AccSetText({edit, 0}, "Пётр"));
  EXPECT_EQ(win32::AccTextOf({edit, 0}), "Пётр");
  // The last SetActiveWindow moved activation to other.
  EXPECT_TRUE(win32::AccStatesOf({other, 0}) & win32::kAccActive);
  EXPECT_FALSE(win32::AccStatesOf({dlg, 0}) & win32::kAccActive);
}

} // namespace
