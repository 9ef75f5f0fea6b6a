// The worked example of the file format: one single-choice and one multiple-choice question,
// every line ending in CR LF. The reader, main-window and end-to-end tests all run on it.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// One entry a line, without line ends.
inline std::vector<std::string> MorningHabitsLines() {
  return {"$nam",
          "Morning habits",
          "Two questions about how you start the day.",
          "$vop-c",
          "How do you wake up?",
          "$var",
          "At the first alarm",
          "2",
          "$var",
          "After several alarms",
          "0",
          "$env",
          "$vop-r",
          "What do you have in the morning?",
          "$var",
          "A glass of water",
          "1",
          "$var",
          "A full breakfast",
          "2",
          "$env",
          "$otv",
          "0",
          "3",
          "$stop",
          "1",
          "Slow starter",
          "Give your mornings more time.",
          "2",
          "Early bird",
          "You meet the day ready.",
          "$end"};
}

inline std::string MorningHabits() {
  std::string out;
  for (const std::string& line : MorningHabitsLines())
    (out += line) += "\r\n";
  return out;
}

} // namespace testsupport

inline const std::string kMorningHabits = testsupport::MorningHabits();
