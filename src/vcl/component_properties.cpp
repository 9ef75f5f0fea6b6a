// Form-data tables of TComponent and the string lists.
#include "vcl/properties.h"
#include "vcl/string_list.h"

void TComponent::DefineProperties(vcl::TPublished<TComponent>& p) {
  p.Property("Tag", &TComponent::SetTag);
  // Non-visual components keep the place a designer gave them.
  p.Property("Left", &TComponent::SetDesignLeft);
  p.Property("Top", &TComponent::SetDesignTop);
}

void TStrings::DefineProperties(vcl::TPublished<TStrings>& p) {
  // Lines.Strings = ( 'a' 'b' ): the list is filled in place.
  p.Custom("Strings", [](TStrings* s, const vcl::TPropValue& v, vcl::TReadContext&) {
    if (v.Kind != vcl::TPropValue::vList) vcl::WrongKind(v, "a list of strings");
    s->BeginUpdate();
    s->Clear();
    for (const vcl::TPropValue& item : v.List) {
      if (item.Kind != vcl::TPropValue::vString) vcl::WrongKind(item, "a string");
      s->Add(item.Str);
    }
    s->EndUpdate();
  });
}
