// The controls unit that forms and components include: TControl (control.h), TWinControl
// (win_control.h), TGraphicControl and TCustomControl (painted_controls.h), and the messages
// they handle (control_messages.h).
#pragma once

#include "vcl/control.h"
#include "vcl/control_messages.h"
#include "vcl/painted_controls.h"
#include "vcl/win_control.h"
