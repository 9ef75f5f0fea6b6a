// The controls unit that forms and components include: TControl (control.h), TWinControl
// (win_control.h), TGraphicControl and TCustomControl (painted_controls.h), and the messages
// they handle (control_messages.h).
#pragma once

#include "vcl/control.h"
#include "vcl/control_messages.h"
#include "vcl/painted_controls.h"
#include "vcl/win_control.h"

// What ended a modal form: the button's ModalResult, or mrCancel when it was closed.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
