// TImage: a picture painted by its parent, at its own size, stretched or centred.
#pragma once

#include "vcl/controls.h"
#include "vcl/picture.h"

class TImage : public TGraphicControl {
public:
  using inherited = TGraphicControl;
  static void DefineProperties(vcl::TPublished<TImage>& p);
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() const { return FPicture; }
  // Copies the given picture; nullptr leaves the picture empty.
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  TCanvas* Canvas() const { return FCanvas.get(); }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  // With AutoSize the image takes the size of each picture it is given (not of an empty one).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value) { FTransparent = Value; }

protected:
  void Paint() override;

private:
  void PictureChanged();
  TPicture* FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FAutoSize = false;
  bool FTransparent = false;
};
