// Forms, the screen and the application object.
//
// A form class with form data (its .dfm built into the program) describes, next to the class,
// which components its fields receive and which methods the data may name as handlers:
//
//   class TForm1 : public TForm {
//   public:
//     using inherited = TForm;
//     static void DefineProperties(vcl::TPublished<TForm1>& p) {
//       p.Field("Button1", &TForm1::Button1);             // gets the component of that name
//       p.Handler("Button1Click", &TForm1::Button1Click); // "OnClick = Button1Click" binds it
//     }
//     explicit TForm1(TComponent* AOwner) : TForm(AOwner) {}
//     TButton* Button1 = nullptr;
//     void Button1Click(TObject* Sender);
//   protected:
//     void WMNCHitTest(TMessage& Message);                // calls inherited::Dispatch first
//     VCL_BEGIN_MESSAGE_MAP
//     VCL_MESSAGE_HANDLER(WM_NCHITTEST, WMNCHitTest)
//     VCL_END_MESSAGE_MAP(TForm)
//   };
//
// It is made by Application->CreateForm(Form1) or vcl::NewForm<TForm1>(Owner), which register
// the class, read the data (found by the class named on its first line) and then run OnCreate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/exceptions.h"
#include "vcl/properties.h"

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TCustomControl {
public:
  using inherited = TCustomControl;
  static void DefineProperties(vcl::TPublished<TForm>& p);

  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // A frame, or a dialog while shown modally; with no caption it is named by the
  // application's title.
  void GetAccessibleInfo(TAccessibleInfo& Info) override;

  // Reads the form data built into the program for this form's class, then runs OnCreate.
  // Forms with form data are made by NewForm or Application->CreateForm, which call it.
  void ReadForm();

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);

  void SetVisible(bool Value) override;
  void Loaded() override;
  void Show();
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery, then closes: the main form ends the application, others hide (or
  // whatever OnClose decides).
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the handlers running now have returned.
  void Release();
  // Shows the form with the program's other windows disabled and handles messages (every
  // source a wait serves) until ModalResult is set or the form is closed; hides the form,
  // enables the windows again and returns ModalResult. A form already visible cannot.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Modal() const { return FModal; }
  // The control that gets the focus when the form is activated; it follows the focus while
  // the form is active, so the form gives it back after another window had it.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);
  // The form's dialog keyboard, offered every key message of its controls before they get
  // it: true when the message was dealt with here.
  bool DialogKey(MSG& Msg);

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void Paint() override;
  void BeforeDestruction() override;
  virtual void DoCreate();
  virtual void DoClose(TCloseAction& Action);

private:
  bool DialogKeyDown(const MSG& Msg);
  void ApplyPosition();
  void CloseModal();
  void Activated(WPARAM State);
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  TWinControl* FActiveControl = nullptr;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TFormStyle FFormStyle = fsNormal;
  bool FPositioned = false;
  // The client size from form data, applied again once the whole form (and so its final
  // border style) is known.
  int FClientWidth = -1;
  int FClientHeight = -1;
};

// The form a control stands on: the top of its parent chain, when that is a form.
TForm* GetParentForm(TControl* Control);

namespace vcl {
// Makes a form of class T with its form data read and OnCreate run; shown if the data says so.
template <class T> T* NewForm(TComponent* AOwner) {
  RegisterClass<T>();
  T* form = new T(AOwner);
  try {
    form->ReadForm();
  } catch (...) {
    form->Free();
    throw;
  }
  return form;
}
} // namespace vcl

class TScreen : public TComponent {
public:
  using inherited = TComponent;
  explicit TScreen(TComponent* AOwner) : TComponent(AOwner) {}
  // The whole primary screen, not the work area.
  int Width() const;
  int Height() const;
  int PixelsPerInch() const { return 96; }
  int FormCount() const { return static_cast<int>(FForms.size()); }
  TForm* Forms(int Index) const { return FForms.at(Index); }
  TForm* ActiveForm() const;
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }

private:
  friend class TForm;
  std::vector<TForm*> FForms;
  TCursor FCursor = crDefault;
};

using TExceptionEvent = std::function<void(TObject* Sender, Exception* E)>;
using THelpEvent = std::function<bool(int Context)>;

class TApplication : public TComponent {
public:
  using inherited = TComponent;
  // Installs HandleException as the report of exceptions that escape handlers.
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // The hidden top-level window that owns the forms; its text is the title.
  HWND Handle();
  void Initialize();
  // Read back from the window through a 256-byte buffer, so at most 255 bytes.
  std::string Title();
  void SetTitle(const std::string& Value);
  TForm* MainForm() const { return FMainForm; }

  // Sets Reference before the form data is read, so handlers may use it; the first form
  // made this way becomes the main form.
  template <class T> void CreateForm(T*& Reference) {
    vcl::RegisterClass<T>();
    T* form = new T(this);
    Reference = form;
    try {
      form->ReadForm();
    } catch (...) {
      Reference = nullptr;
      form->Free();
      throw;
    }
    if (!FMainForm) FMainForm = form;
  }

  // Shows the main form and handles messages until Terminate; the forms are freed on the way out.
  void Run();
  // Handles every message waiting now, then returns.
  void ProcessMessages();
  // One message, or a wait for the next one when there is none.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // The form being shown modally, innermost first; null when none is.
  TForm* ModalForm() const { return FModalForms.empty() ? nullptr : FModalForms.back(); }

  // Reports the exception being handled: OnException, or a message box captioned with the
  // title, error icon and OK, its text ending in a full stop.
  void HandleException(TObject* Sender);
  void ShowException(const std::string& Message);
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);
  // There is no help system on this platform: OnHelp may answer, otherwise nothing is shown
  // and the result is false.
  bool HelpContext(int Context);

  TExceptionEvent OnException;
  THelpEvent OnHelp;

private:
  friend class TForm;
  bool ProcessMessage();
  static LRESULT CALLBACK AppWndProc(HWND, UINT, WPARAM, LPARAM);
  HWND FHandle = nullptr;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::vector<TForm*> FModalForms;
};

extern TApplication* Application;
extern TScreen* Screen;

// Ends the program in order: the application's forms are freed, then the process exits with
// ExitCode. Tests may replace the exit; the replacement may return.
void Halt(int ExitCode);
namespace vcl {
void SetExitProc(std::function<void(int ExitCode)> Proc);
}
