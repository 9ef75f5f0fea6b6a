/*
 * Implements case-insensitive cp1251 comparison, the generic TStrings operations built only on the
 * virtual Count/Get/Insert/Delete/Clear, and TStringList, which stores text-object pairs in one
 * vector. Every TStringList edit brackets its change with Changing() and Changed(), which fire
 * OnChanging and OnChange only while UpdateCount() is 0. BeginUpdate/EndUpdate nest, and only the
 * outermost pair reaches SetUpdateState, so a batch such as SetText or Assign notifies once. A
 * sorted list keeps its order through Add and Find; Put, Insert and InsertMany refuse it.
 */
#include "vcl/string_list.h"

#include <algorithm>
#include <cstddef>

#include "vcl/exceptions.h"

namespace vcl {

// Only ASCII a-z, bytes from 0xE0 up and 0xB8 change; every other byte passes through as it is.
static unsigned char UpperCp1251(unsigned char ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 32;
  if (ch >= 0xE0) return ch - 32; // а..я -> А..Я
  if (ch == 0xB8) return 0xA8;    // ё -> Ё
  return ch;
}

// Compares byte by byte after upper-casing; when one string is a prefix of the other the shorter
// sorts first, so "ab" against "ABC" gives -1.
int CompareTextCp1251(const std::string& A, const std::string& B) {
  size_t n = std::min(A.size(), B.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char a = UpperCp1251(static_cast<unsigned char>(A[i]));
    unsigned char b = UpperCp1251(static_cast<unsigned char>(B[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

} // namespace vcl

void TStrings::IndexError(int Index) {
  throw EStringListError(Format("List index out of bounds (%d)", Index));
}

// The object is read before Delete because the pair is gone afterwards; Insert then PutObject
// restore it at the same index.
void TStrings::Put(int Index, const std::string& S) {
  TObject* obj = GetObject(Index);
  Delete(Index);
  Insert(Index, S);
  PutObject(Index, obj);
}

TObject* TStrings::GetObject(int) const {
  return nullptr;
}
void TStrings::PutObject(int, TObject*) {}

// The index is Count() taken before the insert, so an empty list returns 0.
int TStrings::Add(const std::string& S) {
  int index = Count();
  Insert(index, S);
  return index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int index = Add(S);
  PutObject(index, AObject);
  return index;
}

void TStrings::AddStrings(const TStrings* Strings) {
  BeginUpdate();
  for (int i = 0; i < Strings->Count(); ++i)
    AddObject(Strings->Get(i), Strings->GetObject(i));
  EndUpdate();
}

int TStrings::CompareStrings(const std::string& A, const std::string& B) const {
  return vcl::CompareTextCp1251(A, B);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(Get(i), S) == 0) return i;
  return -1;
}

std::string TStrings::Text() const {
  std::string result;
  for (int i = 0; i < Count(); ++i) {
    result += Get(i);
    result += "\r\n";
  }
  return result;
}

// Splitting sketch: "a\r\nb\n\nc" gives a, b, an empty line, c; a trailing break adds no empty
// last line, and an empty Value leaves the list empty.
void TStrings::SetText(const std::string& Value) {
  BeginUpdate();
  Clear();
  size_t pos = 0;
  while (pos < Value.size()) {
    size_t end = Value.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = Value.size();
    Add(Value.substr(pos, end - pos));
    pos = end;
    // CR and LF are each skipped at most once, so "\r\n" is one break but "\n\r" is two.
    if (pos < Value.size() && Value[pos] == '\r') ++pos;
    if (pos < Value.size() && Value[pos] == '\n') ++pos;
  }
  EndUpdate();
}

void TStrings::Assign(TPersistent* Source) {
  // The self check matters: Clear would otherwise empty the source before AddStrings copies it.
  if (auto* other = dynamic_cast<TStrings*>(Source)) {
    if (other == this) return;
    BeginUpdate();
    Clear();
    AddStrings(other);
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

void TStrings::BeginUpdate() {
  // SetUpdateState runs before the count rises, so in TStringList the outer BeginUpdate still
  // fires OnChanging.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // Extra EndUpdate calls at count 0 are ignored; the count reaches 0 before SetUpdateState, so
  // OnChange fires once.
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

TStringList::~TStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
}

std::string TStringList::Get(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FList[Index].first;
}

void TStringList::Put(int Index, const std::string& S) {
  // Changing a line's text could break the sorted order, so it is refused.
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Index < 0 || Index >= Count()) IndexError(Index);
  Changing();
  FList[Index].first = S;
  Changed();
}

TObject* TStringList::GetObject(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FList[Index].second;
}

void TStringList::PutObject(int Index, TObject* AObject) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  Changing();
  FList[Index].second = AObject;
  Changed();
}

int TStringList::Add(const std::string& S) {
  if (!FSorted) {
    int index = Count();
    InsertItem(index, S, nullptr);
    return index;
  }
  int index = 0;
  // Find leaves index at the match or the insertion point; with dupAccept the new line goes in
  // front of its equals.
  if (Find(S, index)) {
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, S, nullptr);
  return index;
}

void TStringList::Insert(int Index, const std::string& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > Count()) IndexError(Index);
  InsertItem(Index, S, nullptr);
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  FList.insert(FList.begin() + Index, {S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

// Compacts in place: read scans every line, write marks where the next kept line goes, and count -
// write is how many were removed.
int TStringList::DeleteIf(const std::function<bool(const std::string&, TObject*)>& Remove) {
  const size_t count = FList.size();
  size_t read = 0, write = 0;
  Changing();
  try {
    for (; read < count; ++read) {
      if (Remove(FList[read].first, FList[read].second)) continue;
      if (write != read) FList[write] = std::move(FList[read]);
      ++write;
    }
  } catch (...) {
    // The line being examined and those after it close up behind the ones kept.
    for (; read < count; ++read, ++write)
      if (write != read) FList[write] = std::move(FList[read]);
    FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(write), FList.end());
    Changed();
    throw;
  }
  FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(write), FList.end());
  Changed();
  return static_cast<int>(count - write);
}

void TStringList::InsertMany(int Count, const std::function<int(int)>& Before,
                             const std::function<std::string(int)>& Make) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  if (Count <= 0) return;
  const int old = this->Count();
  for (int k = 0, previous = 0; k < Count; ++k) {
    const int before = Before(k);
    // All of Before is checked before anything changes, so a bad index throws with the list and
    // its events untouched.
    if (before < previous || before > old) IndexError(before);
    previous = before;
  }
  // New line k stands at Before(k) + k once every line has moved down past the new lines in
  // front of it.
  auto place = [&Before](int k) { return static_cast<size_t>(Before(k)) + static_cast<size_t>(k); };
  // Once reserved, resize cannot reallocate, so no step after Changing can fail for lack of
  // memory.
  FList.reserve(FList.size() + static_cast<size_t>(Count)); // the one step that may fail
  Changing();
  FList.resize(FList.size() + static_cast<size_t>(Count));
  // From the back: nothing a line moves over is still to be read.
  size_t from = static_cast<size_t>(old), to = FList.size();
  // Example: old [A,B,C], Count 2, Before(0)=1, Before(1)=3: slot 4 is cleared, C and B move to 3
  // and 2, slot 1 is cleared, giving [A,_,B,C,_] with place(0)=1 and place(1)=4.
  for (int k = Count - 1; k >= 0; --k) {
    for (const size_t before = static_cast<size_t>(Before(k)); from > before;)
      FList[--to] = std::move(FList[--from]);
    --to;
    FList[to].first.clear();
    FList[to].second = nullptr;
  }
  int made = 0;
  try {
    for (; made < Count; ++made)
      FList[place(made)].first = Make(made);
  } catch (...) {
    // The places of the lines not made close up, and the list ends where it ended before
    // plus the lines made.
    size_t write = place(made), read = write;
    // In the example, should Make(1) throw, write and read start at 4, slot 4 is skipped and the
    // list ends as [A,new0,B,C].
    for (int k = made; read < FList.size(); ++read) {
      if (k < Count && read == place(k)) {
        ++k;
        continue;
      }
      FList[write++] = std::move(FList[read]);
    }
    FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(write), FList.end());
    Changed();
    throw;
  }
  Changed();
}

void TStringList::Clear() {
  // An empty list returns without sending OnChanging or OnChange.
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

int TStringList::CompareStrings(const std::string& A, const std::string& B) const {
  if (FCaseSensitive) return A < B ? -1 : (A == B ? 0 : 1);
  return TStrings::CompareStrings(A, B);
}

// Lower-bound search: lo ends at the first line not less than S; for [a,c,e] and "d", mid 1 moves
// lo to 2, mid 2 moves hi to 1, and Index is 2.
bool TStringList::Find(const std::string& S, int& Index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = CompareStrings(FList[mid].first, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Without dupAccept, setting lo to mid ends the loop at once with Index on that match.
        if (FDuplicates != dupAccept) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

int TStringList::IndexOf(const std::string& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int index = 0;
  return Find(S, index) ? index : -1;
}

// stable_sort keeps lines that compare equal in their current order.
void TStringList::Sort() {
  Changing();
  std::stable_sort(FList.begin(), FList.end(), [this](const auto& a, const auto& b) {
    return CompareStrings(a.first, b.first) < 0;
  });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // The list is sorted before the flag is set; turning Sorted off leaves the order as it is.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  // The order depends on the comparison, so a sorted list is sorted again under the new rule.
  if (FSorted) Sort();
}

// Maps the outermost BeginUpdate and EndUpdate to a single OnChanging and OnChange.
void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}
