// The viewer as a control: what a new one holds, the cell measured from its own font, the
// line list copied and measured on assignment only, the setters that repaint only on a change,
// and the viewer read from form data.
#include <gtest/gtest.h>

#include <vector>

#include "vcl/form_reader.h"
#include "vcl/properties.h"
#include "vcl/resources.h"
#include "viewer_fixture.h"

namespace {

TEXTMETRICA MetricsOf(TFont* font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font->Handle());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm;
}

using Viewer = ViewerTest;

TEST_F(Viewer, ANewViewerHoldsItsDefaults) {
  auto* fresh = new TViewProbe(form); // no parent: no window yet
  EXPECT_FALSE(fresh->HandleAllocated());
  EXPECT_EQ(fresh->Font()->Name(), "Courier New");
  EXPECT_EQ(fresh->Font()->Color(), clBlack);
  EXPECT_EQ(fresh->Color(), clWhite);
  EXPECT_EQ(fresh->TextColor(), clBlack);
  EXPECT_EQ(fresh->SelectColor(), clTeal);
  EXPECT_EQ(fresh->FCurTextColor, clBlack);
  EXPECT_EQ(fresh->FCurBackColor, clWhite);
  EXPECT_EQ(fresh->BorderStyle(), bsNone);
  EXPECT_FALSE(fresh->ShowPages());
  EXPECT_FALSE(fresh->HideScrollBars());
  EXPECT_FALSE(fresh->TabStop());
  EXPECT_EQ(fresh->Align(), alNone);
  EXPECT_EQ(fresh->BackgroundStyle(), bsNoBitmap);
  EXPECT_TRUE(fresh->BackgroundBitmap()->Empty());
  EXPECT_EQ(fresh->Lines()->Count(), 0);
  EXPECT_EQ(fresh->FMaxLineLength, 0);
  EXPECT_EQ(fresh->Width(), 200);
  EXPECT_EQ(fresh->Height(), 300);
  EXPECT_EQ(fresh->FLeftCol, 0);
  EXPECT_EQ(fresh->FTopLine, 0);
  EXPECT_FALSE(fresh->FSelecting);
  EXPECT_FALSE(fresh->FHasSelection);
  EXPECT_TRUE(fresh->OnMouseDown && fresh->OnMouseUp && fresh->OnMouseMove);
  // The cell is measured at once, from the viewer's own font.
  TEXTMETRICA tm = MetricsOf(fresh->Font());
  EXPECT_EQ(fresh->FCharWidth, tm.tmAveCharWidth);
  EXPECT_EQ(fresh->FLineHeight, tm.tmHeight + tm.tmExternalLeading);
  // Font and colour are the viewer's own objects, not the ones every control inherits.
  TControl* asControl = fresh;
  EXPECT_NE(asControl->Font(), fresh->Font());

  // The dialog manager leaves the arrows and the characters to the viewer.
  EXPECT_EQ(SendMessageA(view->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(Viewer, TheCellFollowsTheFontAndTheParentsFontDoesNotTouchIt) {
  TFont font;
  font.SetName("Times New Roman"); // a face with external leading
  font.SetHeight(16);
  view->SetFont(&font);
  TEXTMETRICA tm = MetricsOf(view->Font());
  ASSERT_GT(tm.tmExternalLeading, 0);
  EXPECT_EQ(view->Font()->Name(), "Times New Roman");
  EXPECT_EQ(view->FCharWidth, tm.tmAveCharWidth);
  EXPECT_EQ(view->FLineHeight, tm.tmHeight + tm.tmExternalLeading);

  // A font change brings the view back to column 0 and keeps the top line.
  SetLineCount(100, 300);
  view->ScrollTo(10, 5);
  view->Font()->SetHeight(20);
  EXPECT_EQ(view->FLeftCol, 0);
  EXPECT_EQ(view->FTopLine, 5);

  // The form's font reaches the inherited font only: no measuring, no move.
  view->ScrollTo(10, 5);
  int width = view->FCharWidth;
  form->Font()->SetName("Courier New");
  form->Font()->SetHeight(-30);
  EXPECT_EQ(view->FCharWidth, width);
  EXPECT_EQ(view->FLeftCol, 10);
  EXPECT_EQ(view->Font()->Name(), "Times New Roman");
  form->SetColor(clRed);
  EXPECT_EQ(view->Color(), clWhite);
}

TEST_F(Viewer, LinesAreCopiedAndMeasuredWhenAssignedOnly) {
  TStringList source;
  source.Add("abc");
  source.Add("\x1b[31mred\x1b[0m"); // escape sequences count: 12 stored characters
  source.Add("\ttab");
  view->SetLines(&source);
  EXPECT_EQ(view->Lines()->Count(), 3);
  EXPECT_EQ(view->FMaxLineLength, 12);
  source.Put(0, "changed");
  EXPECT_EQ(view->Lines()->Get(0), "abc") << "the given list stays the caller's";

  // Changed in place, the list is neither measured nor laid out again until the next layout.
  SetClientCells(40, 10);
  int before = view->FVScrollMax;
  for (int i = 0; i < 20; ++i)
    view->Lines()->Add(std::string(100, 'w'));
  EXPECT_EQ(view->FMaxLineLength, 12);
  EXPECT_EQ(view->FVScrollMax, before);
  view->SetBounds(0, 0, view->Width(), view->Height() - view->FLineHeight);
  EXPECT_EQ(view->FVScrollMax, 23 - 9);

  TStringList empty;
  view->SetLines(&empty);
  EXPECT_EQ(view->FMaxLineLength, 0);
  EXPECT_EQ(view->FVScrollMax, 0);
}

// A large text is filled into the viewer's own list and then assigned to itself: measured and
// paginated as any assignment, with no second copy made.
TEST_F(Viewer, AssigningTheOwnListMeasuresAndPaginatesItInPlace) {
  SetClientCells(40, 10);
  view->SetShowPages(true);
  TStrings* own = view->Lines();
  own->Clear();
  for (int i = 0; i < 50; ++i)
    own->Add(std::string(static_cast<size_t>(i + 1), 'x'));
  EXPECT_EQ(view->FMaxLineLength, 0);
  view->SetLines(own);
  EXPECT_EQ(view->Lines(), own);
  EXPECT_EQ(view->FMaxLineLength, 50);
  EXPECT_EQ(own->Count(), 52) << "two markers for 50 lines";
  EXPECT_EQ(own->Get(0).substr(0, 36), std::string(30, '-') + " Page ");
  EXPECT_EQ(view->FVScrollMax, 52 - 10);
}

TEST_F(Viewer, SettersRepaintOnlyOnARealChange) {
  int paints = 0;
  TWndMethod original = view->WindowProc;
  view->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_PAINT) ++paints;
    original(m);
  };
  struct Case {
    const char* what;
    std::function<void()> set;
    int paints; // at once: Repaint paints without waiting for the queue
  } cases[] = {
      {"Color unchanged", [&] { view->SetColor(clWhite); }, 0},
      {"Color", [&] { view->SetColor(clYellow); }, 1},
      {"SelectColor unchanged", [&] { view->SetSelectColor(clTeal); }, 0},
      {"SelectColor", [&] { view->SetSelectColor(clNavy); }, 1},
      {"BorderStyle unchanged", [&] { view->SetBorderStyle(bsNone); }, 0},
      {"BorderStyle", [&] { view->SetBorderStyle(bsSingle); }, 1},
      {"TextColor unchanged", [&] { view->SetTextColor(clBlack); }, 0},
      // The font takes the colour (a font change paints), then the setter paints.
      {"TextColor", [&] { view->SetTextColor(clMaroon); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paints = 0;
    c.set();
    EXPECT_EQ(paints, c.paints);
    Pump();
    EXPECT_EQ(paints, c.paints) << "nothing left for later either";
  }
  view->WindowProc = original;
  EXPECT_EQ(view->FCurBackColor, clYellow);
  EXPECT_EQ(view->FCurTextColor, clMaroon);
  EXPECT_EQ(view->Font()->Color(), clMaroon);
}

TEST_F(Viewer, ANewTextColourScrollsBackToColumnZeroOnlyWhenTheFontsColourChanges) {
  SetClientCells(20, 5);
  SetLineCount(50, 100);
  view->ScrollTo(10, 7);
  view->Font()->SetColor(clGreen); // the font's colour, changed through Font
  view->ScrollTo(10, 7);
  view->SetTextColor(clGreen);
  EXPECT_EQ(view->FLeftCol, 10) << "the font already had that colour";
  view->SetTextColor(clBlue);
  EXPECT_EQ(view->FLeftCol, 0);
  EXPECT_EQ(view->FTopLine, 7);
  EXPECT_EQ(view->Font()->Color(), clBlue);
}

// A form whose data holds a viewer, as a designer stores one.
class TViewForm : public TForm {
public:
  using inherited = TForm;
  static void DefineProperties(vcl::TPublished<TViewForm>& p) {
    p.Field("AnsiView1", &TViewForm::AnsiView1);
    p.Handler("ViewKeyDown", &TViewForm::ViewKeyDown);
    p.Handler("ViewMouseDown", &TViewForm::ViewMouseDown);
    p.Handler("ViewMouseUp", &TViewForm::ViewMouseUp);
    p.Handler("ViewMouseMove", &TViewForm::ViewMouseMove);
    p.Handler("ViewDragDrop", &TViewForm::ViewDragDrop);
    p.Handler("ViewDragOver", &TViewForm::ViewDragOver);
    p.Handler("ViewStartDrag", &TViewForm::ViewStartDrag);
    p.Handler("ViewEndDrag", &TViewForm::ViewEndDrag);
  }
  explicit TViewForm(TComponent* AOwner) : TForm(AOwner) {}
  void ViewKeyDown(TObject*, WORD&, TShiftState) { Log.push_back("key"); }
  void ViewMouseDown(TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("down"); }
  void ViewMouseUp(TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("up"); }
  void ViewMouseMove(TObject*, TShiftState, int, int) { Log.push_back("move"); }
  void ViewDragDrop(TObject*, TObject*, int, int) { Log.push_back("drop"); }
  void ViewDragOver(TObject*, TObject*, int, int, TDragState, bool&) { Log.push_back("over"); }
  void ViewStartDrag(TObject*, TDragObject*&) { Log.push_back("start"); }
  void ViewEndDrag(TObject*, TObject*, int, int) { Log.push_back("end"); }
  TViewProbe* AnsiView1 = nullptr;
  std::vector<std::string> Log;
};

const char kViewFormData[] = R"(object ViewForm: TViewForm
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientHeight = 200
  ClientWidth = 300
  object AnsiView1: TViewProbe
    Left = 20
    Top = 10
    Width = 137
    Height = 17
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlack
    Font.Height = -12
    Font.Name = 'Courier New'
    Font.Style = []
    Color = clWhite
    Lines.Strings = (
      'first line'
      'a longer second line')
    SelectColor = clTeal
    TextColor = clBlack
    BackgroundBitmap.Data = {file 'viewer-test-tile.bmp'}
    BackgroundStyle = bsTiled
    HideScrollBars = True
  end
end
)";

TEST_F(Viewer, FormDataFillsTheListAndTheBitmapInPlace) {
  TBitmap tile;
  std::vector<uint32_t> pixels(32 * 32, 0x00FF8040);
  tile.SetPixels(32, 32, pixels.data());
  static const std::vector<uint8_t> bmp = tile.SaveToBytes();
  vcl::RegisterResource("viewer-test-tile.bmp", bmp.data(), bmp.size());
  vcl::RegisterClass<TViewForm>();

  auto* f = new TViewForm(Application);
  vcl::ReadComponentFromText(f, kViewFormData, "test");
  f->Show();
  Pump();
  TViewProbe* v = f->AnsiView1;
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Lines()->Count(), 2);
  EXPECT_EQ(v->Lines()->Get(1), "a longer second line");
  EXPECT_EQ(v->FMaxLineLength, 0) << "stored lines are filled in place, not assigned";
  EXPECT_EQ(v->Font()->Height(), -12);
  EXPECT_EQ(v->BackgroundBitmap()->Width(), 32);
  EXPECT_EQ(v->BackgroundStyle(), bsTiled);
  EXPECT_TRUE(v->HideScrollBars());
  EXPECT_EQ(v->ClientWidth(), 137);
  EXPECT_EQ(v->ClientHeight(), 17);
  POINT corner{136, 16};
  ClientToScreen(v->Handle(), &corner);
  EXPECT_EQ(headless::Screenshot().At(corner.x, corner.y), 0xFF8040u) << "the tile shows";
}

// Form data that stores ShowPages = True: the lines are filled in place first, then the
// markers go in; the longest line is not measured (the lines were not assigned), so it stays 0
// and the markers do not widen the range.
TEST_F(Viewer, FormDataWithShowPagesInsertsTheMarkersAfterTheLines) {
  vcl::RegisterClass<TViewForm>();
  auto* f = new TViewForm(Application);
  vcl::ReadComponentFromText(f, R"(object ViewForm: TViewForm
  BorderStyle = bsNone
  ClientHeight = 200
  ClientWidth = 300
  object AnsiView1: TViewProbe
    Width = 120
    Height = 64
    Lines.Strings = (
      'first line'
      'a longer second line')
    ShowPages = True
  end
end
)",
                             "test");
  TViewProbe* v = f->AnsiView1;
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->Lines()->Count(), 3);
  EXPECT_EQ(v->Lines()->Get(0),
            std::string(30, '-') + " Page 1" + std::string(36, '-'));
  EXPECT_EQ(v->Lines()->Get(1), "first line");
  EXPECT_EQ(v->Lines()->Get(2), "a longer second line");
  EXPECT_TRUE(v->ShowPages());
  EXPECT_EQ(v->FMaxLineLength, 0);
  EXPECT_EQ(headless::MessageBoxes().size(), 0u);
  f->Show();
  Pump();
  EXPECT_EQ(v->FMaxLineLength, 0) << "the layout does not measure the lines";
  EXPECT_EQ(v->FHScrollMax, 0);
  EXPECT_EQ(v->FVScrollMax, std::max(0, 3 - v->FPageLines));
  EXPECT_EQ(v->FTopLine, 0);
  v->SetShowPages(false);
  EXPECT_EQ(v->Lines()->Count(), 2);
}

// The viewer hooks the inherited mouse events and does not publish them; the key,
// enter/exit and resize events and the four drag events are published.
TEST_F(Viewer, FormDataSetsTheKeyAndDragEventsButNotTheMouseEvents) {
  vcl::RegisterClass<TViewForm>();
  auto formData = [](const std::string& events) {
    return "object ViewForm: TViewForm\n  object AnsiView1: TViewProbe\n" + events + "  end\nend\n";
  };
  auto* f = new TViewForm(Application);
  vcl::ReadComponentFromText(f,
                             formData("    OnKeyDown = ViewKeyDown\n"
                                      "    OnDragDrop = ViewDragDrop\n"
                                      "    OnDragOver = ViewDragOver\n"
                                      "    OnStartDrag = ViewStartDrag\n"
                                      "    OnEndDrag = ViewEndDrag\n"),
                             "test");
  TViewProbe* v = f->AnsiView1;
  ASSERT_NE(v, nullptr);
  WORD key = VK_F5;
  v->OnKeyDown(v, key, {});
  v->OnDragDrop(v, nullptr, 0, 0);
  bool accept = false;
  v->OnDragOver(v, nullptr, 0, 0, dsDragMove, accept);
  TDragObject* drag = nullptr;
  v->OnStartDrag(v, drag);
  v->OnEndDrag(v, nullptr, 0, 0);
  EXPECT_EQ(f->Log, (std::vector<std::string>{"key", "drop", "over", "start", "end"}));

  for (const char* event : {"OnMouseDown", "OnMouseUp", "OnMouseMove"}) {
    SCOPED_TRACE(event);
    const std::string name = event;
    auto* g = new TViewForm(nullptr);
    std::string message = "no error";
    try {
      vcl::ReadComponentFromText(
          g, formData("    " + name + " = View" + name.substr(2) + "\n"), "test");
    } catch (const EReadError& e) {
      message = e.Message;
    }
    g->Free();
    EXPECT_EQ(message, "Error reading form ViewForm (test), line 3, property AnsiView1." + name +
                           ": TViewProbe has no property " + name);
  }
}

} // namespace
