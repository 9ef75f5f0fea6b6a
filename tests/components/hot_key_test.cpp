/*
 * Tests TzetHotKey against the headless desktop, which records which key combinations this process
 * holds and can deliver a press made in another program. The fixture creates the component under
 * an owner and counts OnHotKey calls, and each handler call checks that the sender is the
 * component itself. Grabbed asks the desktop whether a combination is registered. Press makes the
 * keystroke and then pumps messages, because the event arrives only as a queued message. The tests
 * cover registration following Key and Enabled, a key already held elsewhere, design mode,
 * teardown, and a key set while form data is being read.
 */
#include "components/zetHotKey.h"

#include "components_fixture.h"
#include "vcl/form_reader.h"

namespace {

class HotKeyTest : public ComponentsTest {
protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    owner = new TComponent(nullptr);
    hotKey = new TzetHotKey(owner);
    // Checking the sender in every call proves the event comes from this component and no other.
    hotKey->OnHotKey = [this](TObject* Sender) {
      EXPECT_EQ(Sender, hotKey);
      ++presses;
    };
  }
  void TearDown() override {
    // Deleting the owner also disposes of hotKey, which it holds as a component; a test that freed
    // hotKey itself has removed it from the owner first.
    delete owner;
    ComponentsTest::TearDown();
  }
  static bool Grabbed(UINT modifiers, UINT vk) {
    return headless::Instance().KeyGrabbedByUs(modifiers, vk);
  }
  void Press(UINT modifiers, UINT vk) {
    headless::PressHotKeyElsewhere(modifiers, vk);
    // The hot-key message is only queued by the press, so the handler runs during the pump and not
    // before.
    headless::PumpMessages();
  }

  TComponent* owner = nullptr;
  TzetHotKey* hotKey = nullptr;
  int presses = 0;
};

TEST_F(HotKeyTest, StartsEnabledWithNoKeyAndNothingRegistered) {
  EXPECT_TRUE(hotKey->Enabled());
  EXPECT_EQ(hotKey->Key(), 0);
  EXPECT_FALSE(hotKey->Registered());
  ASSERT_NE(hotKey->MessageWindow(), nullptr);
  // The message window is not made before the first registration needs it.
  EXPECT_FALSE(hotKey->MessageWindow()->HandleAllocated());
}

// The low byte is the virtual key, 0x2000 gives Shift, 0x4000 Control and 0x8000 Alt; for example
// 0x4000 | 0x2000 | 'A' becomes MOD_CONTROL | MOD_SHIFT with key 'A'.
TEST_F(HotKeyTest, KeyIsSplitIntoVirtualKeyAndModifiers) {
  struct Case {
    TShortCut key;
    UINT modifiers;
    UINT vk;
  } cases[] = {
      {121, 0, VK_F10},
      {0x4000 | 0x2000 | 'A', MOD_CONTROL | MOD_SHIFT, 'A'},
      {0x8000 | VK_F1, MOD_ALT, VK_F1},
      {0xE000 | 'Z', MOD_ALT | MOD_CONTROL | MOD_SHIFT, 'Z'},
      {0x1F00 | 'Q', 0, 'Q'}, // the bits between the key and Shift take no part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    hotKey->SetKey(c.key);
    EXPECT_TRUE(hotKey->Registered());
    EXPECT_TRUE(Grabbed(c.modifiers, c.vk));
    // Key 0 is registered in turn, which releases the previous combination.
    hotKey->SetKey(0);
    EXPECT_FALSE(Grabbed(c.modifiers, c.vk));
  }
}

TEST_F(HotKeyTest, EachPressRaisesTheEventOnce) {
  hotKey->SetKey(121);
  Press(0, VK_F10);
  EXPECT_EQ(presses, 1);
  Press(0, VK_F10);
  EXPECT_EQ(presses, 2);
  // Shift+F10 is a different combination from the registered plain F10, so it reaches no handler.
  Press(MOD_SHIFT, VK_F10); // not our combination
  EXPECT_EQ(presses, 2);
}

TEST_F(HotKeyTest, SettingTheSameKeyOrEnablingAgainKeepsTheRegistration) {
  hotKey->SetKey(121);
  // Were the key let go, the other program would take it and we could not get it back.
  headless::HoldKeyElsewhere(0, VK_F10);
  // Setting the same key again and enabling an enabled component must keep the current
  // registration rather than release it and ask again.
  hotKey->SetKey(121);
  hotKey->SetEnabled(true);
  EXPECT_TRUE(hotKey->Registered());
  EXPECT_TRUE(Grabbed(0, VK_F10));
  Press(0, VK_F10);
  EXPECT_EQ(presses, 1);
}

TEST_F(HotKeyTest, ANewKeyReplacesTheOldOne) {
  hotKey->SetKey(VK_F10);
  hotKey->SetKey(VK_F11);
  EXPECT_TRUE(hotKey->Registered());
  EXPECT_FALSE(Grabbed(0, VK_F10));
  EXPECT_TRUE(Grabbed(0, VK_F11));
  Press(0, VK_F10);
  Press(0, VK_F11);
  // Only the F11 press counts, because F10 was released when the key changed.
  EXPECT_EQ(presses, 1);
}

// While disabled, Key still takes new values, and enabling registers whatever key is current.
TEST_F(HotKeyTest, DisabledKeepsTheKeyWithoutRegisteringIt) {
  hotKey->SetKey(VK_F10);
  hotKey->SetEnabled(false);
  EXPECT_FALSE(hotKey->Registered());
  EXPECT_FALSE(Grabbed(0, VK_F10));
  hotKey->SetKey(VK_F11);
  EXPECT_EQ(hotKey->Key(), VK_F11);
  EXPECT_FALSE(Grabbed(0, VK_F11));
  hotKey->SetEnabled(true);
  EXPECT_TRUE(Grabbed(0, VK_F11));
  Press(0, VK_F11);
  EXPECT_EQ(presses, 1);
}

TEST_F(HotKeyTest, AKeyHeldByAnotherProgramIsQuietlyNotOurs) {
  headless::HoldKeyElsewhere(0, VK_F10);
  hotKey->SetKey(VK_F10);
  EXPECT_FALSE(hotKey->Registered());
  EXPECT_TRUE(hotKey->Enabled());
  // Failing to register shows no message box, and Enabled stays true.
  EXPECT_TRUE(headless::MessageBoxes().empty());
  Press(0, VK_F10);
  EXPECT_EQ(presses, 0);
  // The next key is tried afresh.
  hotKey->SetKey(VK_F11);
  EXPECT_TRUE(hotKey->Registered());
}

// After a real key, setting 0 does not merely unregister: it registers virtual key 0 with no
// modifiers.
TEST_F(HotKeyTest, KeyZeroIsAskedForLikeAnyOther) {
  hotKey->SetKey(VK_F10);
  hotKey->SetKey(0);
  EXPECT_TRUE(hotKey->Registered());
  EXPECT_TRUE(Grabbed(0, 0));
}

TEST_F(HotKeyTest, DestroyingReleasesTheKeyAndTheWindow) {
  hotKey->SetKey(VK_F10);
  // The handle is taken before deleting, so IsWindow can check afterwards that the window itself
  // was destroyed.
  HWND window = hotKey->MessageWindow()->Handle();
  delete hotKey;
  EXPECT_FALSE(Grabbed(0, VK_F10));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(owner->ComponentCount(), 0);
  // Another component can have the key now.
  TzetHotKey second(nullptr);
  second.SetKey(VK_F10);
  EXPECT_TRUE(second.Registered());
}

// With no handler, the hot-key message falls through to the window's default processing;
// WM_SETTEXT is handled normally, and the window stays hidden throughout.
TEST_F(HotKeyTest, OtherMessagesAndUnhandledHotKeysReachTheWindow) {
  hotKey->OnHotKey = nullptr;
  hotKey->SetKey(VK_F10);
  Press(0, VK_F10);
  HWND window = hotKey->MessageWindow()->Handle();
  SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("seen"));
  char text[16] = {};
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ(text, "seen");
  EXPECT_FALSE(IsWindowVisible(window));
}

// The handler deletes the component while its own message is being dispatched, so the test passes
// only if nothing of the component is used after the handler returns.
TEST_F(HotKeyTest, AHandlerMayFreeTheComponent) {
  hotKey->SetKey(VK_F10);
  hotKey->OnHotKey = [this](TObject*) {
    ++presses;
    FreeAndNil(hotKey);
  };
  Press(0, VK_F10);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(hotKey, nullptr);
  EXPECT_FALSE(Grabbed(0, VK_F10));
}

// Under a designing owner no message window is made, and neither Key, Enabled nor Loaded registers
// anything.
TEST_F(HotKeyTest, DesignModeOnlyStoresValues) {
  TComponent designer(nullptr);
  designer.SetDesigning(true);
  auto* designed = new TzetHotKey(&designer);
  EXPECT_EQ(designed->MessageWindow(), nullptr);
  designed->SetKey(VK_F10);
  designed->SetEnabled(false);
  designed->SetEnabled(true);
  designed->Loaded();
  EXPECT_EQ(designed->Key(), VK_F10);
  EXPECT_FALSE(designed->Registered());
  EXPECT_FALSE(Grabbed(0, VK_F10));
}

// A form that carries a hot key and, after it, a probe that looks at the key while the form
// is still being read.
class THotKeyForm : public TComponent {
public:
  using inherited = TComponent;
  // Binds the name zetHotKey1 in form data to the field and the handler name to the method, so the
  // reader can fill them in.
  static void DefineProperties(vcl::TPublished<THotKeyForm>& p) {
    p.Field("zetHotKey1", &THotKeyForm::zetHotKey1);
    p.Handler("zetHotKey1HotKey", &THotKeyForm::zetHotKey1HotKey);
  }
  explicit THotKeyForm(TComponent* AOwner) : TComponent(AOwner) {}
  void zetHotKey1HotKey(TObject*) { ++presses; }
  TzetHotKey* zetHotKey1 = nullptr;
  int presses = 0;
};

class TKeyProbe : public TComponent {
public:
  using inherited = TComponent;
  static void DefineProperties(vcl::TPublished<TKeyProbe>& p) {
    p.Property("Look", &TKeyProbe::Look);
  }
  explicit TKeyProbe(TComponent* AOwner) : TComponent(AOwner) {}
  // Runs when the reader sets Look, so it records whether F10 was already grabbed at that moment
  // of loading.
  void Look(bool) { grabbedWhileLoading = headless::Instance().KeyGrabbedByUs(0, VK_F10); }
  // Static so the result is still readable after the form has been read.
  static inline bool grabbedWhileLoading = false;
};

// The probe comes after the hot key in the form data, so by the time Look is set Key = 121, which
// is F10, has been applied but loading has not finished.
TEST_F(HotKeyTest, TheKeyIsRegisteredTheMomentTheFormDataGivesIt) {
  vcl::RegisterClass<THotKeyForm>();
  vcl::RegisterClass<TKeyProbe>();
  THotKeyForm form(nullptr);
  vcl::ReadComponentFromText(&form,
                             "object HotKeyForm: THotKeyForm\n"
                             "  object zetHotKey1: TzetHotKey\n"
                             "    Key = 121\n"
                             "    OnHotKey = zetHotKey1HotKey\n"
                             "  end\n"
                             "  object Probe: TKeyProbe\n"
                             "    Look = True\n"
                             "  end\n"
                             "end\n",
                             "test");
  EXPECT_TRUE(TKeyProbe::grabbedWhileLoading);
  // Loaded found the key registered already and left it so.
  ASSERT_NE(form.zetHotKey1, nullptr);
  EXPECT_TRUE(form.zetHotKey1->Registered());
  Press(0, VK_F10);
  EXPECT_EQ(form.presses, 1);
}

} // namespace
