// Published properties: one small table per class (name -> setter), the class registry that
// the form reader creates objects from, and the value conversions of form data.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <strings.h>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "vcl/component.h"
#include "vcl/events.h"
#include "vcl/exceptions.h"
#include "vcl/graphics.h"

namespace vcl {

struct TPropItem;

// One value of form data, as written after "Prop =".
struct TPropValue {
  enum TValueKind { vInt, vFloat, vString, vIdent, vSet, vList, vBinary, vFileRef, vCollection };
  TValueKind Kind = vInt;
  int64_t Int = 0;
  double Float = 0;
  std::string Str;              // string, identifier, or the file of a vFileRef
  std::vector<std::string> Set; // identifiers of a set
  std::vector<TPropValue> List; // items of a list
  std::vector<uint8_t> Bytes;   // binary data
  std::vector<TPropItem> Items; // items of a collection
  int Line = 0;

  const char* KindName() const;
};

// One "Name = value" of form data, with the line it stands on.
struct TNamedValue {
  std::string Name;
  TPropValue Value;
  int Line = 0;
};

// One item of a collection: its properties in file order.
struct TPropItem {
  std::vector<TNamedValue> Props;
};

// A value that does not fit the property; the reader adds the form, line and property.
class EPropertyValue : public EReadError {
public:
  using EReadError::EReadError;
};

// What a setter may ask of the reader: the form's event handlers.
class TReadContext {
public:
  virtual ~TReadContext() = default;
  // The bound handler named in the form data, as the std::function type the event needs.
  virtual std::any FindHandler(const std::string& Name) = 0;
};

using TPropSetter = std::function<void(TObject*, const TPropValue&, TReadContext&)>;
using TObjectGetter = std::function<TObject*(TObject*)>;
using THandlerMaker = std::function<std::any(TObject* self)>;
using TFieldBinder = std::function<void(TObject* self, TComponent* component)>;

struct TClassInfo;

struct TPropInfo {
  std::string Name;
  TPropSetter Set;      // a value property
  TObjectGetter Object; // or an object property whose own properties follow a dot
};

struct TClassInfo {
  std::string Name;
  const TClassInfo* Parent = nullptr;
  std::function<bool(TObject*)> Matches;
  std::function<TComponent*(TComponent* Owner)> Create; // empty for abstract classes
  std::vector<TPropInfo> Props;
  std::vector<std::pair<std::string, THandlerMaker>> Handlers;
  std::vector<std::pair<std::string, TFieldBinder>> Fields;
  int Depth = 0;

  const TPropInfo* FindProp(const std::string& Name) const;
  const THandlerMaker* FindHandler(const std::string& Name) const;
  const TFieldBinder* FindField(const std::string& Name) const;
};

void AddClass(TClassInfo* Info);
const TClassInfo* FindClass(const std::string& Name);
// The most derived registered class of an object.
const TClassInfo* ClassInfoOfObject(TObject* Object);

// Enumeration names for form data: specialise with VCL_ENUM_NAMES next to the enumeration.
struct TEnumName {
  const char* Name;
  int Value;
};
template <class E> struct TEnumNames;

#define VCL_ENUM_NAMES(E, ...)                                                                     \
  template <> struct vcl::TEnumNames<E> {                                                          \
    static std::span<const vcl::TEnumName> Get() {                                                 \
      static const vcl::TEnumName names[] = {__VA_ARGS__};                                         \
      return names;                                                                                \
    }                                                                                              \
  }

template <class T> struct IsTSet : std::false_type {};
template <class E> struct IsTSet<TSet<E>> : std::true_type { using Element = E; };
template <class T> struct IsStdFunction : std::false_type {};
template <class R, class... A> struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

int EnumValue(std::span<const TEnumName> names, const TPropValue& value, const char* type);
[[noreturn]] void WrongKind(const TPropValue& value, const char* expected);

// Converts one form-data value to the type a setter takes.
template <class V> V FromPropValue(const TPropValue& value, TReadContext& ctx) {
  if constexpr (std::is_same_v<V, bool>) {
    if (value.Kind == TPropValue::vIdent) {
      if (strcasecmp(value.Str.c_str(), "True") == 0) return true;
      if (strcasecmp(value.Str.c_str(), "False") == 0) return false;
    }
    WrongKind(value, "True or False");
  } else if constexpr (std::is_same_v<V, TColor>) {
    TColor color{};
    if (value.Kind == TPropValue::vInt) return MakeTColor(static_cast<uint32_t>(value.Int));
    if (value.Kind == TPropValue::vIdent && IdentToColor(value.Str, color)) return color;
    WrongKind(value, "a colour");
  } else if constexpr (std::is_enum_v<V>) {
    return static_cast<V>(EnumValue(TEnumNames<V>::Get(), value, "an enumeration value"));
  } else if constexpr (std::is_integral_v<V>) {
    if (value.Kind != TPropValue::vInt) WrongKind(value, "an integer");
    if (value.Int < static_cast<int64_t>(std::numeric_limits<V>::min()) ||
        value.Int > static_cast<int64_t>(std::numeric_limits<V>::max()))
      throw EPropertyValue(Format("%lld is out of range", static_cast<long long>(value.Int)));
    return static_cast<V>(value.Int);
  } else if constexpr (std::is_floating_point_v<V>) {
    if (value.Kind == TPropValue::vFloat) return static_cast<V>(value.Float);
    if (value.Kind == TPropValue::vInt) return static_cast<V>(value.Int);
    WrongKind(value, "a number");
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (value.Kind != TPropValue::vString) WrongKind(value, "a string");
    return value.Str;
  } else if constexpr (IsTSet<V>::value) {
    if (value.Kind != TPropValue::vSet) WrongKind(value, "a set");
    using E = typename IsTSet<V>::Element;
    V result;
    for (const std::string& ident : value.Set) {
      TPropValue one;
      one.Kind = TPropValue::vIdent;
      one.Str = ident;
      result << static_cast<E>(EnumValue(TEnumNames<E>::Get(), one, "a set element"));
    }
    return result;
  } else if constexpr (IsStdFunction<V>::value) {
    if (value.Kind != TPropValue::vIdent) WrongKind(value, "the name of a handler");
    std::any handler = ctx.FindHandler(value.Str);
    if (const V* bound = std::any_cast<V>(&handler)) return *bound;
    throw EPropertyValue(Format("handler %s does not fit this event", value.Str.c_str()));
  } else {
    static_assert(sizeof(V) == 0, "no form-data conversion for this type");
  }
}

// The table a class fills in its static DefineProperties; T is the class being described.
template <class T> class TPublished {
public:
  explicit TPublished(TClassInfo& info) : FInfo(info) {}

  // A property set through a setter method: void SetLeft(int), void SetCaption(const
  // std::string&)...
  template <class C, class V> void Property(const char* name, void (C::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    FInfo.Props.push_back({name,
                           [setter](TObject* obj, const TPropValue& v, TReadContext& ctx) {
                             (static_cast<T*>(obj)->*setter)(FromPropValue<Value>(v, ctx));
                           },
                           nullptr});
  }
  // An event: the handler named in the form data is stored in the member.
  template <class C, class F> void Event(const char* name, F C::*member) {
    FInfo.Props.push_back({name,
                           [member](TObject* obj, const TPropValue& v, TReadContext& ctx) {
                             static_cast<T*>(obj)->*member = FromPropValue<F>(v, ctx);
                           },
                           nullptr});
  }
  // An object property ("Font"): form data sets its own properties ("Font.Name").
  template <class C, class R> void Object(const char* name, R* (C::*getter)() const) {
    FInfo.Props.push_back({name, nullptr, [getter](TObject* obj) -> TObject* {
                             return (static_cast<T*>(obj)->*getter)();
                           }});
  }
  template <class C, class R> void Object(const char* name, R* (C::*getter)()) {
    FInfo.Props.push_back({name, nullptr, [getter](TObject* obj) -> TObject* {
                             return (static_cast<T*>(obj)->*getter)();
                           }});
  }
  // Anything else: a setter that takes the raw value.
  void Custom(const char* name, std::function<void(T*, const TPropValue&, TReadContext&)> set) {
    FInfo.Props.push_back({name,
                           [set](TObject* obj, const TPropValue& v, TReadContext& ctx) {
                             set(static_cast<T*>(obj), v, ctx);
                           },
                           nullptr});
  }
  // A property that form data may carry but that has no effect here.
  void Ignored(const char* name) {
    FInfo.Props.push_back({name, [](TObject*, const TPropValue&, TReadContext&) {}, nullptr});
  }
  // A property of an ancestor's table that this class does not publish: form data that sets
  // it is refused, as one that names a property the class does not have.
  void Unpublished(const char* name) { FInfo.Props.push_back({name, nullptr, nullptr}); }

  // Form classes: a field that receives the component of that name...
  template <class FT> void Field(const char* name, FT* T::*member);
  // ...and a method that an event in the form data names.
  template <class R, class... A> void Handler(const char* name, R (T::*method)(A...)) {
    FInfo.Handlers.push_back({name, [method](TObject* self) -> std::any {
                                return std::function<R(A...)>(Bind(static_cast<T*>(self), method));
                              }});
  }

private:
  TClassInfo& FInfo;
};

template <class T>
concept HasOwnProperties = requires(TPublished<T>& p) {
  T::DefineProperties(p);
};

// The class's entry in the registry, built and registered on first use.
template <class T> const TClassInfo& ClassInfo();

template <class T> const TClassInfo* ParentInfo() {
  if constexpr (requires { typename T::inherited; }) {
    if constexpr (std::is_base_of_v<TPersistent, typename T::inherited>)
      return &ClassInfo<typename T::inherited>();
  }
  return nullptr;
}

template <class T> const TClassInfo& ClassInfo() {
  static TClassInfo* info = [] {
    auto* ci = new TClassInfo;
    ci->Name = DemangledName(typeid(T));
    ci->Parent = ParentInfo<T>();
    ci->Depth = ci->Parent ? ci->Parent->Depth + 1 : 0;
    ci->Matches = [](TObject* obj) { return dynamic_cast<T*>(obj) != nullptr; };
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TComponent*>)
      ci->Create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    if constexpr (HasOwnProperties<T>) {
      TPublished<T> table(*ci);
      T::DefineProperties(table);
    }
    AddClass(ci);
    return ci;
  }();
  return *info;
}

// Registration happens one way: RegisterClass, on first need, never at start-up or in a
// constructor. The reader registers the library's own classes before each read
// (RegisterFormDataClasses); NewForm and CreateForm register the form's class; a form's table
// registers the class of each of its fields. A class that form data names without a field of
// the form to receive it is registered by hand before the read.
template <class T> void RegisterClass() {
  (void)ClassInfo<T>();
}

// Registers the library's own classes, with their property tables, for the form reader.
void RegisterFormDataClasses();

template <class T> template <class FT> void TPublished<T>::Field(const char* name, FT* T::*member) {
  RegisterClass<FT>();
  FInfo.Fields.push_back({name, [member](TObject* self, TComponent* component) {
                            static_cast<T*>(self)->*member = As<FT>(component);
                          }});
}

} // namespace vcl
