/*
 * Tests TStartMark, the component that shows its picture in a frameless centred TMark window when
 * made active, waits ShowTime units of 600 ms on the headless clock while handling messages, and
 * then removes the window before SetActive returns. Since the wait blocks the test, a hidden Probe
 * window is given a posted message beforehand. Handled during the wait, that message makes the
 * probe record the clock, the splash window's visibility, rectangle and client area, and the
 * screen colour at its centre. The tests cover the wait length, clock wrap, centring, picture
 * copying, design mode, and a splash started from form data.
 */
#include "components/StartMark.h"

#include <functional>
#include <vector>

#include "components/MarkForm.h"
#include "components_fixture.h"
#include "vcl/form_reader.h"
#include "vcl/resources.h"

namespace {

// Every pixel of a painted test picture gets this colour, so the colour found at the window's
// centre shows that the picture was drawn.
constexpr uint32_t kPictureColour = 0x00336699;
constexpr UINT WM_PROBE = WM_APP + 1;

// A hidden window that looks at the splash when its message is handled.
class Probe {
public:
  Probe() : window(GetDesktopWindow()) {
    window.Hide();
    TWndMethod old = window.WindowProc;
    // Wraps the window procedure: the probe message triggers a look, and every other message goes
    // on to the previous procedure.
    window.WindowProc = [this, old](TMessage& m) {
      if (m.Msg == WM_PROBE)
        Look();
      else
        old(m);
    };
  }
  // Queued only, so the look happens when something pumps messages, which during a test is the
  // splash's wait.
  void Post() { PostMessageA(window.Handle(), WM_PROBE, 0, 0); }

  struct Sight {
    DWORD now;
    bool shown;
    RECT rect;
    RECT client;
    uint32_t centre;
  };
  std::vector<Sight> sights;

private:
  void Look() {
    Sight s{headless::Now(), false, {}, {}, 0};
    if (TMark* mark = FindMark()) {
      HWND h = mark->Handle();
      s.shown = IsWindowVisible(h);
      GetWindowRect(h, &s.rect);
      GetClientRect(h, &s.client);
      // An empty picture gives a window of zero width, so there is nothing to paint or sample.
      if (s.rect.right > s.rect.left) {
        // Forces the pending paint before the screenshot, so the centre pixel shows the picture
        // and not an unpainted window.
        UpdateWindow(h);
        s.centre = headless::Screenshot().At((s.rect.left + s.rect.right) / 2,
                                             (s.rect.top + s.rect.bottom) / 2);
      }
    }
    sights.push_back(s);
  }
  // The splash is one of the screen's forms; the first TMark found is taken.
  static TMark* FindMark() {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* mark = dynamic_cast<TMark*>(Screen->Forms(i))) return mark;
    return nullptr;
  }

  TWinControl window;
};

class StartMarkTest : public ComponentsTest {
protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    // Owned by Application, so the fixture's TearDown disposes of it.
    mark = new TStartMark(Application);
  }
  // A plain picture of the given size.
  static void Paint(TPicture& picture, int width, int height) {
    TBitmap bitmap;
    // The pixel count is computed as size_t so width * height is not an int product.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, kPictureColour);
    bitmap.SetPixels(width, height, pixels.data());
    picture.Assign(&bitmap);
  }
  // Checked after SetActive returns: no TMark form may remain on the screen.
  static bool AnySplashLeft() {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (dynamic_cast<TMark*>(Screen->Forms(i))) return true;
    return false;
  }

  TStartMark* mark = nullptr;
};

TEST_F(StartMarkTest, StartsWithTwoUnitsAnEmptyPictureAndInactive) {
  EXPECT_EQ(mark->ShowTime(), 2);
  ASSERT_NE(mark->Picture(), nullptr);
  EXPECT_EQ(mark->Picture()->Graphic(), nullptr);
  EXPECT_FALSE(mark->Active());
}

TEST_F(StartMarkTest, ShowsThePictureCentredForTheWholeTimeHandlingMessages) {
  Paint(*mark->Picture(), 300, 297);
  Probe probe;
  probe.Post();
  // The clock is set after the post so that the sight records 5000, the moment the splash came up.
  headless::SetTime(5000);

  mark->SetActive(true);

  // The default ShowTime of 2 units at 600 ms moves the clock from 5000 to 6200.
  EXPECT_EQ(headless::Now(), 5000u + 1200u);
  EXPECT_TRUE(mark->Active());
  EXPECT_FALSE(AnySplashLeft());
  // The message waiting when the splash came up was handled while it showed.
  ASSERT_EQ(probe.sights.size(), 1u);
  const Probe::Sight& s = probe.sights[0];
  EXPECT_EQ(s.now, 5000u);
  EXPECT_TRUE(s.shown);
  // On a 1024x768 screen, which the 1024x768 case placed at 0,0 below bears out, (1024 - 300) / 2
  // = 362 and (768 - 297) / 2 = 235.
  EXPECT_EQ(s.rect.left, 362);
  EXPECT_EQ(s.rect.top, 235);
  EXPECT_EQ(s.rect.right - s.rect.left, 300);
  EXPECT_EQ(s.rect.bottom - s.rect.top, 297);
  // No frame: the window is all picture.
  EXPECT_EQ(s.client.right, 300);
  EXPECT_EQ(s.client.bottom, 297);
  EXPECT_EQ(s.centre, kPictureColour);
}

TEST_F(StartMarkTest, WaitsShowTimeUnitsOf600Milliseconds) {
  struct Case {
    int showTime;
    DWORD waited;
    size_t messagesHandled;
  } cases[] = {{1, 600, 1}, {2, 1200, 1}, {5, 3000, 1}, {0, 0, 0}, {-3, 0, 0}};
  Paint(*mark->Picture(), 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showTime);
    Probe probe; // looks once, without moving the clock
    probe.Post();
    headless::SetTime(1000);
    mark->SetShowTime(c.showTime);
    mark->SetActive(true);
    EXPECT_EQ(headless::Now(), 1000u + c.waited);
    // With no time to wait, not even pending messages are handled.
    EXPECT_EQ(probe.sights.size(), c.messagesHandled);
    EXPECT_FALSE(AnySplashLeft());
    // Drains the probe message a zero-time case left queued, so it is not handled during the next
    // case's wait.
    headless::PumpMessages();
  }
}

TEST_F(StartMarkTest, TheWaitRunsItsFullTimeAcrossTheTickCounterWrap) {
  Paint(*mark->Picture(), 10, 10);
  // The end time overflows a DWORD: starting at 0xFFFFFFFF, 1200 ms later the clock reads 1199,
  // and the wait must still last the full 1200.
  for (DWORD start : {0xFFFFFF00u, 0xFFFFFFFFu, 0x7FFFFF00u}) {
    SCOPED_TRACE(start);
    headless::SetTime(start);
    mark->SetActive(true);
    EXPECT_EQ(headless::Now(), start + 1200u);
  }
}

TEST_F(StartMarkTest, CentresWithTruncatingDivisionOnTheWholeScreen) {
  struct Case {
    int width, height;
    int left, top;
  } cases[] = {
      {300, 297, 362, 235}, {1024, 768, 0, 0}, {1101, 771, -38, -1}, // toward zero, not down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Paint(*mark->Picture(), c.width, c.height);
    Probe probe;
    probe.Post();
    mark->SetActive(true);
    ASSERT_EQ(probe.sights.size(), 1u);
    const RECT& r = probe.sights[0].rect;
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, c.height);
  }
}

TEST_F(StartMarkTest, AnEmptyPictureGivesAnEmptyWindowForTheFullTime) {
  Probe probe;
  probe.Post();
  headless::SetTime(1000);
  mark->SetActive(true);
  // Even with nothing to show, the clock goes from 1000 to 2200.
  EXPECT_EQ(headless::Now(), 2200u);
  ASSERT_EQ(probe.sights.size(), 1u);
  EXPECT_EQ(probe.sights[0].rect.right - probe.sights[0].rect.left, 0);
  EXPECT_EQ(probe.sights[0].rect.bottom - probe.sights[0].rect.top, 0);
}

// SetPicture copies: repainting the given picture afterwards leaves the mark's at 30x20 and its
// graphic a separate object, and nullptr leaves the current picture alone.
TEST_F(StartMarkTest, PictureIsCopiedAndNoPictureChangesNothing) {
  TPicture given;
  Paint(given, 30, 20);
  mark->SetPicture(&given);
  Paint(given, 5, 5);
  EXPECT_EQ(mark->Picture()->Width(), 30);
  EXPECT_NE(mark->Picture()->Graphic(), given.Graphic());
  mark->SetPicture(nullptr);
  EXPECT_EQ(mark->Picture()->Width(), 30);
  EXPECT_EQ(mark->Picture()->Height(), 20);
}

// Neither SetActive(false) nor SetActive(true) under a designing owner shows anything or moves the
// clock; both only record the value.
TEST_F(StartMarkTest, FalseOrDesignModeOnlyStoresActive) {
  TComponent designer(nullptr);
  designer.SetDesigning(true);
  auto* designed = new TStartMark(&designer);
  Probe probe;
  probe.Post();
  headless::SetTime(1000);
  mark->SetActive(false);
  designed->SetActive(true);
  EXPECT_FALSE(mark->Active());
  EXPECT_TRUE(designed->Active());
  EXPECT_EQ(headless::Now(), 1000u);
  EXPECT_TRUE(probe.sights.empty());
  EXPECT_FALSE(AnySplashLeft());
}

// A form whose data carries a splash, as the main window's does.
class TSplashHolder : public TComponent {
public:
  using inherited = TComponent;
  // Binds the name StartMark1 in the form data to the field, so the created component is reachable
  // after reading.
  static void DefineProperties(vcl::TPublished<TSplashHolder>& p) {
    p.Field("StartMark1", &TSplashHolder::StartMark1);
  }
  explicit TSplashHolder(TComponent* AOwner) : TComponent(AOwner) {}
  TStartMark* StartMark1 = nullptr;
};

// Active = True is read as the component is built, so the clock has gone from 1000 to 2200 by the
// time reading returns, and the picture loaded from the built-in resource is 300x297.
TEST_F(StartMarkTest, FormDataShowsTheBuiltInSplashWhileItIsRead) {
  ASSERT_NE(vcl::FindResource("splash.jpg"), nullptr);
  vcl::RegisterClass<TSplashHolder>();
  auto* holder = new TSplashHolder(Application);
  headless::SetTime(1000);
  vcl::ReadComponentFromText(holder,
                             "object SplashHolder: TSplashHolder\n"
                             "  object StartMark1: TStartMark\n"
                             "    ShowTime = 2\n"
                             "    Picture.Data = {file 'resources/splash.jpg'}\n"
                             "    Active = True\n"
                             "  end\n"
                             "end\n",
                             "test");
  EXPECT_EQ(headless::Now(), 2200u);
  ASSERT_NE(holder->StartMark1, nullptr);
  EXPECT_TRUE(holder->StartMark1->Active());
  EXPECT_EQ(holder->StartMark1->Picture()->Width(), 300);
  EXPECT_EQ(holder->StartMark1->Picture()->Height(), 297);
}

} // namespace
