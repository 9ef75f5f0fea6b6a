/*
 * Implements forms, the screen's list of them, and the application object that runs the message
 * loop. Each TForm adds itself to Screen's list when made; when destroyed it removes itself and
 * clears Application's main-form pointer if it was the main form. ShowModal uses that list to
 * disable the other forms while it runs its own loop. ReadForm loads a form's data, runs OnCreate
 * and shows the form if the data asked for it. TApplication owns a hidden top-level window that
 * owns every top-level form, pumps messages through ProcessMessage, and reports escaped exceptions
 * through the hook it installs.
 */
#include "vcl/forms.h"

#include <cstdlib>
#include <exception>

#include "vcl/exception_hook.h"
#include "vcl/form_reader.h"
#include "vcl/properties.h"

// Both globals are made during static initialisation; TForm's constructor dereferences Screen and
// CreateParams dereferences Application, so no form may be constructed before these exist.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace vcl {

// The function-local static is constructed on first use, so it does not depend on the order of
// static initialisation; it stays empty until SetExitProc is called.
static std::function<void(int)>& ExitProc() {
  static std::function<void(int)> proc;
  return proc;
}

// Passing an empty function restores the default, since Halt tests the stored function before
// calling it.
void SetExitProc(std::function<void(int ExitCode)> Proc) {
  ExitProc() = std::move(Proc);
}

} // namespace vcl

void Halt(int ExitCode) {
  // Forms go first, so their components let go of what they hold (hot keys, files).
  if (Application) Application->DestroyComponents();
  // When an exit procedure is set it replaces std::exit, so Halt returns to its caller in that
  // case.
  if (vcl::ExitProc())
    vcl::ExitProc()(ExitCode);
  else
    std::exit(ExitCode);
}

// Walks Parent links to the topmost control and returns it only if it is a form. A null Control,
// or a chain ending in a non-form, gives null; a form embedded in another control yields the outer
// form.
TForm* GetParentForm(TControl* Control) {
  while (Control && Control->Parent())
    Control = Control->Parent();
  return dynamic_cast<TForm*>(Control);
}

// TForm

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
  // The form starts hidden and uses its own colour and font, not a parent's; the brush is set to
  // match so the background paints in the button-face colour.
  FVisible = false;
  FParentColor = false;
  FParentFont = false;
  FColor = clBtnFace;
  FBrush->SetColor(FColor);
  FWidth = 320;
  FHeight = 240;
  // Screen's list lets FormCount, ActiveForm and the modal window disabling find this form; the
  // destructor removes it.
  Screen->FForms.push_back(this);
}

TForm::~TForm() {
  // Erase-remove takes out every entry for this form. Clearing FMainForm keeps Application from
  // later showing or closing a freed form.
  auto& forms = Screen->FForms;
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (Application && Application->FMainForm == this) Application->FMainForm = nullptr;
}

// OnDestroy runs before the inherited BeforeDestruction; an exception from it is reported and does
// not stop destruction.
void TForm::BeforeDestruction() {
  if (OnDestroy) {
    try {
      OnDestroy(this);
    } catch (...) {
      vcl::HandleAppException(this);
    }
  }
  TCustomControl::BeforeDestruction();
}

// When no form data exists for the class this throws EResNotFound, and NewForm or CreateForm then
// free the half-made form.
void TForm::ReadForm() {
  if (!vcl::ReadComponentResource(this))
    throw EResNotFound(Format("Resource %s not found", ClassName().c_str()));
  DoCreate();
  // A form whose data says Visible = True appears once it is complete.
  if (FVisible) {
    // While loading, FVisible only recorded the data's value; it is reset so that SetVisible
    // starts from the hidden state.
    FVisible = false;
    SetVisible(true);
  }
}

void TForm::Loaded() {
  TCustomControl::Loaded();
  // -1, the field default, means the data set no client size, and the current size is kept.
  if (FClientWidth >= 0) SetClientWidth(FClientWidth);
  if (FClientHeight >= 0) SetClientHeight(FClientHeight);
}

void TForm::DoCreate() {
  if (!OnCreate) return;
  // An error in OnCreate is reported; the form is still made.
  try {
    OnCreate(this);
  } catch (...) {
    vcl::HandleAppException(this);
  }
}

// Border style, border icons and form style all feed CreateParams, so changing any of them
// rebuilds the window; an unchanged value returns early to avoid that.
void TForm::SetBorderStyle(TFormBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
  if (Value == FBorderIcons) return;
  FBorderIcons = Value;
  RecreateWnd();
}

void TForm::SetFormStyle(TFormStyle Value) {
  if (Value == FFormStyle) return;
  FFormStyle = Value;
  RecreateWnd();
}

void TForm::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FParent || FParentWindow) return; // a form inside another control is just a control
  // Strips the child styles the inherited params set, so the form becomes an owned top-level
  // window; SetVisible shows it later instead of WS_VISIBLE.
  Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP | WS_VISIBLE);
  Params.Style |= WS_CLIPCHILDREN;
  // The owner is the application's hidden window; Handle creates that window if it does not exist
  // yet.
  Params.WndParent = Application->Handle();
  switch (FBorderStyle) {
  case bsNone:
    Params.Style |= WS_POPUP;
    break;
  case bsSingle:
  case bsToolWindow:
    Params.Style |= WS_CAPTION | WS_BORDER;
    break;
  case bsSizeable:
  case bsSizeToolWin:
    Params.Style |= WS_CAPTION | WS_THICKFRAME;
    break;
  case bsDialog:
    Params.Style |= WS_POPUP | WS_CAPTION;
    Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    break;
  }
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin)
    Params.ExStyle |= WS_EX_TOOLWINDOW;
  // bsNone never gets a system menu, whatever the icons say.
  if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
    Params.Style |= WS_SYSMENU;
    // Dialogs and tool windows carry no minimise or maximise button.
    if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
      if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
}

void TForm::ApplyPosition() {
  // FPositioned is set before anything else and is cleared nowhere in this code, so positioning
  // happens only on the first show and later shows keep the current place.
  FPositioned = true;
  switch (FPosition) {
  case poScreenCenter:
  case poDesktopCenter:
    // Example: a 320 by 240 form on a 1920 by 1080 screen goes to (800, 420).
    SetBounds((Screen->Width() - FWidth) / 2, (Screen->Height() - FHeight) / 2, FWidth, FHeight);
    break;
  case poMainFormCenter:
  case poOwnerFormCenter: {
    TForm* center = Application->MainForm();
    // For poOwnerFormCenter the owner replaces the main form. If that owner is not a form, or the
    // centre form is this one, the bounds are left unchanged.
    if (FPosition == poOwnerFormCenter) center = dynamic_cast<TForm*>(Owner());
    if (center && center != this)
      SetBounds(center->Left() + (center->Width() - FWidth) / 2,
                center->Top() + (center->Height() - FHeight) / 2, FWidth, FHeight);
    break;
  }
  default:
    break;
  }
}

void TForm::SetVisible(bool Value) {
  // An embedded form behaves as an ordinary child control.
  if (FParent || FParentWindow) return TCustomControl::SetVisible(Value);
  // While the form data is read the value is kept; ReadForm shows the form afterwards.
  if (ComponentState().Contains(csLoading)) {
    FVisible = Value;
    return;
  }
  if (Value) {
    // The window must exist before it is positioned and shown.
    HandleNeeded();
    if (!FPositioned) ApplyPosition();
    // OnShow fires only on a change from hidden to shown; showing a form that is already visible
    // just repeats SW_SHOW.
    bool wasVisible = FVisible && IsWindowVisible(FHandle);
    FVisible = true;
    ShowWindow(FHandle, SW_SHOW);
    if (!wasVisible && OnShow) OnShow(this);
  } else {
    // Hiding a hidden form does nothing and fires no OnHide.
    if (!FVisible) return;
    FVisible = false;
    if (FHandle) ShowWindow(FHandle, SW_HIDE);
    if (OnHide) OnHide(this);
  }
}

void TForm::Show() {
  // Unlike a plain SetVisible(true), Show also raises the window to the top of the z-order and
  // asks for it to become the foreground window.
  SetVisible(true);
  if (FHandle) {
    SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(FHandle);
  }
}

bool TForm::CloseQuery() {
  // Starts from true, so a form without OnCloseQuery can always close; the handler clears the flag
  // to refuse.
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TForm::Close() {
  // A modal form is closed by its loop, which asks OnCloseQuery and OnClose then.
  if (FModal) {
    // mrCancel makes the modal loop call CloseModal after the current message, where OnCloseQuery
    // can still refuse.
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // caHide is the default that OnClose may change; caMinimize falls through to Hide here.
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // Closing the main form ends the program; the forms are freed when the loop ends.
  if (Application->MainForm() == this)
    Application->Terminate();
  else if (action == caFree)
    Release();
  else
    Hide();
}

void TForm::Release() {
  // CM_RELEASE is handled by Dispatch, which frees the form only when the loop reaches that
  // message, so the handler that called Release can still finish using the form.
  PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

namespace {

// The program's windows that a modal form disables, to be enabled again when it ends.
class DisabledWindows {
public:
  // Disables only forms that are visible and enabled, and remembers exactly those. Forms that were
  // already disabled, for example by an outer modal form, therefore stay disabled when this modal
  // form ends.
  explicit DisabledWindows(TForm* Modal) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TForm* f = Screen->Forms(i);
      if (f == Modal || !f->HandleAllocated()) continue;
      HWND h = f->Handle();
      if (IsWindowVisible(h) && IsWindowEnabled(h)) {
        EnableWindow(h, FALSE);
        FHandles.push_back(h);
      }
    }
  }
  // Runs when the scope ends, normally or through an exception; IsWindow skips handles destroyed
  // in the meantime.
  ~DisabledWindows() {
    for (HWND h : FHandles)
      if (IsWindow(h)) EnableWindow(h, TRUE);
  }
  // Copying is deleted so that only one destructor re-enables the windows.
  DisabledWindows(const DisabledWindows&) = delete;
  DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
  std::vector<HWND> FHandles;
};

} // namespace

TModalResult TForm::ShowModal() {
  // Throws before any state changes, so a refused call leaves FModal and the modal stack
  // untouched.
  if (FVisible || FModal) throw EInvalidOperation("Cannot make a visible window modal");
  // The previously active window is reactivated at the end, after the DisabledWindows scope has
  // re-enabled the other forms.
  HWND activeBefore = GetActiveWindow();
  FModalResult = mrNone;
  FModal = true;
  // Pushed so that ModalForm reports the innermost modal form; it is popped on both the normal and
  // the exception path.
  Application->FModalForms.push_back(this);
  {
    DisabledWindows disabled(this);
    try {
      Show();
      while (FModalResult == mrNone) {
        try {
          // An exception from one message is reported, and the loop goes on in modal state.
          Application->HandleMessage();
        } catch (...) {
          Application->HandleException(this);
        }
        // Terminate posts WM_QUIT, and ProcessMessage turns that into Terminated; the loop then
        // ends with mrCancel without calling CloseModal.
        if (Application->Terminated())
          FModalResult = mrCancel;
        else if (FModalResult != mrNone)
          CloseModal();
      }
      Hide();
    } catch (...) {
      Application->FModalForms.pop_back();
      FModal = false;
      throw;
    }
    Application->FModalForms.pop_back();
    FModal = false;
  }
  if (activeBefore && IsWindow(activeBefore)) SetActiveWindow(activeBefore);
  // mrCancel after Close or Terminate; otherwise the value given to SetModalResult.
  return FModalResult;
}

// The loop saw a result: OnCloseQuery may refuse, and OnClose may keep the form (caNone) or
// free it once the loop has returned (caFree).
void TForm::CloseModal() {
  if (!CloseQuery()) {
    // Resetting the result to mrNone keeps the ShowModal loop running.
    FModalResult = mrNone;
    return;
  }
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone)
    FModalResult = mrNone;
  else if (action == caFree)
    Release();
}

namespace {

// Compares pointers only: a control freed meanwhile is simply no longer found.
bool Within(const TWinControl* Root, const TControl* Control) {
  // Searches depth-first, recursing only into windowed controls; a non-windowed control can be
  // matched but is not searched into.
  for (int i = 0; i < Root->ControlCount(); ++i) {
    TControl* c = Root->Controls(i);
    if (c == Control) return true;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && Within(w, Control)) return true;
  }
  return false;
}

} // namespace

void TForm::SetActiveControl(TWinControl* Value) {
  FActiveControl = Value;
  // The focus moves now only when this form is the active window and the control can take the
  // focus; otherwise Activated gives it the focus on the next activation.
  if (Value && FHandle && GetActiveWindow() == FHandle && Value->CanFocus()) Value->SetFocus();
}

void TForm::Activated(WPARAM State) {
  if (LOWORD(State) == WA_INACTIVE) {
    // Remember where the focus was, to give it back.
    TWinControl* focused = TWinControl::FindControl(GetFocus());
    // Remembers the control only if it stands on this form and is not the form itself.
    if (focused && focused != this && GetParentForm(focused) == this) FActiveControl = focused;
    return;
  }
  // The remembered control may have been removed since; Within drops it when it is no longer among
  // the form's descendants.
  if (FActiveControl && !Within(this, FActiveControl)) FActiveControl = nullptr;
  if (FActiveControl && FActiveControl->CanFocus()) {
    FActiveControl->SetFocus();
    return;
  }
  // With no control to focus, WM_ACTIVATE is rebuilt from State and passed to the inherited
  // handler.
  TMessage m{WM_ACTIVATE, State, 0, 0};
  TCustomControl::Dispatch(m);
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

void TForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_CLOSE:
    // Routing WM_CLOSE through Close makes the system close button obey OnCloseQuery and OnClose
    // rather than having the window destroyed.
    Close();
    Message.Result = 0;
    return;
  case CM_RELEASE:
    // This is the message that Release posted; the form frees itself here, so nothing may touch it
    // after this call.
    Free();
    return;
  case WM_QUERYENDSESSION:
    // The result answers the session-end query: nonzero lets the session end.
    Message.Result = CloseQuery();
    return;
  case WM_ACTIVATE:
    Activated(Message.WParam);
    // OnActivate fires after the focus is given back, and never on deactivation.
    if (LOWORD(Message.WParam) != WA_INACTIVE && OnActivate) OnActivate(this);
    return;
  default:
    TCustomControl::Dispatch(Message);
  }
}

// TScreen

int TScreen::Width() const {
  return GetSystemMetrics(SM_CXSCREEN);
}
int TScreen::Height() const {
  return GetSystemMetrics(SM_CYSCREEN);
}

TForm* TScreen::ActiveForm() const {
  // Compares the thread's active window with every form that has a window; the result is null when
  // the active window is not a form, such as the application window.
  HWND active = GetActiveWindow();
  for (TForm* f : FForms)
    if (f->HandleAllocated() && f->Handle() == active) return f;
  return nullptr;
}

// TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  // The hook captures this, so the destructor removes it before the object is gone.
  vcl::SetExceptionHook([this](TObject* Sender) { HandleException(Sender); });
}

TApplication::~TApplication() {
  DestroyComponents(); // a form's OnDestroy may still fail and be reported
  // Removed only after DestroyComponents, so errors from the forms' OnDestroy handlers still reach
  // HandleException.
  vcl::SetExceptionHook(nullptr);
  if (FHandle && IsWindow(FHandle)) DestroyWindow(FHandle);
}

// The module file name without its folder or extension, used as the application window's text and
// so as the initial Title; a name whose only dot is its first character is kept whole.
static std::string ProgramName() {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, n);
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

HWND TApplication::Handle() {
  // The window may have gone with the desktop it lived on (tests reset theirs).
  char cls[32] = {};
  // The stored handle is reused only if it still names a window of this class, since a stale
  // handle value may belong to another window.
  if (FHandle && IsWindow(FHandle) && GetClassNameA(FHandle, cls, sizeof cls) &&
      std::string(cls) == "TApplication")
    return FHandle;
  WNDCLASSA wc{};
  // The class is registered only if it is not registered yet; a later call, after the window has
  // vanished, only creates the window again.
  if (!GetClassInfoA(HInstance(), "TApplication", &wc)) {
    wc = WNDCLASSA{};
    wc.lpfnWndProc = AppWndProc;
    wc.hInstance = HInstance();
    wc.lpszClassName = "TApplication";
    if (!RegisterClassA(&wc)) throw EOutOfResources("Cannot register the application window");
  }
  // The window is a zero-size popup at the screen centre and is not shown by this code; it owns
  // the forms and receives AppWndProc's messages.
  FHandle = CreateWindowExA(0, "TApplication", ProgramName().c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, HInstance(), nullptr);
  // Both failures throw, so callers never get a null handle.
  if (!FHandle) throw EOutOfResources("Cannot create the application window");
  return FHandle;
}

// Ready to run: the window exists and no earlier run's end is remembered.
void TApplication::Initialize() {
  (void)Handle();
  FTerminated = false;
}

std::string TApplication::Title() {
  char buffer[256] = {};
  int n = GetWindowTextA(Handle(), buffer, sizeof buffer);
  // GetWindowTextA returns 0 on failure or for empty text, which gives an empty string.
  return std::string(buffer, n > 0 ? n : 0);
}

void TApplication::SetTitle(const std::string& Value) {
  SetWindowTextA(Handle(), Value.c_str());
}

// Forwards system restore, focus and close requests from the hidden window to the main form. Any
// exception is reported here and the message counts as handled.
LRESULT CALLBACK TApplication::AppWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  try {
    TForm* main = Application ? Application->MainForm() : nullptr;
    switch (msg) {
    case WM_SYSCOMMAND:
      // Another copy of the program asks this one to come back: show the main form.
      if ((wparam & 0xFFF0) == SC_RESTORE && main) {
        main->Show();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // Focus given to the hidden window is passed on to the main form while it is showing.
      if (main && main->Visible() && main->HandleAllocated()) {
        SetFocus(main->Handle());
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing the application window closes the main form, which ends the program if
      // OnCloseQuery and OnClose allow it.
      if (main) main->Close();
      return 0;
    case WM_QUERYENDSESSION:
      // Without a main form the session may end.
      return main ? main->CloseQuery() : TRUE;
    }
  } catch (...) {
    vcl::HandleAppException(Application);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

bool TApplication::ProcessMessage() {
  MSG msg{};
  // False only when the queue was empty. WM_QUIT counts as handled, so ProcessMessages keeps going
  // past a quit until the queue is empty.
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  // Keys in a form go through its dialog keyboard first: Tab, arrows, Enter, Escape,
  // accelerators.
  if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    HWND top = msg.hwnd;
    // Climbs from the window that got the key to its top-level window, so a key inside an embedded
    // form goes to the outermost form.
    while (top && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD))
      top = GetParent(top);
    auto* form = dynamic_cast<TForm*>(TWinControl::FindControl(top));
    // A key that DialogKey takes is neither translated nor dispatched, so no character message
    // follows it.
    if (form && form->DialogKey(msg)) return true;
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::HandleMessage() {
  // WaitMessage blocks until new input arrives, so an idle loop does not spin.
  if (!ProcessMessage()) WaitMessage();
}

void TApplication::Terminate() {
  // Only posts WM_QUIT; the loops notice it when ProcessMessage takes it, so code after Terminate
  // still runs.
  PostQuitMessage(0);
}

void TApplication::Run() {
  // Without a main form, Run returns at once.
  if (!FMainForm) return;
  FTerminated = false;
  if (!FMainForm->Visible()) FMainForm->Show();
  while (!FTerminated) {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
  // The forms are freed here, while Application still exists and its exception hook is installed.
  DestroyComponents();
}

void TApplication::HandleException(TObject* Sender) {
  // Meant to be called from a catch block; outside one there is nothing to report.
  if (!std::current_exception()) return;
  try {
    // Rethrowing lets the catch clauses sort the exception by type; other exceptions are wrapped
    // so that OnException always receives an Exception.
    throw;
  } catch (Exception& e) {
    if (OnException)
      OnException(Sender, &e);
    else
      ShowException(e.Message);
  } catch (std::exception& e) {
    Exception wrapped(e.what());
    if (OnException)
      OnException(Sender, &wrapped);
    else
      ShowException(wrapped.Message);
  } catch (...) {
    Exception wrapped("Unknown exception");
    if (OnException)
      OnException(Sender, &wrapped);
    else
      ShowException(wrapped.Message);
  }
}

void TApplication::ShowException(const std::string& Message) {
  std::string text = Message;
  // A full stop closes the sentence, unless the text already ends in punctuation or a space.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  // Example: "Disk full" becomes "Disk full.", while "Disk full." is left as it is.
  MessageBox(text, Title(), MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  HWND owner = GetActiveWindow();
  // The box is owned by the active window only when that window belongs to one of this program's
  // controls; otherwise it has no owner.
  if (owner && !TWinControl::FindControl(owner)) owner = nullptr;
  return ::MessageBoxA(owner, Text.c_str(), Caption.c_str(), Flags);
}

bool TApplication::HelpContext(int Context) {
  return OnHelp ? OnHelp(Context) : false;
}

void TForm::GetAccessibleInfo(TAccessibleInfo& Info) {
  inherited::GetAccessibleInfo(Info);
  Info.Role = FModal ? arDialog : arFrame;
  // An empty caption falls back to the title, read through Handle, which creates the hidden window
  // if needed.
  if (Caption().empty() && Application) {
    Info.HasName = true;
    Info.Name = Application->Title();
  }
}
