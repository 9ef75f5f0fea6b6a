#include "components/StartMark.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <windows.h>

#include "components/MarkForm.h"

namespace {

// The splash's unit of time.
constexpr int64_t kShowTimeUnitMs = 600;

int DelayOf(int ShowTime) {
  // Beyond 32 bits the product is simply "as long as can be".
  int64_t ms = static_cast<int64_t>(ShowTime) * kShowTimeUnitMs;
  return static_cast<int>(std::min<int64_t>(ms, std::numeric_limits<int32_t>::max()));
}

// Waits DelayMs of GetTickCount, handling the program's messages all the while. The elapsed
// time is an unsigned 32-bit difference, so a counter that wraps to zero changes nothing.
// Between batches of messages it sleeps until the next one or the deadline.
void WaitProcessingMessages(int DelayMs) {
  DWORD start = GetTickCount();
  if (DelayMs <= 0) return;
  const DWORD delay = static_cast<DWORD>(DelayMs);
  for (;;) {
    Application->ProcessMessages();
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= delay) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, delay - elapsed, QS_ALLINPUT);
  }
}

} // namespace

void TStartMark::DefineProperties(vcl::TPublished<TStartMark>& p) {
  p.Property("ShowTime", &TStartMark::SetShowTime);
  p.Object("Picture", &TStartMark::Picture);
  p.Property("Active", &TStartMark::SetActive);
  p.Event("OnClick", &TStartMark::OnClick);
}

TStartMark::TStartMark(TComponent* AOwner) : TComponent(AOwner), FPicture(new TPicture) {}

TStartMark::~TStartMark() {
  delete FPicture;
}

void TStartMark::SetPicture(TPicture* Value) {
  if (Value) FPicture->Assign(Value);
}

void TStartMark::SetActive(bool Value) {
  if (Value && !ComponentState().Contains(csDesigning)) ShowSplash();
  FActive = Value;
}

void TStartMark::ShowSplash() {
  TMark* mark = vcl::NewForm<TMark>(this);
  try {
    TImage* logo = mark->Logo;
    logo->SetPicture(FPicture); // the image sizes itself to the picture
    // Without a border the window is exactly the picture, centred on the whole screen.
    mark->SetHeight(logo->Height());
    mark->SetWidth(logo->Width());
    mark->SetTop((Screen->Height() - logo->Height()) / 2);
    mark->SetLeft((Screen->Width() - logo->Width()) / 2);
    mark->SetVisible(true);
    WaitProcessingMessages(DelayOf(FShowTime));
  } catch (...) {
    mark->Free();
    throw;
  }
  mark->Free();
}
