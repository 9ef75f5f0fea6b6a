/*
 * Tests reading form text into a live component tree. TRecorder logs each published setter, custom
 * reader, parent assignment and Loaded call into gLog, together with whether csLoading was set, so
 * a test can check the order in which the reader drives them. TTestForm adds published fields and
 * handlers that the reader fills from child object names and event values. SetUp clears the log,
 * registers TTestForm and makes a fresh root; each test reads text through ReadComponentFromText
 * and compares the log, the fields or the EReadError message, and TearDown frees the root.
 */
#include "vcl/form_reader.h"

#include <gtest/gtest.h>

#include "vcl/form_parser.h"
#include "vcl/properties.h"
#include "vcl/resources.h"
#include "vcl/string_list.h"

namespace {

// Shared by every recorder and the fixture; SetUp clears it, so each test sees only the calls from
// its own reading.
std::vector<std::string> gLog;

// Two-value enumeration behind the Mood and Flags properties.
enum TMood { mdCalm, mdAngry };

} // namespace

// Maps the identifiers used in the form text to enum values; an identifier not listed here, such
// as mdSleepy in the error test, is reported as an invalid property value.
VCL_ENUM_NAMES(TMood, {"mdCalm", mdCalm}, {"mdAngry", mdAngry});

namespace {

// Records every setter call and Loaded, with the loading state it saw.
class TRecorder : public TComponent {
public:
  using inherited = TComponent;
  // The recorder owns the list and deletes it in the destructor. The reader reaches it only
  // through the getter GetLines, so Lines.Strings fills this existing list, since there is no
  // setter that could replace it.
  explicit TRecorder(TComponent* AOwner) : TComponent(AOwner) { Lines = new TStringList; }
  ~TRecorder() override { delete Lines; }

  // Publishes what the reader may set. Plain properties go through their setters, Lines is a
  // nested object reached through its getter, Data has a custom reader, and OnPing is an event
  // bound by handler name. A name not listed here, such as Colour, makes the reader report that
  // the class has no such property.
  static void DefineProperties(vcl::TPublished<TRecorder>& p) {
    p.Property("Count", &TRecorder::SetCount);
    p.Property("Text", &TRecorder::SetText);
    p.Property("Mood", &TRecorder::SetMood);
    p.Property("Flags", &TRecorder::SetFlags);
    p.Property("Shade", &TRecorder::SetShade);
    p.Property("Active", &TRecorder::SetActive);
    p.Object("Lines", &TRecorder::GetLines);
    // The custom reader gets the raw parsed value, so it must check the kind itself. Both the hex
    // form {...} and {file '...'} reach it as vBinary bytes.
    p.Custom("Data", [](TRecorder* r, const vcl::TPropValue& v, vcl::TReadContext&) {
      if (v.Kind != vcl::TPropValue::vBinary) vcl::WrongKind(v, "binary data");
      r->Data = v.Bytes;
      gLog.push_back(r->Name() + ".Data");
    });
    p.Event("OnPing", &TRecorder::OnPing);
  }

  // The comma operator runs Note first, so the log line is written before the field is assigned.
  void SetCount(int v) { Note("Count", std::to_string(v)), Count = v; }
  void SetText(const std::string& v) { Note("Text", v), Text = v; }
  // Mood is logged as its number (mdAngry gives 1) and is not stored.
  void SetMood(TMood v) { Note("Mood", std::to_string(v)); }
  // The set is logged as its bit mask: [mdCalm, mdAngry] sets bits 0 and 1, which gives 3.
  void SetFlags(TSet<TMood> v) { Note("Flags", std::to_string(v.ToInt())); }
  // Logged as the signed 32-bit value of the colour, which is why a system colour constant appears
  // as a negative number in the test.
  void SetShade(TColor v) { Note("Shade", std::to_string(static_cast<int32_t>(v))); }
  void SetActive(bool v) { Note("Active", v ? "1" : "0"); }
  TStrings* GetLines() const { return Lines; }
  // Logs the parent the reader gives each child object. The expected log shows this entry before
  // the child's own properties, and shows no entry for the root, which has no enclosing object.
  void SetParentComponent(TComponent* Value) override {
    gLog.push_back(Name() + ".Parent=" + Value->Name());
  }
  // The base Loaded runs first; the first test checks afterwards that csLoading is clear.
  void Loaded() override {
    TComponent::Loaded();
    gLog.push_back(Name() + ".Loaded");
  }
  // The " loading" suffix shows whether the setter ran while the reader still had csLoading set.
  void Note(const std::string& prop, const std::string& value) {
    std::string state = ComponentState().Contains(csLoading) ? " loading" : "";
    gLog.push_back(Name() + "." + prop + "=" + value + state);
  }

  int Count = 0;
  std::string Text;
  TStrings* Lines;
  std::vector<uint8_t> Data;
  TNotifyEvent OnPing;
};

// The class of the root object in the form text. Because it extends TRecorder, the root's own
// properties are logged in the same way.
class TTestForm : public TRecorder {
public:
  using inherited = TRecorder;
  explicit TTestForm(TComponent* AOwner) : TRecorder(AOwner) {}

  // Field entries let the reader point First and Inner at the child objects of those names at any
  // depth, since Inner is nested inside First. Event values name handler entries. WrongShape takes
  // an extra int&, so it does not match TNotifyEvent and the reader refuses to assign it to
  // OnPing.
  static void DefineProperties(vcl::TPublished<TTestForm>& p) {
    p.Field("First", &TTestForm::First);
    p.Field("Inner", &TTestForm::Inner);
    p.Handler("FirstPing", &TTestForm::FirstPing);
    p.Handler("WrongShape", &TTestForm::WrongShape);
  }
  // Stores the sender, so the test can see that the event was bound to this method.
  void FirstPing(TObject* Sender) { Pinged = Sender; }
  void WrongShape(TObject*, int&) {}

  TRecorder* First = nullptr;
  TRecorder* Inner = nullptr;
  TObject* Pinged = nullptr;
};

class FormReader : public ::testing::Test {
protected:
  // Registering TTestForm lets the reader resolve the class name in the text. Each test gets a new
  // root with no owner.
  void SetUp() override {
    gLog.clear();
    vcl::RegisterClass<TTestForm>();
    form = new TTestForm(nullptr);
  }
  void TearDown() override { form->Free(); }
  // The third argument is the file name that error messages quote.
  void Read(const std::string& text) { vcl::ReadComponentFromText(form, text, "Test.dfm"); }
  // Returns the EReadError text, or "no error" when the read succeeds, so a case that should fail
  // but does not shows up as a mismatch.
  std::string ErrorOf(const std::string& text) {
    try {
      Read(text);
    } catch (const EReadError& e) {
      return e.Message;
    }
    return "no error";
  }

  TTestForm* form;
};

// The log shows that all of an object's properties are applied before its children appear, even
// those written after a child block (Count = 7 and Active = True). Loaded then runs once per
// component, root first, after the whole tree has been read.
TEST_F(FormReader, SettersRunInFileOrderWhileLoadingThenLoadedOnEveryComponent) {
  Read("object Main: TTestForm\n"
       "  Text = 'root'\n"
       "  object First: TRecorder\n"
       "    Count = 3\n"
       "    Text = 'one'\n"
       "    object Inner: TRecorder\n"
       "      Mood = mdAngry\n"
       "    end\n"
       "    Active = True\n"
       "  end\n"
       "  Count = 7\n"
       "end\n");
  std::vector<std::string> expected = {"Main.Text=root loading",
                                       "Main.Count=7 loading",
                                       "First.Parent=Main",
                                       "First.Count=3 loading",
                                       "First.Text=one loading",
                                       "First.Active=1 loading",
                                       "Inner.Parent=First",
                                       "Inner.Mood=1 loading",
                                       "Main.Loaded",
                                       "First.Loaded",
                                       "Inner.Loaded"};
  EXPECT_EQ(gLog, expected);
  ASSERT_NE(form->First, nullptr);
  EXPECT_EQ(form->First->Name(), "First");
  EXPECT_EQ(form->Inner->Owner(), form);
  // csLoading is cleared on nested children as well once reading ends.
  EXPECT_FALSE(form->Inner->ComponentState().Contains(csLoading));
}

TEST_F(FormReader, ValuesOfEveryKind) {
  // Covers doubled quotes, #n character codes, + joining strings across lines, a negative hex
  // number, a set, a colour identifier, a string list, hex binary data split over lines with
  // digits in mixed case, and an event bound to a handler.
  Read("object Main: TTestForm\n"
       "  Text = 'It''s '#1055#1088'-'#200 +\n"
       "    ' joined'\n"
       "  Count = -$10\n"
       "  Flags = [mdCalm, mdAngry]\n"
       "  Shade = clBtnFace\n"
       "  Lines.Strings = (\n"
       "    'a'\n"
       "    'b c')\n"
       "  Data = {\n"
       "    0A0b\n"
       "    FF}\n"
       "  OnPing = FirstPing\n"
       "end\n");
  // Each #n code becomes a single byte of the text; for example, #200 becomes byte 0xC8.
  EXPECT_EQ(form->Text, "It's \xCF\xF0-\xC8 joined");
  // -$10 is the hex value 16, negated.
  EXPECT_EQ(form->Count, -16);
  // Each string in Lines.Strings becomes one line, and Text ends every line with CR LF.
  EXPECT_EQ(form->Lines->Text(), "a\r\nb c\r\n");
  // Hex digits are read in pairs across line breaks and in either case, giving 0A, 0b and FF.
  EXPECT_EQ(form->Data, (std::vector<uint8_t>{0x0A, 0x0B, 0xFF}));
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "Main.Flags=3 loading"), gLog.end());
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "Main.Shade=-2147483633 loading"), gLog.end());
  // OnPing = FirstPing bound the event to the form's published handler, so calling it stores the
  // sender.
  ASSERT_TRUE(form->OnPing);
  form->OnPing(form);
  EXPECT_EQ(form->Pinged, form);
}

TEST_F(FormReader, BuiltInFilesFillBinaryData) {
  static const unsigned char bytes[] = {1, 2, 3};
  vcl::RegisterResource("tiny.bin", bytes, sizeof bytes);
  // The lookup ignores the folder part of the path: only tiny.bin is matched against the
  // registered resources.
  Read("object Main: TTestForm\n  Data = {file 'pictures\\tiny.bin'}\nend\n");
  EXPECT_EQ(form->Data, (std::vector<uint8_t>{1, 2, 3}));
}

// Every message names the root object and the file, then the line. Errors in a value add the
// failing Object.Property, while errors in the text's structure give only the line.
TEST_F(FormReader, ErrorsNameTheFormTheLineAndTheProperty) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"object Main: TTestForm\n  object X: TNoSuch\n  end\nend\n",
       "Error reading form Main (Test.dfm), line 2: class TNoSuch not found"},
      {"object Main: TTestForm\n  Count = 1\n  Colour = 2\nend\n",
       "Error reading form Main (Test.dfm), line 3, property Main.Colour: TTestForm has no "
       "property Colour"},
      {"object Main: TTestForm\n  object First: TRecorder\n    Count = 'x'\n  end\nend\n",
       "Error reading form Main (Test.dfm), line 3, property First.Count: an integer expected, "
       "found a string"},
      {"object Main: TTestForm\n  Mood = mdSleepy\nend\n",
       "Error reading form Main (Test.dfm), line 2, property Main.Mood: invalid property value "
       "'mdSleepy'"},
      {"object Main: TTestForm\n  OnPing = Nobody\nend\n",
       "Error reading form Main (Test.dfm), line 2, property Main.OnPing: TTestForm has no "
       "handler named Nobody"},
      {"object Main: TTestForm\n  OnPing = WrongShape\nend\n",
       "Error reading form Main (Test.dfm), line 2, property Main.OnPing: handler WrongShape "
       "does not fit this event"},
      {"object Main: TTestForm\n  Text = 'open\nend\n",
       "Error reading form Main (Test.dfm), line 2: unterminated string"},
      {"object Main: TTestForm\n  Count = 12abc\nend\n",
       "Error reading form Main (Test.dfm), line 2: malformed number"},
      {"object Main: TTestForm\n  Data = {ABC}\nend\n",
       "Error reading form Main (Test.dfm), line 2: odd number of hexadecimal digits"},
      {"object Main: TTestForm\n  Count = 1\n",
       "Error reading form Main (Test.dfm), line 3: \"end\" expected before the end of the text"},
      {"object Main: TTestForm\n  Data = {file 'missing.jpg'}\nend\n",
       "Error reading form Main (Test.dfm), line 2, property Main.Data: no built-in file named "
       "missing.jpg"},
      {"object Bad.Name: TTestForm\nend\n",
       "Error reading form Bad.Name (Test.dfm), line 1: 'Bad.Name' is not a valid component "
       "name"},
      {"object Main: TTestForm\n  object First: TRecorder\n  end\n  object First: TRecorder\n"
       "  end\nend\n",
       "Error reading form Main (Test.dfm), line 4: A component named First already exists"},
      {"object Main: TRecorder\nend\n",
       "Error reading form Main (Test.dfm), line 1: the form data describes a TRecorder, not a "
       "TTestForm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Frees the previous root and starts each case from a new, empty one.
    TearDown();
    form = new TTestForm(nullptr);
    EXPECT_EQ(ErrorOf(c.text), c.message);
  }
}

TEST_F(FormReader, EmbeddedFormDataIsFoundByTheClassOfItsTopObject) {
  // sizeof - 1 leaves the terminating zero out of the registered length.
  static const char dfm[] = "object Embedded: TTestForm\n  Count = 42\nend\n";
  // The resource name differs from the class name. The data is found because its top object is a
  // TTestForm, the class of the root passed in.
  vcl::RegisterResource("Embedded.dfm", dfm, sizeof dfm - 1);
  // Returns true when matching data was found; the root then takes its name from the text.
  ASSERT_TRUE(vcl::ReadComponentResource(form));
  EXPECT_EQ(form->Count, 42);
  EXPECT_EQ(form->Name(), "Embedded");
}

} // namespace
