// The standard controls over the system's control windows (BUTTON, STATIC, LISTBOX), and
// TLabel, which its parent paints.
#pragma once

#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/string_list.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TLabel : public TGraphicControl {
public:
  using inherited = TGraphicControl;
  static void DefineProperties(vcl::TPublished<TLabel>& p);
  explicit TLabel(TComponent* AOwner);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  void Loaded() override;

protected:
  void Paint() override;
  void TextChanged() override { AdjustBounds(); }
  VCL_BEGIN_MESSAGE_MAP
  VCL_MESSAGE_HANDLER(CM_FONTCHANGED, CMFontChanged)
  VCL_END_MESSAGE_MAP(TGraphicControl)
  void CMFontChanged(TMessage& Message);
  UINT DrawFlags() const;
  bool GetAccessibleChild(TAccessibleChild& Child) override;
  // Fits the label to its text when AutoSize is on.
  void AdjustBounds();

private:
  bool FAutoSize = true;
  bool FTransparent = false;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TAlignment FAlignment = taLeftJustify;
};

class TButton : public TWinControl {
public:
  using inherited = TWinControl;
  static void DefineProperties(vcl::TPublished<TButton>& p);
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }
  // Clicks the button as a press would: a button with a ModalResult hands it to its form,
  // which ends the form's modal loop.
  void Click() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;

private:
  bool FDefault = false;
  bool FCancel = false;
  int FModalResult = 0;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A single-line text field over the system's EDIT class. The settings live here while there
// is no window and are handed to each new one.
class TCustomEdit : public TWinControl {
public:
  using inherited = TWinControl;
  static void DefineProperties(vcl::TPublished<TCustomEdit>& p);
  explicit TCustomEdit(TComponent* AOwner);

  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  bool Modified() const;
  void SetModified(bool Value);

  // The selection, in characters from the start of the text.
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  std::string SelText() const;
  void SetSelText(const std::string& Value);
  void SelectAll();
  void Clear() { SetTextProp(""); }
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();

  TNotifyEvent OnChange;

protected:
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void Dispatch(TMessage& Message) override;
  virtual void Change();

private:
  DWORD Selection() const; // EM_GETSEL: start in the low word, end in the high
  int FMaxLength = 0;      // 0: as long as the field allows
  char FPasswordChar = '\0';
  bool FReadOnly = false;
  TEditCharCase FCharCase = ecNormal;
};

class TEdit : public TCustomEdit {
public:
  using inherited = TCustomEdit;
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

// Base of the check box and the radio button: the state lives here, the window shows it.
class TButtonControl : public TWinControl {
public:
  using inherited = TWinControl;
  static void DefineProperties(vcl::TPublished<TButtonControl>& p);
  explicit TButtonControl(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  virtual void SetChecked(bool Value) = 0;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

protected:
  void InitializeWindow() override;
  void ShowState();
  bool FChecked = false;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TButtonControl {
public:
  using inherited = TButtonControl;
  explicit TCheckBox(TComponent* AOwner);
  // OnClick runs only when the state changes, from code or from the user.
  void SetChecked(bool Value) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
};

class TRadioButton : public TButtonControl {
public:
  using inherited = TButtonControl;
  explicit TRadioButton(TComponent* AOwner);
  // Ticking one unticks the other radio buttons of the same parent; only the button that
  // becomes ticked runs OnClick.
  void SetChecked(bool Value) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
};

class TListBox;

// The items of a list box: kept here, and in the window while it exists.
class TListBoxStrings : public TStrings {
public:
  using inherited = TStrings;
  explicit TListBoxStrings(TListBox* ListBox) : FListBox(ListBox) {}
  int Count() const override { return static_cast<int>(FItems.size()); }
  std::string Get(int Index) const override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  int Add(const std::string& S) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;

private:
  friend class TListBox;
  void InsertItem(int Index, const std::string& S);
  TListBox* FListBox;
  std::vector<std::pair<std::string, TObject*>> FItems;
};

class TListBox : public TWinControl {
public:
  using inherited = TWinControl;
  static void DefineProperties(vcl::TPublished<TListBox>& p);
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  // -1 when nothing is selected.
  int ItemIndex();
  void SetItemIndex(int Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  void Clear() { FItems->Clear(); }

protected:
  void CreateParams(TCreateParams& Params) override;
  void InitializeWindow() override;
  void DestroyWnd() override;
  void Dispatch(TMessage& Message) override;

private:
  friend class TListBoxStrings;
  TListBoxStrings* FItems;
  int FItemIndex = -1; // while there is no window
  int FItemHeight = 13;
  bool FSorted = false;
};

class TStaticText : public TWinControl {
public:
  using inherited = TWinControl;
  static void DefineProperties(vcl::TPublished<TStaticText>& p);
  explicit TStaticText(TComponent* AOwner);

  // With AutoSize the control fits its text on one line; without, the text wraps at word
  // boundaries inside the control's fixed size.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  void Loaded() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void TextChanged() override { AdjustBounds(); }
  VCL_BEGIN_MESSAGE_MAP
  VCL_MESSAGE_HANDLER(CM_FONTCHANGED, CMFontChanged)
  VCL_END_MESSAGE_MAP(TWinControl)
  void CMFontChanged(TMessage& Message);
  void AdjustBounds();

private:
  bool FAutoSize = true;
  bool FShowAccelChar = true;
  TAlignment FAlignment = taLeftJustify;
  TStaticBorderStyle FBorderStyle = sbsNone;
};

namespace vcl {
// The size of Text in Font as DrawTextA measures it; Width > 0 wraps at that width.
SIZE MeasureText(TFont* Font, const std::string& Text, UINT Flags, int Width = 0);
} // namespace vcl
