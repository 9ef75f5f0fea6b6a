/*
 * Tests of windowed and graphic controls driven through a headless windowing layer. Windows are
 * made only when a handle is asked for, mouse presses take capture and become clicks or presses
 * with ssDouble, and forms size their client area and centre themselves. Colour and font pass from
 * parent to child until a child sets its own, paints that throw are reported once, and forms read
 * from form data get their fields and pictures. The Controls fixture gives each test a form owned
 * by Application, and TProbe logs mouse events and paints red so pixels show what ran.
 */
#include <gtest/gtest.h>

#include <limits>

#include "vcl/exceptions.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl_fixture.h"

namespace {

// Logs presses, releases and clicks in Log, adding " captured" when the mouse was captured at that
// moment, and counts paints; its red fill lets a test tell from a pixel that Paint ran.
class TProbe : public TCustomControl {
public:
  explicit TProbe(TComponent* AOwner) : TCustomControl(AOwner) {}
  std::vector<std::string> Log;
  int Paints = 0;
  using TWinControl::CreateParams;

protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(TRect(0, 0, Width(), Height()));
  }
  void MouseDown(TMouseButton, TShiftState, int X, int Y) override {
    Log.push_back("down " + std::to_string(X) + "," + std::to_string(Y) +
                  (MouseCapture() ? " captured" : ""));
  }
  void MouseUp(TMouseButton, TShiftState, int X, int Y) override {
    Log.push_back("up " + std::to_string(X) + "," + std::to_string(Y) +
                  (MouseCapture() ? " captured" : ""));
  }
  void Click() override { Log.push_back("click"); }
};

class Controls : public VclTest {
protected:
  // Every test starts with a single-border form owned by Application, at 100,80 and 300 by 200.
  void SetUp() override {
    VclTest::SetUp();
    form = new TForm(Application);
    form->SetBorderStyle(bsSingle);
    form->SetBounds(100, 80, 300, 200);
  }
  TForm* form = nullptr;
};

TEST_F(Controls, WindowsAreMadeOnDemandAndCarryTheProperties) {
  auto* probe = new TProbe(form);
  probe->SetBounds(10, 20, 60, 40);
  probe->SetParent(form);
  EXPECT_FALSE(probe->HandleAllocated());
  probe->Repaint(); // nothing to paint without a window
  EXPECT_EQ(probe->Paints, 0);

  HWND h = probe->Handle(); // asking for it makes the parent's window too
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_EQ(GetParent(h), form->Handle());
  RECT r = PlaceInParent(h);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 60);
  char cls[32] = {};
  GetClassNameA(h, cls, sizeof cls);
  EXPECT_STREQ(cls, "TProbe");

  // Bounds set after the window exists move and resize it straight away.
  probe->SetBounds(15, 25, 50, 30);
  r = PlaceInParent(h);
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.bottom - r.top, 30);

  // Showing and pumping messages runs a paint: the probe's client pixel is its red fill, while the
  // form around it keeps the button-face system colour.
  form->Show();
  Pump();
  EXPECT_GE(probe->Paints, 1);
  EXPECT_EQ(ClientPixel(h, 5, 5), 0xFF0000u);
  EXPECT_EQ(ClientPixel(form->Handle(), 2, 2), SysPixel(COLOR_BTNFACE));
}

// Form data may ask for any client size: the frame added to one near the top of int holds
// there instead of wrapping round to a negative size (which would end as no size at all).
TEST_F(Controls, AClientSizeAtTheTopOfTheRangeHoldsThere) {
  form->SetBorderStyle(bsDialog);
  form->SetClientWidth(std::numeric_limits<int>::max());
  form->SetClientHeight(std::numeric_limits<int>::max());
  EXPECT_EQ(form->Width(), std::numeric_limits<int>::max());
  EXPECT_EQ(form->Height(), std::numeric_limits<int>::max());
}

TEST_F(Controls, FormSizesItsClientAreaAndCentresOnTheScreen) {
  // The client area is asked for directly; the outer size adds the dialog frame and caption, and
  // centring then gives Left = (1024 - Width) / 2, so a form 255 wide would get Left 384.
  form->SetBorderStyle(bsDialog);
  form->SetClientWidth(249);
  form->SetClientHeight(126);
  form->SetPosition(poScreenCenter);
  form->SetCaption("Probe");
  form->Show();
  RECT client{};
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client.right, 249);
  EXPECT_EQ(client.bottom, 126);
  EXPECT_EQ(form->Left(), (1024 - form->Width()) / 2);
  EXPECT_EQ(form->Top(), (768 - form->Height()) / 2);
  LONG style = GetWindowLongA(form->Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & WS_CHILD, 0);
  // A top-level form has no WS_CHILD style and is owned by the application's window instead.
  EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), Application->Handle());
  EXPECT_EQ(WindowText(form->Handle()), "Probe");
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(Controls, TheMouseIsCapturedWhileAButtonIsHeld) {
  auto* probe = new TProbe(form);
  probe->SetBounds(10, 10, 40, 40);
  probe->SetParent(form);
  form->Show();
  Pump();
  // The press at 5,6 takes capture, so the move and release at 100,100 outside the control still
  // reach it.
  headless::MouseDown(ScreenPoint(probe, 5, 6));
  Pump();
  EXPECT_EQ(GetCapture(), probe->Handle());
  headless::MouseMove(ScreenPoint(probe, 100, 100)); // outside, still ours
  headless::MouseUp(ScreenPoint(probe, 100, 100));
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  // Released outside: no click.
  EXPECT_EQ(probe->Log, (std::vector<std::string>{"down 5,6 captured", "up 100,100"}));
  probe->Log.clear();
  // A press and release inside logs the click between down and up, so Click runs before MouseUp.
  headless::Click(ScreenPoint(probe, 3, 3));
  Pump();
  EXPECT_EQ(probe->Log, (std::vector<std::string>{"down 3,3 captured", "click", "up 3,3"}));
}

// A quick second press of any button arrives as a press with ssDouble; only the left one is a
// double-click as well.
TEST_F(Controls, AQuickSecondPressOfEveryButtonIsAPressWithDouble) {
  auto* probe = new TCustomControl(form);
  probe->SetBounds(10, 10, 40, 40);
  probe->SetParent(form);
  form->Show();
  Pump();
  std::vector<std::string> log;
  // Logs the button number, " double" when ssDouble is set, and the point; a second left press
  // gives "down 0 double 5,6".
  probe->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    EXPECT_EQ(sender, probe);
    log.push_back("down " + std::to_string(button) + (shift.Contains(ssDouble) ? " double" : "") +
                  " " + std::to_string(x) + "," + std::to_string(y));
  };
  probe->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
  // Buttons 0, 1 and 2 are tried in turn; only button 0 expects OnDblClick, logged before its
  // second press.
  for (int button : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    log.clear();
    headless::AdvanceTime(2000); // no earlier press counts
    headless::Click(ScreenPoint(probe, 5, 6), button);
    headless::Click(ScreenPoint(probe, 5, 6), button);
    Pump();
    const std::string down = "down " + std::to_string(button);
    std::vector<std::string> expected{down + " 5,6"};
    if (button == 0) expected.push_back("dblclick");
    expected.push_back(down + " double 5,6");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetCapture(), nullptr) << "the second release lets the mouse go";
  }
}

TEST_F(Controls, AComponentMaySaveAndReplaceWindowProc) {
  auto* probe = new TProbe(form);
  probe->SetParent(form);
  std::vector<UINT> seen;
  // The saved method carries the control's own handling; the replacement calls it, or the press
  // below would never reach MouseDown.
  TWndMethod saved = probe->WindowProc;
  probe->WindowProc = [&](TMessage& m) {
    seen.push_back(m.Msg);
    saved(m); // the control's own handling still runs
  };
  // A user message the control does not handle still returns 0 through the chain.
  LRESULT r = SendMessageA(probe->Handle(), WM_USER + 7, 0, 0);
  EXPECT_EQ(r, 0);
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_USER + 7), seen.end());
  SendMessageA(probe->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 2));
  EXPECT_EQ(probe->Log.front(), "down 1,2 captured");
  // Putting the saved method back removes the wrapper, so later messages no longer reach seen.
  probe->WindowProc = saved;
  seen.clear();
  SendMessageA(probe->Handle(), WM_USER + 7, 0, 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Controls, AControlMadeWithAParentWindowLivesUnderIt) {
  // Made from a raw parent window rather than a component: there is no owner and no parent
  // control, and the window is made only on Handle().
  auto* window = new TWinControl(GetDesktopWindow());
  EXPECT_EQ(window->Owner(), nullptr);
  EXPECT_EQ(window->Parent(), nullptr);
  EXPECT_FALSE(window->HandleAllocated());
  HWND h = window->Handle();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetParent(h), GetDesktopWindow());
  EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & WS_CHILD, WS_CHILD);
  // Deleting the control also destroys its window.
  delete window;
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(Controls, GraphicControlsArePaintedByTheirParent) {
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 40, 12);
  // clInfoBk is a system colour, so the painted pixel is compared with SysPixel(COLOR_INFOBK).
  label->SetColor(clInfoBk);
  auto* image = new TImage(form);
  image->SetParent(form);
  image->SetBounds(60, 10, 20, 20);
  // Stretch scales the 2 by 2 blue bitmap over the 20 by 20 image at 60,10, so its last client
  // pixel, 79,29, is blue.
  image->SetStretch(true);
  auto* bitmap = new TBitmap;
  bitmap->SetSize(2, 2);
  bitmap->Canvas()->Brush()->SetColor(clBlue);
  bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
  image->Picture()->SetGraphic(bitmap);
  delete bitmap; // the picture holds its own copy
  form->Show();
  Pump();
  HWND h = form->Handle();
  EXPECT_EQ(ClientPixel(h, 12, 12), SysPixel(COLOR_INFOBK));
  EXPECT_EQ(ClientPixel(h, 79, 29), 0x0000FFu);
  // 85,12 lies right of the image, so it shows the form's own colour.
  EXPECT_EQ(ClientPixel(h, 85, 12), SysPixel(COLOR_BTNFACE));

  // A label that is AutoSize takes the size of its text; hiding it shows the form again.
  label->SetAutoSize(true);
  label->SetCaption("Heading");
  EXPECT_GT(label->Width(), 20);
  EXPECT_GT(label->Height(), 8);
  label->Hide();
  Pump();
  EXPECT_EQ(ClientPixel(h, 12, 12), SysPixel(COLOR_BTNFACE));
}

TEST_F(Controls, ImageWithAutoSizeTakesThePictureSizeButNotAnEmptyOne) {
  auto* image = new TImage(form);
  image->SetBounds(0, 0, 0, 0);
  image->SetAutoSize(true);
  TPicture empty;
  // An empty picture leaves the size at 0 even with AutoSize on; the 30 by 20 bitmap then sets
  // both sides.
  image->SetPicture(&empty);
  EXPECT_EQ(image->Width(), 0);
  TBitmap bitmap;
  bitmap.SetSize(30, 20);
  TPicture picture;
  picture.SetGraphic(&bitmap);
  image->SetPicture(&picture);
  EXPECT_EQ(image->Width(), 30);
  EXPECT_EQ(image->Height(), 20);
}

TEST_F(Controls, ChildrenFollowTheParentsColourAndFontUntilGivenTheirOwn) {
  auto* label = new TLabel(form);
  label->SetParent(form);
  // The label follows the form's colour until SetColor, which clears ParentColor, so later colour
  // changes on the form no longer reach it.
  EXPECT_EQ(label->Color(), clBtnFace);
  form->SetColor(clAqua);
  EXPECT_EQ(label->Color(), clAqua);
  label->SetColor(clInfoBk);
  form->SetColor(clRed);
  EXPECT_EQ(label->Color(), clInfoBk);
  EXPECT_FALSE(label->ParentColor());

  form->Font()->SetName("Courier New");
  EXPECT_EQ(label->Font()->Name(), "Courier New");
  EXPECT_TRUE(label->ParentFont());
  // Changing any attribute of the label's font clears ParentFont, and the name it already took
  // from the form stays.
  label->Font()->SetHeight(-13);
  EXPECT_FALSE(label->ParentFont());
  form->Font()->SetName("MS Sans Serif");
  EXPECT_EQ(label->Font()->Name(), "Courier New");
  label->Font()->SetHeight(-30);
  EXPECT_GT(label->Height(), 30) << "a label still fits itself to its new font";
}

// A control that keeps a font object of its own, with its own change handler of that name.
class TOwnFontControl : public TCustomControl {
public:
  // The control's own font reports its changes to FontChanged; the test checks that changes to the
  // inherited Font do not reach that handler.
  explicit TOwnFontControl(TComponent* AOwner) : TCustomControl(AOwner) {
    FOwnFont->OnChange = [this](TObject*) { FontChanged(); };
  }
  ~TOwnFontControl() override { delete FOwnFont; }
  void FontChanged() { ++OwnFontChanges; }
  // Owned by the control and deleted in its destructor.
  TFont* FOwnFont = new TFont;
  int OwnFontChanges = 0;
};

TEST_F(Controls, TheInheritedFontChangingDoesNotRunADescendantsOwnFontHandler) {
  auto* own = new TOwnFontControl(form);
  own->SetParent(form);
  form->Font()->SetName("Courier New"); // handed down to the inherited font
  EXPECT_EQ(own->Font()->Name(), "Courier New");
  EXPECT_EQ(own->OwnFontChanges, 0);
  own->FOwnFont->SetHeight(-20);
  EXPECT_EQ(own->OwnFontChanges, 1);
}

// Paints a red corner, then fails while Fail is set.
template <class Base> class TFailingPaint : public Base {
public:
  using Base::Base;
  // Set to false to let Paint finish; the red 5 by 5 corner is drawn either way, before the throw.
  bool Fail = true;

protected:
  void Paint() override {
    this->Canvas()->Brush()->SetColor(clRed);
    this->Canvas()->FillRect(TRect(0, 0, 5, 5));
    if (Fail) throw Exception("Paint failed");
  }
};

TEST_F(Controls, AFailedPaintIsReportedOnceAndLetsGoOfTheDeviceContext) {
  auto* custom = new TFailingPaint<TCustomControl>(form);
  custom->SetBounds(10, 10, 30, 30);
  custom->SetParent(form);
  auto* graphic = new TFailingPaint<TGraphicControl>(form);
  graphic->SetBounds(50, 10, 30, 30);
  graphic->SetParent(form);
  form->Show();
  Pump();
  // Each of the two failing paints gives one message box with the exception text and a full stop
  // added.
  const auto& boxes = headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Paint failed.");
  EXPECT_EQ(boxes[1].text, "Paint failed.");
  // After a failure neither canvas holds a device context, so the next paint starts on a new one.
  EXPECT_FALSE(custom->Canvas()->HandleAllocated());
  EXPECT_FALSE(graphic->Canvas()->HandleAllocated());

  // The next paints draw on fresh device contexts.
  custom->Fail = graphic->Fail = false;
  custom->Repaint();
  // The graphic control is painted by the form, so the form is repainted and its pixel at 52,12
  // checked.
  form->Repaint();
  EXPECT_EQ(ClientPixel(custom->Handle(), 2, 2), 0xFF0000u);
  EXPECT_EQ(ClientPixel(form->Handle(), 52, 12), 0xFF0000u);
  // No new boxes: both repaints succeeded.
  EXPECT_EQ(boxes.size(), 2u);
}

} // namespace

namespace {

// A form whose background acts as a title bar, through its own hit-test handler.
class TDragForm : public TForm {
public:
  using inherited = TForm;
  explicit TDragForm(TComponent* AOwner) : TForm(AOwner) {}

protected:
  // Default handling computes the hit first; only client-area hits become caption hits, so
  // pressing the background drags the form while frame hits and hits on child windows stay as they
  // were.
  void WMNCHitTest(TMessage& Message) {
    inherited::Dispatch(Message); // the platform answers first
    if (Message.Result == HTCLIENT) Message.Result = HTCAPTION;
  }
  VCL_BEGIN_MESSAGE_MAP
  VCL_MESSAGE_HANDLER(WM_NCHITTEST, WMNCHitTest)
  VCL_END_MESSAGE_MAP(TForm)
};

TEST_F(Controls, ADescendantsMessageHandlerTurnsTheClientAreaIntoACaption) {
  auto* drag = new TDragForm(Application);
  drag->SetBorderStyle(bsDialog);
  drag->SetBounds(200, 150, 200, 120);
  auto* probe = new TProbe(drag);
  probe->SetBounds(100, 60, 40, 30);
  probe->SetParent(drag);
  drag->Show();
  Pump();
  POINT inside = ScreenPoint(drag, 20, 20);
  EXPECT_EQ(SendMessageA(drag->Handle(), WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)),
            HTCAPTION);
  headless::MouseDown(inside);
  headless::MouseMove(POINT{inside.x + 30, inside.y + 10});
  headless::MouseUp(POINT{inside.x + 30, inside.y + 10});
  Pump();
  // Dragging by 30,10 moves the form from 200,150 to 230,160.
  EXPECT_EQ(drag->Left(), 230);
  EXPECT_EQ(drag->Top(), 160);
  // A control with a window of its own still gets its presses.
  headless::Click(ScreenPoint(probe, 2, 2));
  Pump();
  // Down, click and up make three entries: the probe's own window takes the hit rather than the
  // form.
  EXPECT_EQ(probe->Log.size(), 3u);
}

} // namespace

#include "vcl/resources.h"

namespace {

class TPicForm : public TForm {
public:
  using inherited = TForm;
  explicit TPicForm(TComponent* AOwner) : TForm(AOwner) {}
  // Maps the form-data name Image1 to the field, so reading the form stores the TImage it makes in
  // Image1.
  static void DefineProperties(vcl::TPublished<TPicForm>& p) {
    p.Field("Image1", &TPicForm::Image1);
  }
  TImage* Image1 = nullptr;
};

TEST_F(Controls, FormDataFillsAPictureFromABuiltInFile) {
  // The bitmap file is built once, in memory, from a 4 by 4 blue bitmap.
  static std::vector<uint8_t> file = [] {
    TBitmap b;
    b.SetSize(4, 4);
    b.Canvas()->Brush()->SetColor(clBlue);
    b.Canvas()->FillRect(Rect(0, 0, 4, 4));
    return b.SaveToBytes();
  }();
  static const char dfm[] = "object PicForm: TPicForm\n"
                            "  BorderStyle = bsNone\n"
                            "  ClientWidth = 100\n"
                            "  ClientHeight = 80\n"
                            "  object Image1: TImage\n"
                            "    Width = 100\n"
                            "    Height = 80\n"
                            "    Stretch = True\n"
                            "    Picture.Data = {file 'pictures/pic_blue.bmp'}\n"
                            "  end\n"
                            "end\n";
  // Both resources are registered before NewForm reads the form data that names them.
  vcl::RegisterResource("pic_blue.bmp", file.data(), file.size());
  vcl::RegisterResource("PicForm.dfm", dfm, sizeof dfm - 1);
  TPicForm* pic = vcl::NewForm<TPicForm>(Application);
  ASSERT_NE(pic->Image1, nullptr);
  EXPECT_EQ(pic->Image1->Picture()->Graphic()->ClassName(), "TBitmap");
  pic->Show();
  Pump();
  // Stretch spreads the 4 by 4 bitmap over the 100 by 80 client, so the centre and the last pixel,
  // 99,79, are blue.
  EXPECT_EQ(ClientPixel(pic->Handle(), 50, 40), 0x0000FFu);
  EXPECT_EQ(ClientPixel(pic->Handle(), 99, 79), 0x0000FFu);
}

} // namespace

namespace {

class TOrderForm : public TForm {
public:
  using inherited = TForm;
  explicit TOrderForm(TComponent* AOwner) : TForm(AOwner) {}
};

TEST_F(Controls, TheClientSizeHoldsWhateverTheOrderOfBorderAndSize) {
  // BorderStyle comes after the client size in the data, so the client size must survive the
  // border change that follows it.
  static const char dfm[] = "object OrderForm: TOrderForm\n"
                            "  ClientWidth = 200\n"
                            "  ClientHeight = 100\n"
                            "  BorderStyle = bsToolWindow\n"
                            "end\n";
  vcl::RegisterResource("OrderForm.dfm", dfm, sizeof dfm - 1);
  TOrderForm* order = vcl::NewForm<TOrderForm>(Application);
  order->Show();
  RECT client{};
  GetClientRect(order->Handle(), &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
}

} // namespace

namespace {

TEST_F(Controls, AControlWithoutAParentHasNoWindow) {
  auto* orphan = new TProbe(form);
  orphan->SetName("Orphan");
  // Asking for a handle with no parent throws EInvalidOperation naming the control; after
  // SetParent the same call makes the window.
  try {
    orphan->Handle();
    FAIL() << "made a window";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "Control 'Orphan' has no parent window");
  }
  orphan->SetParent(form);
  EXPECT_NE(orphan->Handle(), nullptr);
}

} // namespace
