// TStrings and TStringList: lists of Windows-1251 byte strings with change notification.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vcl/component.h"
#include "vcl/events.h"

class TStrings : public TPersistent {
public:
  using inherited = TPersistent;
  static void DefineProperties(vcl::TPublished<TStrings>& p);
  virtual int Count() const = 0;
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual TObject* GetObject(int Index) const;
  virtual void PutObject(int Index, TObject* AObject);
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  virtual int Add(const std::string& S);
  int AddObject(const std::string& S, TObject* AObject);
  void AddStrings(const TStrings* Strings);
  std::string Strings(int Index) const { return Get(Index); }
  std::string operator[](int Index) const { return Get(Index); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  virtual int IndexOf(const std::string& S) const;

  // Every line followed by CR LF; setting splits at CR LF, CR or LF.
  std::string Text() const;
  void SetText(const std::string& Value);

  void Assign(TPersistent* Source) override;
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

protected:
  // Told when a batch of changes begins (true) and ends (false).
  virtual void SetUpdateState(bool Updating) {}
  // Case rules shared by IndexOf and sorting; TStrings compares without regard to case.
  virtual int CompareStrings(const std::string& A, const std::string& B) const;
  [[noreturn]] static void IndexError(int Index);

private:
  int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
  using inherited = TStrings;
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return static_cast<int>(FList.size()); }
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  int Add(const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  int IndexOf(const std::string& S) const override;

  // Bulk edits in one pass over the list, in time linear in its length; lines move, none is
  // copied, and OnChanging/OnChange come once.
  //
  // Deletes every line for which Remove(text, object) holds and keeps the others in their
  // order, so a sorted list allows it. Returns how many went. Should Remove throw, the lines
  // it found before stay deleted, every other line stays, and the exception goes on.
  int DeleteIf(const std::function<bool(const std::string&, TObject*)>& Remove);

  // Inserts Count new lines: new line k (0 <= k < Count) goes in front of the line that has
  // index Before(k) now (Count() for the end), with the text Make(k) and no object. Before
  // does not throw and does not decrease with k. Refused on a sorted list, as Insert is. The
  // list grows once, to exactly its new length: should that fail, nothing changes. The texts
  // are made from k = 0 on; should Make(k) throw, new lines 0..k-1 stay in place, the list is
  // otherwise as before, and the exception goes on.
  void InsertMany(int Count, const std::function<int(int)>& Before,
                  const std::function<std::string(int)>& Make);

  // Binary search in a sorted list; Index is where S is or would go.
  bool Find(const std::string& S, int& Index) const;
  void Sort();

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  void SetUpdateState(bool Updating) override;
  int CompareStrings(const std::string& A, const std::string& B) const override;
  virtual void Changed();
  virtual void Changing();

private:
  void InsertItem(int Index, const std::string& S, TObject* AObject);

  std::vector<std::pair<std::string, TObject*>> FList;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = dupIgnore;
};

namespace vcl {
// Compares cp1251 text without regard to case (Latin and Cyrillic letters).
int CompareTextCp1251(const std::string& A, const std::string& B);
} // namespace vcl
