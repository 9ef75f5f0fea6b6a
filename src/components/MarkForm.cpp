#include "components/MarkForm.h"

void TMark::DefineProperties(vcl::TPublished<TMark>& p) {
  p.Field("Logo", &TMark::Logo);
}

// The reader needs the class before it reads the form data.
TMark::TMark(TComponent* AOwner) : TForm(AOwner) {
  vcl::RegisterClass<TMark>();
}
