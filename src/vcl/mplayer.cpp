/*
 * Drives an MCI device for TMediaPlayer. Open closes any device already held, opens FileName with
 * the chosen device type and keeps the returned device ID; Play, Stop and Close send their
 * commands to that ID. Each command stores its result in FError, which ErrorMessage turns into
 * text. Open raises on failure, and Play raises when no device is open. Loaded opens the file at
 * run time when AutoOpen is set, and the destructor closes the device.
 */
#include "vcl/mplayer.h"

#include "vcl/exceptions.h"

namespace vcl {

std::string MCIErrorText(MCIERROR Code) {
  char text[256] = {};
  // The buffer starts zeroed, so an empty string from the system is caught and replaced by the
  // fallback text.
  if (!mciGetErrorStringA(Code, text, sizeof text) || text[0] == '\0') return "Unknown error code";
  return text;
}

} // namespace vcl

namespace {

const char* DeviceTypeName(TMPDeviceTypes type) {
  switch (type) {
  case dtAVIVideo:
    return "AVIVideo";
  case dtCDAudio:
    return "CDAudio";
  case dtDAT:
    return "DAT";
  case dtDigitalVideo:
    return "DigitalVideo";
  case dtMMMovie:
    return "MMMovie";
  case dtOther:
    return "Other";
  case dtOverlay:
    return "Overlay";
  case dtScanner:
    return "Scanner";
  case dtSequencer:
    return "Sequencer";
  case dtVCR:
    return "VCR";
  case dtVideodisc:
    return "Videodisc";
  case dtWaveAudio:
    return "WaveAudio";
  // dtAutoSelect lands here. With no type name, Open leaves out MCI_OPEN_TYPE and the system picks
  // the device from the file.
  default:
    return nullptr;
  }
}

} // namespace

TMediaPlayer::TMediaPlayer(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 253;
  FHeight = 30;
}

TMediaPlayer::~TMediaPlayer() {
  // Close does nothing when no device is open.
  Close();
}

void TMediaPlayer::Loaded() {
  TCustomControl::Loaded();
  // Opening waits until loading ends, so FileName, DeviceType and Shareable read from the form are
  // already set. In the designer, nothing is opened.
  if (FAutoOpen && !ComponentState().Contains(csDesigning)) Open();
}

std::string TMediaPlayer::ErrorMessage() const {
  return vcl::MCIErrorText(FError);
}

void TMediaPlayer::Open() {
  Close();
  MCI_OPEN_PARMSA params{};
  params.lpstrElementName = FFileName.c_str();
  DWORD flags = MCI_OPEN_ELEMENT | MCI_WAIT;
  if (const char* type = DeviceTypeName(FDeviceType)) {
    params.lpstrDeviceType = type;
    flags |= MCI_OPEN_TYPE;
  }
  if (FShareable) flags |= MCI_OPEN_SHAREABLE;
  FError = mciSendCommandA(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&params));
  if (FError != 0) throw EMCIDeviceError(vcl::MCIErrorText(FError));
  // The ID is stored only on success. A failed Open therefore leaves FDeviceID at 0, as the Close
  // above set it.
  FDeviceID = params.wDeviceID;
}

void TMediaPlayer::Play() {
  // Unlike Stop and Close, which return quietly, Play treats a missing device as an error.
  if (!FDeviceID) throw EMCIDeviceError("No MCI device open");
  MCI_PLAY_PARMS params{};
  // With MCI_WAIT the call returns only when playback ends; without it, the call returns once
  // playing starts.
  FError = mciSendCommandA(FDeviceID, MCI_PLAY, FWait ? MCI_WAIT : 0,
                           reinterpret_cast<DWORD_PTR>(&params));
}

void TMediaPlayer::Stop() {
  if (!FDeviceID) return;
  MCI_GENERIC_PARMS params{};
  FError = mciSendCommandA(FDeviceID, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&params));
}

void TMediaPlayer::Close() {
  if (!FDeviceID) return;
  MCI_GENERIC_PARMS params{};
  FError = mciSendCommandA(FDeviceID, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&params));
  // Cleared even when the close command fails, so later Stop and Close calls do nothing.
  FDeviceID = 0;
}

void TMediaPlayer::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  // The panel is the face color filled over the whole control, with a raised edge drawn around it.
  canvas->FillRect(TRect(0, 0, FWidth, FHeight));
  RECT r{0, 0, FWidth, FHeight};
  DrawEdge(canvas->Handle(), &r, EDGE_RAISED, BF_RECT);
}
