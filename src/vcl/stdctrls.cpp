/*
 * Holds the standard controls: a windowless label drawn with DrawText, and controls backed by
 * system window classes that keep their state in fields and push it to the window whenever one
 * exists. Each windowed control names its class and styles in CreateParams and copies its fields
 * into a fresh window in InitializeWindow. Its Dispatch turns CN_COMMAND notifications, with the
 * code in the high word of WParam, into Click, DblClick or a state change. Auto-sizing controls
 * measure text with MeasureText, skip it while loading and do it again in Loaded.
 */
#include "vcl/stdctrls.h"

#include <algorithm>

#include "vcl/exceptions.h"
#include "vcl/forms.h"

namespace vcl {

// Measures on a screen device context with the font selected, and DT_CALCRECT only fills the
// rectangle. Width bounds word wrapping; with 0 and DT_SINGLELINE the rectangle grows to fit the
// text.
SIZE MeasureText(TFont* Font, const std::string& Text, UINT Flags, int Width) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  RECT r{0, 0, Width, 0};
  // An empty text still has the height of one line.
  std::string text = Text.empty() ? std::string(" ") : Text;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, Flags | DT_CALCRECT);
  // The previous font goes back in before the context is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  SIZE size{r.right - r.left, r.bottom - r.top};
  // Measured as a space to keep one line's height, then reported with no width.
  if (Text.empty()) size.cx = 0;
  return size;
}

} // namespace vcl

// TLabel

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // Opaque by default, so Paint fills its background; SetTransparent clears csOpaque.
  FWidth = 65;
  FHeight = 17;
  FControlStyle << csOpaque;
}

// Wrapping and single-line are exclusive. Without ShowAccelChar, DT_NOPREFIX shows '&' as written.
// Left alignment adds no flag.
UINT TLabel::DrawFlags() const {
  UINT flags = DT_EXPANDTABS;
  flags |= FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  if (FAlignment == taCenter) flags |= DT_CENTER;
  if (FAlignment == taRightJustify) flags |= DT_RIGHT;
  return flags;
}

void TLabel::AdjustBounds() {
  // Skipped while loading, since other properties may still change; Loaded runs it once everything
  // is set.
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  SIZE size =
      vcl::MeasureText(FFont, FText, DrawFlags() & ~(DT_CENTER | DT_RIGHT), FWordWrap ? FWidth : 0);
  int width = FWordWrap ? FWidth : size.cx;
  int left = FLeft;
  // Right-justified labels keep their right edge: FLeft 10, FWidth 65 and a measured width of 40
  // give left 35, so the right edge stays at 75. Centred labels keep their left edge.
  if (FAlignment == taRightJustify) left += FWidth - width;
  SetBounds(left, FTop, width, size.cy);
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::CMFontChanged(TMessage& Message) {
  // The base handles the message first, then the label is measured with the new font.
  TGraphicControl::Dispatch(Message);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  // A transparent label drops csOpaque so that what lies behind it shows through; Paint then skips
  // the fill.
  if (Value)
    FControlStyle >> csOpaque;
  else
    FControlStyle << csOpaque;
  Invalidate();
}

void TLabel::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  // Wrapping changes the measured height, and without wrapping the width too, so the label is
  // measured again and repainted.
  AdjustBounds();
  Invalidate();
}

void TLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // Alignment only moves the text inside the current bounds; the size stays.
  Invalidate();
}

void TLabel::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  AdjustBounds();
  Invalidate();
}

void TLabel::Paint() {
  TRect r(0, 0, FWidth, FHeight);
  if (!FTransparent) {
    FCanvas->Brush()->SetColor(FColor);
    FCanvas->FillRect(r);
  }
  // bsClear keeps DrawText from filling a box behind the text, after any opaque fill above.
  FCanvas->Brush()->SetStyle(bsClear);
  FCanvas->Font()->Assign(FFont);
  // Disabled text is drawn in clGrayText on the canvas font, after the copy, so FFont keeps its
  // own colour.
  if (!FEnabled) FCanvas->Font()->SetColor(clGrayText);
  FCanvas->DrawText(FText, r, DrawFlags());
}

// TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  // Replaces the inherited style set with these three flags.
  FControlStyle = TControlStyle{csSetCaption, csOpaque, csDoubleClicks};
  FWidth = 75;
  FHeight = 25;
  FTabStop = true;
}

void TButton::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, "BUTTON");
  // The default-button style is chosen at creation; SetDefault changes it on a live window.
  Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool Value) {
  if (Value == FDefault) return;
  FDefault = Value;
  // BM_SETSTYLE with TRUE makes the live window redraw with its new style; without a window,
  // CreateParams applies FDefault later.
  if (FHandle) SendMessageA(FHandle, BM_SETSTYLE, Value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  // The form's modal result is set before TWinControl::Click runs; mrNone leaves the form alone.
  if (FModalResult != mrNone)
    if (TForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TWinControl::Click();
}

void TButton::Dispatch(TMessage& Message) {
  // Command notifications stop here; only BN_CLICKED is acted on.
  if (Message.Msg == CN_COMMAND) {
    if (HIWORD(Message.WParam) == BN_CLICKED) Click();
    return;
  }
  if (Message.Msg == CM_DIALOGKEY) {
    // Enter presses the default button, Escape the cancel button.
    bool mine =
        (Message.WParam == VK_RETURN && FDefault) || (Message.WParam == VK_ESCAPE && FCancel);
    // BM_CLICK makes the window report BN_CLICKED, which reaches Click through the branch above;
    // Result 1 marks the key as taken, and a control that cannot take focus leaves it untouched.
    if (mine && CanFocus()) {
      SendMessageA(Handle(), BM_CLICK, 0, 0);
      Message.Result = 1;
    }
    return;
  }
  TWinControl::Dispatch(Message);
}

// TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  // Unlike TButton, no csOpaque.
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks};
  FTabStop = true;
}

void TButtonControl::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // Text alignment is a window style fixed at creation, so the window is rebuilt.
  RecreateWnd();
}

void TButtonControl::InitializeWindow() {
  // A new window starts unchecked, so FChecked is pushed to it.
  ShowState();
}

void TButtonControl::ShowState() {
  // Without a window only the field holds the state until InitializeWindow.
  if (FHandle) SendMessageA(FHandle, BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// TCheckBox: the window does not toggle itself; a click comes back here as BN_CLICKED.

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 97;
  FHeight = 17;
}

void TCheckBox::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  CreateSubClass(Params, "BUTTON");
  Params.Style |= BS_CHECKBOX;
  // taLeftJustify places the caption left of the box.
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
}

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  ShowState();
  // Click follows every change, from a user click or from code; setting the same value fires
  // nothing.
  Click();
}

void TCheckBox::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    // The control has no third state, so each click flips the field.
    if (HIWORD(Message.WParam) == BN_CLICKED) SetChecked(!FChecked);
    return;
  }
  TButtonControl::Dispatch(Message);
}

// TRadioButton: the group is every radio button of the same parent.

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 113;
  FHeight = 17;
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  TButtonControl::CreateParams(Params);
  CreateSubClass(Params, "BUTTON");
  Params.Style |= BS_RADIOBUTTON;
  if (FAlignment == taLeftJustify) Params.Style |= BS_LEFTTEXT;
}

void TRadioButton::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  // Only the checked button of a group is a tab stop.
  SetTabStop(Value);
  ShowState();
  if (!Value) return;
  // Siblings are unchecked through SetChecked(false), which returns before Click, and one already
  // unchecked returns at once, so only this button fires Click.
  if (FParent)
    for (int i = 0; i < FParent->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TRadioButton*>(FParent->Controls(i)); other && other != this)
        other->SetChecked(false);
  Click();
}

void TRadioButton::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    WORD code = HIWORD(Message.WParam);
    // Clicking a button that is already checked changes nothing and fires no Click.
    if (code == BN_CLICKED) SetChecked(true);
    if (code == BN_DOUBLECLICKED) DblClick();
    return;
  }
  TButtonControl::Dispatch(Message);
}

// TListBoxStrings

std::string TListBoxStrings::Get(int Index) const {
  // Indices outside 0..Count()-1 go to IndexError.
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FItems[Index].first;
}

TObject* TListBoxStrings::GetObject(int Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FItems[Index].second;
}

void TListBoxStrings::PutObject(int Index, TObject* AObject) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  FItems[Index].second = AObject;
}

void TListBoxStrings::InsertItem(int Index, const std::string& S) {
  // No index check here; Add, Insert and the callers keep Index within 0..Count().
  FItems.insert(FItems.begin() + Index, {S, nullptr});
  // The window gets the string at the same index, so its order matches FItems; without a window,
  // InitializeWindow fills it later.
  if (FListBox->HandleAllocated())
    SendMessageA(FListBox->Handle(), LB_INSERTSTRING, Index, reinterpret_cast<LPARAM>(S.c_str()));
}

int TListBoxStrings::Add(const std::string& S) {
  int index = Count();
  if (FListBox->FSorted) {
    // upper_bound places a new string after any that compare equal: with A, B and D stored,
    // Add("C") returns 2, and with A, B, B and D stored, Add("B") returns 3.
    index = static_cast<int>(std::upper_bound(FItems.begin(), FItems.end(), S,
                                              [](const std::string& s, const auto& item) {
                                                return vcl::CompareTextCp1251(s, item.first) < 0;
                                              }) -
                             FItems.begin());
  }
  InsertItem(index, S);
  return index;
}

void TListBoxStrings::Insert(int Index, const std::string& S) {
  // A chosen position would break the order of a sorted list.
  if (FListBox->FSorted) throw EStringListError("Operation not allowed on sorted list");
  // Index may equal Count(), which appends.
  if (Index < 0 || Index > Count()) IndexError(Index);
  InsertItem(Index, S);
}

void TListBoxStrings::Delete(int Index) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  FItems.erase(FItems.begin() + Index);
  if (FListBox->HandleAllocated()) SendMessageA(FListBox->Handle(), LB_DELETESTRING, Index, 0);
  // The stored selection is reset only when it no longer names an item: with three items and
  // FItemIndex 2, deleting any item leaves two and sets -1.
  if (FListBox->FItemIndex >= Count()) FListBox->FItemIndex = -1;
}

void TListBoxStrings::Clear() {
  FItems.clear();
  FListBox->FItemIndex = -1;
  if (FListBox->HandleAllocated()) SendMessageA(FListBox->Handle(), LB_RESETCONTENT, 0, 0);
}

// TListBox

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), FItems(new TListBoxStrings(this)) {
  // csOpaque, but ParentColor is turned off and clWindow set, so the list keeps its own
  // background.
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csOpaque};
  FWidth = 121;
  FHeight = 97;
  FTabStop = true;
  FParentColor = false;
  SetColor(clWindow);
}

TListBox::~TListBox() {
  // The window is destroyed before FItems is freed, while this class's own destruction steps still
  // apply.
  DestroyHandle();
  delete FItems;
}

void TListBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, "LISTBOX");
  // LBS_NOTIFY makes the window send LBN_SELCHANGE and LBN_DBLCLK. LBS_NOINTEGRALHEIGHT keeps the
  // height as set. Without LBS_SORT the window keeps the order of FItems.
  Params.Style |= LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::InitializeWindow() {
  SendMessageA(FHandle, LB_SETITEMHEIGHT, 0, FItemHeight);
  // Appending in FItems order rebuilds the list as stored.
  for (const auto& item : FItems->FItems)
    SendMessageA(FHandle, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.first.c_str()));
  // Restores the selection saved by DestroyWnd; -1 leaves nothing selected.
  SendMessageA(FHandle, LB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
}

void TListBox::DestroyWnd() {
  // The selection is read from the window before it goes, so a recreated window shows the same
  // item.
  FItemIndex = ItemIndex();
  TWinControl::DestroyWnd();
}

int TListBox::ItemIndex() {
  if (!FHandle) return FItemIndex;
  // LB_GETCURSEL is negative when nothing is selected, which reads as -1.
  LRESULT index = SendMessageA(FHandle, LB_GETCURSEL, 0, 0);
  return index < 0 ? -1 : static_cast<int>(index);
}

void TListBox::SetItemIndex(int Value) {
  // Anything out of range means no selection: with five items, SetItemIndex(7) stores -1.
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  FItemIndex = Value;
  if (FHandle) SendMessageA(FHandle, LB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

void TListBox::SetItemHeight(int Value) {
  // Heights of zero or less are ignored.
  if (Value <= 0 || Value == FItemHeight) return;
  FItemHeight = Value;
  if (FHandle) {
    SendMessageA(FHandle, LB_SETITEMHEIGHT, 0, Value);
    Invalidate();
  }
}

void TListBox::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  // Turning sorting off keeps the current order.
  if (!Value) return;
  // Sort what is there; a window gets the new order.
  std::stable_sort(FItems->FItems.begin(), FItems->FItems.end(), [](const auto& a, const auto& b) {
    return vcl::CompareTextCp1251(a.first, b.first) < 0;
  });
  if (FHandle) {
    // The window is emptied and refilled so that it shows the new order.
    SendMessageA(FHandle, LB_RESETCONTENT, 0, 0);
    for (const auto& item : FItems->FItems)
      SendMessageA(FHandle, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.first.c_str()));
  }
}

void TListBox::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND) {
    WORD code = HIWORD(Message.WParam);
    if (code == LBN_SELCHANGE) Click();
    if (code == LBN_DBLCLK) DblClick();
    return;
  }
  TWinControl::Dispatch(Message);
}

// TStaticText

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 65;
  FHeight = 17;
}

void TStaticText::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, "STATIC");
  // SS_NOTIFY makes the static window report clicks.
  Params.Style |= SS_NOTIFY;
  Params.Style |= FAlignment == taCenter         ? SS_CENTER
                  : FAlignment == taRightJustify ? SS_RIGHT
                                                 : SS_LEFT;
  if (!FShowAccelChar) Params.Style |= SS_NOPREFIX;
  if (FBorderStyle == sbsSingle) Params.Style |= WS_BORDER;
  if (FBorderStyle == sbsSunken) Params.Style |= SS_SUNKEN;
}

void TStaticText::AdjustBounds() {
  if (!FAutoSize || ComponentState().Contains(csLoading)) return;
  // Measured as one line, since the window does not wrap here.
  SIZE size = vcl::MeasureText(FFont, Text(),
                               DT_SINGLELINE | DT_EXPANDTABS | (FShowAccelChar ? 0 : DT_NOPREFIX));
  TRect frame = BoundsRect();
  TRect client = ClientRect();
  // Adds the frame to the text size: bounds of 65 by 17 with a client area of 63 by 15 put one
  // pixel on each side, so text measured at 40 by 13 gives 42 by 15.
  SetBounds(FLeft, FTop, size.cx + frame.Width() - client.Width(),
            size.cy + frame.Height() - client.Height());
}

void TStaticText::Loaded() {
  // The size is taken once loading has finished, because AdjustBounds does nothing while csLoading
  // is set.
  TWinControl::Loaded();
  AdjustBounds();
}

void TStaticText::CMFontChanged(TMessage& Message) {
  TWinControl::Dispatch(Message);
  AdjustBounds();
}

void TStaticText::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TStaticText::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  // Alignment, border and prefix handling are window styles fixed at creation, so these setters
  // rebuild the window.
  RecreateWnd();
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TStaticText::SetShowAccelChar(bool Value) {
  if (Value == FShowAccelChar) return;
  FShowAccelChar = Value;
  RecreateWnd();
}

bool TLabel::GetAccessibleChild(TAccessibleChild& Child) {
  Child.Role = arLabel;
  std::string text = Caption();
  // Each '&' is dropped and the next character kept as written: "&File" gives "File", "A&&B" gives
  // "A&B", and a trailing '&' disappears.
  if (FShowAccelChar) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '&') ++i;
      if (i < text.size()) plain += text[i];
    }
    text = plain;
  }
  Child.Text = text;
  Child.Bounds = BoundsRect();
  return true;
}
