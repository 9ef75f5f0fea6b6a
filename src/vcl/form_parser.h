// Parses form data in the text layout: "object Name: TClass", "Prop = value" lines, nested
// objects, "end". Values: integers, numbers, strings ('text'#13 joined with +), identifiers,
// sets [a, b], lists ( ... ), binary data { hex } or { file 'name' }, collections < item ... end >.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/properties.h"

namespace vcl {

struct TFormNode {
  std::string Name;
  std::string ClassName;
  int Line = 0;
  std::vector<TNamedValue> Props;
  std::vector<TFormNode> Children;
};

// Source names the text in messages ("Unit1.dfm"). A syntax error raises EReadError naming
// the source, the form and the line.
TFormNode ParseForm(std::string_view Text, const std::string& Source);

// #nnn codes below 256 are cp1251 bytes; larger ones are Unicode code points, mapped here to
// their cp1251 byte, or "?" when the code page has none.
char CodePointToCp1251(unsigned CodePoint);

} // namespace vcl
