/*
 * Holds the registered class entries in one flat list and runs the lookups over them. The
 * property, handler and field lookups walk from an entry up its Parent chain and compare names
 * without regard to case. The value errors build the messages the form reader reports for data of
 * the wrong kind.
 */
#include "vcl/properties.h"

#include <map>
#include <mutex>

namespace vcl {

namespace {

// Built on first call, so AddClass works whatever the order of initialisation; the entries it
// points to are never freed.
std::vector<TClassInfo*>& Classes() {
  static std::vector<TClassInfo*> classes;
  return classes;
}

} // namespace

const char* TPropValue::KindName() const {
  switch (Kind) {
  case vInt:
    return "an integer";
  case vFloat:
    return "a number";
  case vString:
    return "a string";
  case vIdent:
    return "an identifier";
  case vSet:
    return "a set";
  case vList:
    return "a list";
  case vBinary:
    return "binary data";
  case vFileRef:
    return "a file reference";
  case vCollection:
    return "a collection";
  }
  return "a value";
}

// An identifier is quoted by its text, any other kind named by KindName, as in "True or False
// expected, found 'Yes'" against "True or False expected, found a string".
void WrongKind(const TPropValue& value, const char* expected) {
  if (value.Kind == TPropValue::vIdent)
    throw EPropertyValue(Format("%s expected, found '%s'", expected, value.Str.c_str()));
  throw EPropertyValue(Format("%s expected, found %s", expected, value.KindName()));
}

int EnumValue(std::span<const TEnumName> names, const TPropValue& value, const char* type) {
  if (value.Kind != TPropValue::vIdent) WrongKind(value, type);
  for (const TEnumName& n : names)
    if (strcasecmp(n.Name, value.Str.c_str()) == 0) return n.Value;
  throw EPropertyValue(Format("invalid property value '%s'", value.Str.c_str()));
}

static bool SameName(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

const TPropInfo* TClassInfo::FindProp(const std::string& Name) const {
  // Each class's Props are searched last to first, so a later entry hides an earlier one and any
  // ancestor's entry of that name. An Unpublished entry, with neither Set nor Object, is returned
  // like any other.
  for (const TClassInfo* ci = this; ci; ci = ci->Parent)
    for (auto it = ci->Props.rbegin(); it != ci->Props.rend(); ++it)
      if (SameName(it->Name, Name)) return &*it;
  return nullptr;
}

const THandlerMaker* TClassInfo::FindHandler(const std::string& Name) const {
  for (const TClassInfo* ci = this; ci; ci = ci->Parent)
    for (const auto& [name, maker] : ci->Handlers)
      if (SameName(name, Name)) return &maker;
  return nullptr;
}

const TFieldBinder* TClassInfo::FindField(const std::string& Name) const {
  for (const TClassInfo* ci = this; ci; ci = ci->Parent)
    for (const auto& [name, binder] : ci->Fields)
      if (SameName(name, Name)) return &binder;
  return nullptr;
}

void AddClass(TClassInfo* Info) {
  Classes().push_back(Info);
}

const TClassInfo* FindClass(const std::string& Name) {
  for (TClassInfo* ci : Classes())
    if (SameName(ci->Name, Name)) return ci;
  return nullptr;
}

const TClassInfo* ClassInfoOfObject(TObject* Object) {
  const TClassInfo* best = nullptr;
  // Only a strictly greater Depth replaces the current best, so among matching entries of equal
  // depth the one registered first wins.
  for (TClassInfo* ci : Classes())
    if ((!best || ci->Depth > best->Depth) && ci->Matches(Object)) best = ci;
  return best;
}

} // namespace vcl
