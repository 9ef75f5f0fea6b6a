// Event types: optional handlers bound to an object, called with the object that raises them.
#pragma once

#include <functional>

#include "vcl/system.h"
#include <windef.h>

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// Drag and drop: the events exist, so that form data may set them, but nothing here drags or
// drops, so they are never raised.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
class TDragObject;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// Binds a method of an object as a handler: Button1->OnClick = Bind(this, &TForm1::Button1Click).
template <class C, class R, class... Args>
std::function<R(Args...)> Bind(C* object, R (C::*method)(Args...)) {
  return [object, method](Args... args) -> R {
    return (object->*method)(std::forward<Args>(args)...);
  };
}
