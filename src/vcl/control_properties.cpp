// Form-data tables of the control and form classes.
#include "vcl/controls.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/mplayer.h"
#include "vcl/properties.h"
#include "vcl/stdctrls.h"

// Each enumeration that form data may name is listed with its values, pairing the identifier as
// written with the enumerator.
VCL_ENUM_NAMES(TEditCharCase, {"ecNormal", ecNormal}, {"ecUpperCase", ecUpperCase},
               {"ecLowerCase", ecLowerCase});
// Align is read through SetAlign, which makes the parent realign once one exists.
VCL_ENUM_NAMES(TAlign, {"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom},
               {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient});
VCL_ENUM_NAMES(TAnchorKind, {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight},
               {"akBottom", akBottom});
// Names of the form's border styles.
VCL_ENUM_NAMES(TFormBorderStyle, {"bsNone", bsNone}, {"bsSingle", bsSingle},
               {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow},
               {"bsSizeToolWin", bsSizeToolWin});
VCL_ENUM_NAMES(TBorderIcon, {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize},
               {"biMaximize", biMaximize}, {"biHelp", biHelp});
// Names of the form's positions.
VCL_ENUM_NAMES(TPosition, {"poDesigned", poDesigned}, {"poDefault", poDefault},
               {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
               {"poScreenCenter", poScreenCenter}, {"poDesktopCenter", poDesktopCenter},
               {"poMainFormCenter", poMainFormCenter}, {"poOwnerFormCenter", poOwnerFormCenter});
VCL_ENUM_NAMES(TFormStyle, {"fsNormal", fsNormal}, {"fsMDIChild", fsMDIChild},
               {"fsMDIForm", fsMDIForm}, {"fsStayOnTop", fsStayOnTop});

VCL_ENUM_NAMES(TAlignment, {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify},
               {"taCenter", taCenter});
VCL_ENUM_NAMES(TStaticBorderStyle, {"sbsNone", sbsNone}, {"sbsSingle", sbsSingle},
               {"sbsSunken", sbsSunken});
// Names of the media player's device types, in the order of their enumerators.
VCL_ENUM_NAMES(TMPDeviceTypes, {"dtAutoSelect", dtAutoSelect}, {"dtAVIVideo", dtAVIVideo},
               {"dtCDAudio", dtCDAudio}, {"dtDAT", dtDAT}, {"dtDigitalVideo", dtDigitalVideo},
               {"dtMMMovie", dtMMMovie}, {"dtOther", dtOther}, {"dtOverlay", dtOverlay},
               {"dtScanner", dtScanner}, {"dtSequencer", dtSequencer}, {"dtVCR", dtVCR},
               {"dtVideodisc", dtVideodisc}, {"dtWaveAudio", dtWaveAudio});

// Cursor names for the Cursor property. Their values are the negative constants of control.h, with
// crDefault at 0, so they are not a run of consecutive numbers.
static const vcl::TEnumName kCursors[] = {
    {"crDefault", crDefault},     {"crNone", crNone},           {"crArrow", crArrow},
    {"crCross", crCross},         {"crIBeam", crIBeam},         {"crSizeAll", crSizeAll},
    {"crHourGlass", crHourGlass}, {"crHandPoint", crHandPoint}, {"crDrag", crDrag}};

// The published properties of every control. Each plain property calls the setter given, so the
// same checks and side effects apply as in code: Left, Top, Width and Height each go through
// SetBounds.
void TControl::DefineProperties(vcl::TPublished<TControl>& p) {
  p.Property("Left", &TControl::SetLeft);
  p.Property("Top", &TControl::SetTop);
  p.Property("Width", &TControl::SetWidth);
  p.Property("Height", &TControl::SetHeight);
  // The client size is turned into an outer size from the frame the control has when the value is
  // read.
  p.Property("ClientWidth", &TControl::SetClientWidth);
  p.Property("ClientHeight", &TControl::SetClientHeight);
  p.Property("Visible", &TControl::SetVisible);
  p.Property("Enabled", &TControl::SetEnabled);
  p.Property("Caption", &TControl::SetCaption);
  p.Property("Text", &TControl::SetTextProp);
  // SetColor also turns ParentColor off.
  p.Property("Color", &TControl::SetColor);
  p.Property("ParentColor", &TControl::SetParentColor);
  // Font is read into the font object the control already owns, reached through its getter, and is
  // not replaced.
  p.Object("Font", &TControl::Font);
  p.Property("ParentFont", &TControl::SetParentFont);
  p.Property("Align", &TControl::SetAlign);
  p.Property("Anchors", &TControl::SetAnchors);
  p.Property("Hint", &TControl::SetHint);
  // SetShowHint also turns ParentShowHint off.
  p.Property("ShowHint", &TControl::SetShowHint);
  p.Property("ParentShowHint", &TControl::SetParentShowHint);
  // A cursor may be written as a number, which is taken as it stands, or as one of the names in
  // kCursors.
  p.Custom("Cursor", [](TControl* c, const vcl::TPropValue& v, vcl::TReadContext&) {
    c->SetCursor(v.Kind == vcl::TPropValue::vInt ? static_cast<TCursor>(v.Int)
                                                 : vcl::EnumValue(kCursors, v, "a cursor"));
  });
  p.Property("HelpContext", &TControl::SetHelpContext);
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnDblClick", &TControl::OnDblClick);
  p.Event("OnMouseDown", &TControl::OnMouseDown);
  p.Event("OnMouseUp", &TControl::OnMouseUp);
  p.Event("OnMouseMove", &TControl::OnMouseMove);
  p.Event("OnResize", &TControl::OnResize);
  p.Event("OnDragDrop", &TControl::OnDragDrop);
  p.Event("OnDragOver", &TControl::OnDragOver);
  p.Event("OnStartDrag", &TControl::OnStartDrag);
  p.Event("OnEndDrag", &TControl::OnEndDrag);
  // Written by designers, with no meaning here.
  for (const char* name : {"DesignSize", "DragCursor", "DragKind", "DragMode", "BiDiMode",
                           "ParentBiDiMode", "Constraints.MinWidth", "Constraints.MinHeight"})
    p.Ignored(name);
}

// Tab and keyboard properties of windowed controls. The controls' own table covers the rest.
void TWinControl::DefineProperties(vcl::TPublished<TWinControl>& p) {
  p.Property("TabStop", &TWinControl::SetTabStop);
  p.Property("TabOrder", &TWinControl::SetTabOrder);
  p.Event("OnKeyDown", &TWinControl::OnKeyDown);
  p.Event("OnKeyUp", &TWinControl::OnKeyUp);
  p.Event("OnKeyPress", &TWinControl::OnKeyPress);
  p.Event("OnEnter", &TWinControl::OnEnter);
  p.Event("OnExit", &TWinControl::OnExit);
  for (const char* name : {"Ctl3D", "ParentCtl3D", "ImeMode", "ImeName"})
    p.Ignored(name);
}

// Properties of a form, on top of those of its control ancestors.
void TForm::DefineProperties(vcl::TPublished<TForm>& p) {
  p.Property("BorderStyle", &TForm::SetBorderStyle);
  p.Property("BorderIcons", &TForm::SetBorderIcons);
  p.Property("Position", &TForm::SetPosition);
  p.Property("FormStyle", &TForm::SetFormStyle);
  // The value read is kept in FClientWidth as well as applied through SetClientWidth.
  p.Custom("ClientWidth", [](TForm* f, const vcl::TPropValue& v, vcl::TReadContext& ctx) {
    f->FClientWidth = vcl::FromPropValue<int>(v, ctx);
    f->SetClientWidth(f->FClientWidth);
  });
  // Same as ClientWidth, for the height.
  p.Custom("ClientHeight", [](TForm* f, const vcl::TPropValue& v, vcl::TReadContext& ctx) {
    f->FClientHeight = vcl::FromPropValue<int>(v, ctx);
    f->SetClientHeight(f->FClientHeight);
  });
  p.Event("OnCreate", &TForm::OnCreate);
  p.Event("OnDestroy", &TForm::OnDestroy);
  p.Event("OnShow", &TForm::OnShow);
  p.Event("OnHide", &TForm::OnHide);
  p.Event("OnPaint", &TForm::OnPaint);
  p.Event("OnActivate", &TForm::OnActivate);
  p.Event("OnClose", &TForm::OnClose);
  p.Event("OnCloseQuery", &TForm::OnCloseQuery);
  for (const char* name : {"OldCreateOrder", "PixelsPerInch", "TextHeight", "Scaled", "AutoScroll",
                           "WindowState", "KeyPreview"})
    p.Ignored(name);
}

void TLabel::DefineProperties(vcl::TPublished<TLabel>& p) {
  p.Property("AutoSize", &TLabel::SetAutoSize);
  p.Property("Transparent", &TLabel::SetTransparent);
  p.Property("WordWrap", &TLabel::SetWordWrap);
  p.Property("Alignment", &TLabel::SetAlignment);
  p.Property("ShowAccelChar", &TLabel::SetShowAccelChar);
  p.Ignored("Layout");
  p.Ignored("FocusControl");
}

void TButton::DefineProperties(vcl::TPublished<TButton>& p) {
  p.Property("Default", &TButton::SetDefault);
  p.Property("Cancel", &TButton::SetCancel);
  p.Property("ModalResult", &TButton::SetModalResult);
}

// Text is registered again here, through the edit's own setter.
void TCustomEdit::DefineProperties(vcl::TPublished<TCustomEdit>& p) {
  p.Property("Text", &TCustomEdit::SetTextProp);
  p.Property("MaxLength", &TCustomEdit::SetMaxLength);
  // PasswordChar must be a string of at most one character. '*' gives '*', an empty string gives
  // '\0', and 'ab' is rejected.
  p.Custom("PasswordChar", [](TCustomEdit* e, const vcl::TPropValue& v, vcl::TReadContext&) {
    if (v.Kind != vcl::TPropValue::vString || v.Str.size() > 1) vcl::WrongKind(v, "a character");
    e->SetPasswordChar(v.Str.empty() ? '\0' : v.Str[0]);
  });
  p.Property("ReadOnly", &TCustomEdit::SetReadOnly);
  p.Property("CharCase", &TCustomEdit::SetCharCase);
  p.Event("OnChange", &TCustomEdit::OnChange);
  for (const char* name : {"AutoSelect", "AutoSize", "BorderStyle", "HideSelection", "OEMConvert"})
    p.Ignored(name);
}

// Check state and alignment of button controls. State and AllowGrayed are accepted and dropped.
void TButtonControl::DefineProperties(vcl::TPublished<TButtonControl>& p) {
  p.Property("Checked", &TButtonControl::SetChecked);
  p.Property("Alignment", &TButtonControl::SetAlignment);
  p.Ignored("State");
  p.Ignored("AllowGrayed");
}

// Items is filled in place through the string list's own Strings table.
void TListBox::DefineProperties(vcl::TPublished<TListBox>& p) {
  p.Object("Items", &TListBox::Items);
  p.Property("ItemHeight", &TListBox::SetItemHeight);
  p.Property("Sorted", &TListBox::SetSorted);
  p.Property("ItemIndex", &TListBox::SetItemIndex);
  for (const char* name :
       {"Style", "IntegralHeight", "MultiSelect", "ExtendedSelect", "Columns", "BorderStyle"})
    p.Ignored(name);
}

void TStaticText::DefineProperties(vcl::TPublished<TStaticText>& p) {
  p.Property("AutoSize", &TStaticText::SetAutoSize);
  p.Property("Alignment", &TStaticText::SetAlignment);
  p.Property("BorderStyle", &TStaticText::SetBorderStyle);
  p.Property("ShowAccelChar", &TStaticText::SetShowAccelChar);
  p.Ignored("FocusControl");
}

// Picture is read into the image's existing picture object.
void TImage::DefineProperties(vcl::TPublished<TImage>& p) {
  p.Object("Picture", &TImage::Picture);
  p.Property("Stretch", &TImage::SetStretch);
  p.Property("Center", &TImage::SetCenter);
  p.Property("AutoSize", &TImage::SetAutoSize);
  p.Property("Transparent", &TImage::SetTransparent);
  p.Ignored("IncrementalDisplay");
  p.Ignored("Proportional");
}

// Media player settings. Its button and display properties are accepted and dropped.
void TMediaPlayer::DefineProperties(vcl::TPublished<TMediaPlayer>& p) {
  p.Property("FileName", &TMediaPlayer::SetFileName);
  p.Property("DeviceType", &TMediaPlayer::SetDeviceType);
  p.Property("AutoOpen", &TMediaPlayer::SetAutoOpen);
  p.Property("Wait", &TMediaPlayer::SetWait);
  p.Property("Shareable", &TMediaPlayer::SetShareable);
  for (const char* name : {"ColoredButtons", "EnabledButtons", "VisibleButtons", "AutoEnable",
                           "AutoRewind", "DoubleBuffered", "Display", "Frames", "TimeFormat"})
    p.Ignored(name);
}
