// The messages of controls: TMessage as WindowProc sees it, the notices a parent reflects back
// to a child control (CN_), the library's own messages (CM_) and the message-map macros of
// descendants.
#pragma once

#include <functional>
#include <windows.h>

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};
using TWndMethod = std::function<void(TMessage& Message)>;

// Messages a parent reflects back to the control they concern (WM_COMMAND, WM_CTLCOLOR...).
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
// Library messages: CM_FONTCHANGED tells a control that its font changed; CM_DIALOGKEY offers
// Enter or Escape (WParam) to the controls of a form until one takes it (Result 1); CM_RELEASE
// frees a form once its own handlers have returned.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_FONTCHANGED = CM_BASE + 15;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_RELEASE = CM_BASE + 33;

// A descendant's own message handlers, in the classic style:
//   VCL_BEGIN_MESSAGE_MAP
//     VCL_MESSAGE_HANDLER(WM_NCHITTEST, WMNCHitTest)
//   VCL_END_MESSAGE_MAP(TForm)
#define VCL_BEGIN_MESSAGE_MAP                                                                      \
  void Dispatch(TMessage& Message) override {                                                      \
    switch (Message.Msg) {
#define VCL_MESSAGE_HANDLER(msg, method)                                                           \
  case msg:                                                                                        \
    method(Message);                                                                               \
    break;
#define VCL_END_MESSAGE_MAP(base)                                                                  \
  default:                                                                                         \
    base::Dispatch(Message);                                                                       \
    }                                                                                              \
    }
