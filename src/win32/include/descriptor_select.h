// A call of our own beside the platform's, named as ours: the shape of the platform's
// WSAAsyncSelect, which serves sockets only, for any descriptor (a pipe, a FIFO, inotify, a
// socket of D-Bus or of a database). Every message wait honours it: GetMessage, WaitMessage,
// MsgWaitForMultipleObjects, a message box's loop and a modal form's.
#pragma once

#include <windef.h>

// What to watch for.
#define DS_READ 0x01  // readable, or at its end (a read then returns 0)
#define DS_WRITE 0x02 // writable

// The message posted to the window: wParam is the descriptor, the low word of lParam the event
// (DS_READ or DS_WRITE), the high word nonzero when the descriptor reported an error or is
// closed (it is then no longer watched).
#define DSGETSELECTEVENT(lParam) LOWORD(lParam)
#define DSGETSELECTERROR(lParam) HIWORD(lParam)

// Posts `msg` to `hwnd` whenever `fd` is ready for one of `events`. At most one message for each
// event waits in the queue or is being dispatched: the next comes when the descriptor is still
// (or again) ready after that one's dispatch returned, so a handler that reads what is there is
// called once per arrival. A second call for the same descriptor replaces the first; `events`
// 0 stops watching it, and so does the window's destruction. FALSE when the window is not ours.
BOOL WINAPI AsyncSelectDescriptor(HWND hwnd, int fd, UINT msg, LONG events);
