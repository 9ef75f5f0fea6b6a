#include "app/text_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const TTextPlace kPlaces[] = {TTextPlace::Heading, TTextPlace::TestList, TTextPlace::Panel,
                              TTextPlace::OptionBox};

// Texts growing a character at a time from one letter to well past every place's width, so
// each place meets the text that just fits and the one that just does not; every byte alone
// and inside a word; and what only the layout handles: tabs, prefix marks, line ends.
std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  const std::string sentence = "Describe, in a few words, what you usually do every morning ";
  std::string growing;
  for (int i = 0; i < 12 * int(sentence.size()); ++i)
    texts.push_back(growing += sentence[size_t(i) % sentence.size()]);
  std::string word;
  for (int i = 0; i < 120; ++i)
    texts.push_back(word += char('a' + i % 26)); // one word that ends up wider than a line
  for (int byte = 1; byte < 256; ++byte) {
    texts.push_back(std::string(1, char(byte)));
    texts.push_back("Mor" + std::string(1, char(byte)) + "ning habits");
  }
  for (const char* special :
       {"Morning\thabits", "Tom && Jerry", "&Morning", "trailing&", "two\r\nlines", "lone\nLF",
        "   ", "word   ", "\xcf\xf0\xe8\xe2\xe5\xf2"})
    texts.push_back(special);
  return texts;
}

TEST(TextRoom, MeasuringFromTheFontsAdvancesGivesWhatTheLayoutGives) {
  for (int listed : {1, 100}) { // with and without the list's scroll bar
    TTextRoom room(listed);
    for (const std::string& text : Texts()) {
      for (TTextPlace place : kPlaces) {
        const TTextFit measured = room.Measure(place, text);
        const TTextFit laidOut = room.LayOut(place, text);
        SCOPED_TRACE("place " + std::to_string(int(place)) + ", text \"" + text + "\"");
        EXPECT_EQ(measured.InLines, laidOut.InLines);
        EXPECT_EQ(measured.Needed, laidOut.Needed);
        EXPECT_EQ(measured.Room, laidOut.Room);
        EXPECT_EQ(measured.WordTooWide, laidOut.WordTooWide);
      }
    }
  }
}

} // namespace
