/*
 * Publishes the form's Logo field, so its form data can set it.
 */
#include "components/MarkForm.h"

void TMark::DefineProperties(vcl::TPublished<TMark>& p) {
  p.Field("Logo", &TMark::Logo);
}

TMark::TMark(TComponent* AOwner) : TForm(AOwner) {}
