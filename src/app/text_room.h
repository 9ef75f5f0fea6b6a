// How much room the texts of a questionnaire have on the main window, measured with the
// window's own fonts and drawn as its controls draw them. The places and fonts come from the
// window's form data, so the measure follows the window when the form changes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

enum class TTextPlace {
  Heading,  // the test's name or a result's title above the panel: one line
  TestList, // a test's name in the list of tests: one line
  Panel,    // description, question or result text: wrapped in the text panel
  OptionBox // the text beside an option's box: wrapped
};

struct TTextFit {
  bool InLines; // Needed and Room count lines of a wrapped place, else pixels of one line
  int Needed;
  int Room;
  bool WordTooWide; // a wrapped place: a word wider than the place is cut off
  bool Fits() const { return Needed <= Room && !WordTooWide; }
};

class TTextRoom {
public:
  // The list has a scroll bar, and less room, when it holds more tests than it shows.
  explicit TTextRoom(int listedTests);
  ~TTextRoom();
  TTextRoom(const TTextRoom&) = delete;
  TTextRoom& operator=(const TTextRoom&) = delete;

  // A line of plain characters is measured from the font's advances; any other text is laid
  // out as the control draws it. Both give what LayOut gives.
  TTextFit Measure(TTextPlace place, std::string_view text);
  // The text laid out by DrawTextA in the place, as its control draws it.
  TTextFit LayOut(TTextPlace place, std::string_view text);

private:
  struct TAreas;
  std::unique_ptr<TAreas> areas_;
};
