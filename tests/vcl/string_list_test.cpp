/*
 * Tests TStringList through its public calls: editing and text conversion, index errors, change
 * notification with nested update batches, sorted mode, and the bulk calls DeleteIf and
 * InsertMany. The later tests check what a list holds after a predicate, a line maker or an
 * allocation throws partway through, and read the contents back through Held. A failing-allocation
 * scope makes each allocation fail in turn, so the memory test walks every failure point until one
 * run completes.
 */
#include "vcl/string_list.h"

#include <gtest/gtest.h>

#include <new>

#include "support/failing_allocation.h"
#include "vcl/exceptions.h"

namespace {

TEST(StringList, EditingAndText) {
  TStringList list;
  list.Add("one");
  list.Add("two");
  list.Insert(0, "zero");
  list.Delete(1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(0), "zero");
  EXPECT_EQ(list[1], "two");
  EXPECT_EQ(list.Text(), "zero\r\ntwo\r\n");
  // Each of \r\n, \n and \r ends a line, so four lines come out, and the last one needs no line
  // end.
  list.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list[3], "d");
  list.SetText("x\r\n\r\n");
  EXPECT_EQ(list.Count(), 2);      // the blank line is kept, the final line end adds none
  EXPECT_EQ(list.IndexOf("X"), 0); // case does not count by default
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("X"), -1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, BadIndexesRaise) {
  TStringList list;
  list.Add("a");
  try {
    list.Strings(1);
    FAIL();
  } catch (const EStringListError& e) {
    // The message carries the bad index in parentheses.
    EXPECT_EQ(e.Message, "List index out of bounds (1)");
  }
  // Delete below zero and Insert past the end raise the same error type as a bad read.
  EXPECT_THROW(list.Delete(-1), EStringListError);
  EXPECT_THROW(list.Insert(3, "x"), EStringListError);
}

TEST(StringList, OnChangeFiresPerEditOrOncePerBatch) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changes;
  };
  list.Add("a");
  list.Add("b");
  EXPECT_EQ(changes, 2);
  // Edits between BeginUpdate and its matching EndUpdate fire nothing, and the inner EndUpdate
  // still leaves the outer batch open; only the outer EndUpdate fires, once, taking changes from 2
  // to 3.
  list.BeginUpdate();
  list.Add("c");
  list.Delete(0);
  list.BeginUpdate();
  list.Clear();
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
  list.EndUpdate();
  EXPECT_EQ(changes, 3);
  TStringList other;
  other.SetText("x\ny");
  // Assign counts as one change, not one per copied line.
  list.Assign(&other);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(list.Text(), other.Text());
}

TEST(StringList, SortedListsKeepOrderAndIgnoreDuplicates) {
  TStringList list;
  list.SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig", "apple"})
    list.Add(s);
  // Order ignores case, and "apple" matches the "Apple" already held, so it is dropped: four adds
  // leave three lines.
  EXPECT_EQ(list.Text(), "Apple\r\nfig\r\npear\r\n");
  EXPECT_EQ(list.IndexOf("FIG"), 1);
  // A sorted list refuses Insert at a chosen place.
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  // Cyrillic letters fold too: "\xE1" is lower-case be, "\xC1" upper-case.
  EXPECT_EQ(vcl::CompareTextCp1251("\xE1", "\xC1"), 0);
}

// Copies the lines out in index order so that whole contents compare with EXPECT_EQ.
std::vector<std::string> Held(const TStringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list[i]);
  return out;
}

using Lines = std::vector<std::string>;

TEST(StringList, DeleteIfKeepsTheOrderOfTheRestAlsoOnASortedList) {
  TObject tag;
  TStringList list;
  for (const char* s : {"b1", "a", "b2", "c", "b3"})
    list.Add(s);
  // The tag is on "c", which moves from index 3 to 1 once the b lines go.
  list.PutObject(3, &tag);
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  auto startsWithB = [](const std::string& s, TObject*) { return s[0] == 'b'; };
  // DeleteIf returns how many lines it removed and fires OnChange once for the whole pass.
  EXPECT_EQ(list.DeleteIf(startsWithB), 3);
  EXPECT_EQ(Held(list), (Lines{"a", "c"}));
  EXPECT_EQ(list.Objects(1), &tag) << "objects go with their lines";
  EXPECT_EQ(changes, 1);
  // A second pass finds nothing to remove, returns 0 and leaves the list as it was.
  EXPECT_EQ(list.DeleteIf(startsWithB), 0);
  EXPECT_EQ(Held(list), (Lines{"a", "c"}));

  TStringList sorted;
  sorted.SetSorted(true);
  for (const char* s : {"b1", "a", "b2", "c", "b3", "d"})
    sorted.Add(s);
  EXPECT_EQ(sorted.DeleteIf(startsWithB), 3);
  EXPECT_EQ(Held(sorted), (Lines{"a", "c", "d"}));
  sorted.Add("b");
  // "b" lands between "a" and "c", so the sorted list still orders new lines after DeleteIf.
  EXPECT_EQ(Held(sorted), (Lines{"a", "b", "c", "d"})) << "still sorted";
}

TEST(StringList, DeleteIfStoppedByAnExceptionKeepsWhatItHadNotDeleted) {
  TStringList list;
  for (const char* s : {"x1", "a", "x2", "stop", "x3", "b"})
    list.Add(s);
  auto remove = [](const std::string& s, TObject*) {
    if (s == "stop") throw Exception("stopped");
    return s[0] == 'x';
  };
  EXPECT_THROW(list.DeleteIf(remove), Exception);
  // The predicate throws on "stop": "x1" and "x2" before it are gone, while "stop" and everything
  // after it, "x3" included, stay.
  EXPECT_EQ(Held(list), (Lines{"a", "stop", "x3", "b"}));
}

TEST(StringList, InsertManyPutsEachNewLineInFrontOfItsLine) {
  TObject tag;
  TStringList list;
  for (const char* s : {"a", "b", "c"})
    list.Add(s);
  list.PutObject(1, &tag);
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  // before[k] is the index in the old list of the line that new line k goes in front of; 3 equals
  // the old count, so "new3" goes at the end, and equal places keep their k order.
  const int before[] = {0, 0, 2, 3};
  list.InsertMany(
      4, [&](int k) { return before[k]; }, [](int k) { return "new" + std::to_string(k); });
  EXPECT_EQ(Held(list), (Lines{"new0", "new1", "a", "b", "new2", "c", "new3"}));
  // "b" moved from 1 to 3 and kept its tag; a new line carries no object.
  EXPECT_EQ(list.Objects(3), &tag);
  EXPECT_EQ(list.Objects(4), nullptr);
  EXPECT_EQ(changes, 1);

  TStringList empty;
  // On an empty list place 0 is the end, so the one line is appended.
  empty.InsertMany(1, [](int) { return 0; }, [](int) { return std::string("only"); });
  EXPECT_EQ(Held(empty), Lines{"only"});
  // Places 1 then 0 go back, and place 2 is past the one-line list; both raise, and the check
  // below shows the list unchanged.
  EXPECT_THROW(empty.InsertMany(
                   2, [](int k) { return 1 - k; }, [](int) { return std::string(); }),
               EStringListError)
      << "places that go back";
  EXPECT_THROW(empty.InsertMany(1, [](int) { return 2; }, [](int) { return std::string(); }),
               EStringListError);
  EXPECT_EQ(Held(empty), Lines{"only"});

  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Add("a");
  // A sorted list refuses InsertMany just as it refuses Insert.
  EXPECT_THROW(sorted.InsertMany(1, [](int) { return 0; }, [](int) { return std::string("x"); }),
               EStringListError);
  EXPECT_EQ(Held(sorted), Lines{"a"});
}

TEST(StringList, InsertManyStoppedByAnExceptionKeepsTheLinesMadeAndNothingElse) {
  const Lines text{"a", "b", "c", "d", "e"};
  const int before[] = {0, 2, 2, 5};
  // make throws for line k == fail, so fail = 4 never throws and all four new lines are made.
  for (int fail = 0; fail <= 4; ++fail) {
    SCOPED_TRACE(testing::Message() << "Make fails at " << fail);
    TStringList list;
    for (const std::string& s : text)
      list.Add(s);
    auto make = [&](int k) {
      if (k == fail) throw Exception("no");
      return "new" + std::to_string(k);
    };
    if (fail < 4) {
      EXPECT_THROW(list.InsertMany(4, [&](int k) { return before[k]; }, make), Exception);
    } else {
      list.InsertMany(4, [&](int k) { return before[k]; }, make);
    }
    Lines expected;
    // Rebuilds the expected text: before each old line i come the new lines placed there whose k
    // was made before the failure; with fail = 2 that is new0, a, b, new1, c, d, e.
    for (int i = 0, k = 0; i <= 5; ++i) {
      for (; k < 4 && before[k] == i; ++k)
        if (k < fail) expected.push_back("new" + std::to_string(k));
      if (i < 5) expected.push_back(text[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Held(list), expected);
  }
}

TEST(StringList, InsertManyOutOfMemoryAtAnyStepLeavesTheTextWhole) {
  const Lines text{"first line", "second line", "third line, somewhat longer than the others"};
  // Moves the failing allocation one further each round, until InsertMany runs without bad_alloc.
  for (long after = 0;; ++after) {
    SCOPED_TRACE(testing::Message() << "allocation " << after << " fails");
    TStringList list;
    for (const std::string& s : text)
      list.Add(s);
    bool threw = false;
    {
      // Only the InsertMany call runs inside this scope, so Held and the checks run outside it.
      failing_allocation::Scope fail(after);
      try {
        list.InsertMany(
            3, [](int k) { return k; },
            [](int k) { return "a new line long enough to take memory of its own " +
                               std::to_string(k); });
      } catch (const std::bad_alloc&) {
        threw = true;
      }
    }
    Lines held = Held(list);
    Lines withoutNew;
    int made = 0;
    // Splits the held lines into new ones, which are counted, and old ones, which must equal the
    // starting text exactly.
    for (const std::string& s : held) {
      if (s.rfind("a new line", 0) == 0)
        ++made;
      else
        withoutNew.push_back(s);
    }
    EXPECT_EQ(withoutNew, text);
    // With place k, new line k goes in front of old line k, so the made lines sit at indexes 0, 2,
    // 4 and each ends with its own digit.
    for (int k = 0; k < made; ++k)
      EXPECT_EQ(held[static_cast<size_t>(2 * k)].back(), static_cast<char>('0' + k))
          << "the new lines made are the first ones, each in its place";
    // A run without bad_alloc must have made all three lines, and it ends the loop.
    if (!threw) {
      EXPECT_EQ(made, 3);
      break;
    }
  }
}

} // namespace
