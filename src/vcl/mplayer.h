// TMediaPlayer: opens and plays a media file through the system's MCI devices. It shows no
// button bar of its own: a visible player is a plain bevelled panel.
#pragma once

#include <string>

#include "vcl/controls.h"
#include <mmsystem.h>

enum TMPDeviceTypes {
  dtAutoSelect,
  dtAVIVideo,
  dtCDAudio,
  dtDAT,
  dtDigitalVideo,
  dtMMMovie,
  dtOther,
  dtOverlay,
  dtScanner,
  dtSequencer,
  dtVCR,
  dtVideodisc,
  dtWaveAudio
};

class TMediaPlayer : public TCustomControl {
public:
  using inherited = TCustomControl;
  static void DefineProperties(vcl::TPublished<TMediaPlayer>& p);
  explicit TMediaPlayer(TComponent* AOwner);
  ~TMediaPlayer() override;

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  TMPDeviceTypes DeviceType() const { return FDeviceType; }
  void SetDeviceType(TMPDeviceTypes Value) { FDeviceType = Value; }
  bool AutoOpen() const { return FAutoOpen; }
  void SetAutoOpen(bool Value) { FAutoOpen = Value; }
  bool Wait() const { return FWait; }
  void SetWait(bool Value) { FWait = Value; }
  bool Shareable() const { return FShareable; }
  void SetShareable(bool Value) { FShareable = Value; }

  // Closes the file open before, then opens FileName and waits until the device is ready.
  // A failure raises EMCIDeviceError with the system's text for the error.
  void Open();
  // Starts playing and returns at once (unless Wait). A failure to start is kept in Error
  // and not raised: a cue that cannot play is no reason to stop the program.
  void Play();
  void Stop();
  void Close();
  MCIDEVICEID DeviceID() const { return FDeviceID; }
  MCIERROR Error() const { return FError; }
  std::string ErrorMessage() const;
  void Loaded() override;

protected:
  void Paint() override;

private:
  std::string FFileName;
  TMPDeviceTypes FDeviceType = dtAutoSelect;
  bool FAutoOpen = false;
  bool FWait = false;
  bool FShareable = false;
  MCIDEVICEID FDeviceID = 0;
  MCIERROR FError = 0;
};

namespace vcl {
// The system's text for an MCI error code, or "Unknown error code" when it has none.
std::string MCIErrorText(MCIERROR Code);
} // namespace vcl
