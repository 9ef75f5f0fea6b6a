// The root of the class tree and the small language helpers the library leans on:
// class names at run time, checked casts, clean-ups at scope exit, and Pascal-like sets of
// enumeration values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <utility>

namespace vcl {
// The class name as written in the source ("TButton"), used by form data and pictures.
std::string DemangledName(const std::type_info& type);
[[noreturn]] void ThrowInvalidCast();
} // namespace vcl

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  std::string ClassName() const { return vcl::DemangledName(typeid(*this)); }
  template <class T> bool InheritsFrom() const { return dynamic_cast<const T*>(this) != nullptr; }
  // Frees the object; like the classic Free, calling it on a null pointer does nothing.
  void Free();

protected:
  // Runs before the destructor chain, while every override is still reachable.
  virtual void BeforeDestruction() {}
};

// A checked downcast that fails the way the classic "as" operator does.
template <class T> T* As(TObject* obj) {
  if (!obj) return nullptr;
  T* result = dynamic_cast<T*>(obj);
  if (!result) vcl::ThrowInvalidCast();
  return result;
}

// Runs a clean-up when the scope ends, however it ends (the try..finally of this library).
template <class F> class TScopeExit {
public:
  explicit TScopeExit(F Action) : FAction(std::move(Action)) {}
  ~TScopeExit() { FAction(); }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;

private:
  F FAction;
};

// A set of up to 32 enumeration values, written and tested like a Pascal set.
template <class E> class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> values) {
    for (E v : values)
      FBits |= Bit(v);
  }
  constexpr bool Contains(E v) const { return (FBits & Bit(v)) != 0; }
  constexpr TSet& operator<<(E v) {
    FBits |= Bit(v);
    return *this;
  }
  constexpr TSet& operator>>(E v) {
    FBits &= ~Bit(v);
    return *this;
  }
  constexpr TSet operator+(TSet o) const { return FromBits(FBits | o.FBits); }
  constexpr TSet operator-(TSet o) const { return FromBits(FBits & ~o.FBits); }
  constexpr TSet operator*(TSet o) const { return FromBits(FBits & o.FBits); }
  constexpr bool operator==(const TSet&) const = default;
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint32_t ToInt() const { return FBits; }
  static constexpr TSet FromBits(uint32_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }

private:
  static constexpr uint32_t Bit(E v) { return uint32_t{1} << static_cast<unsigned>(v); }
  uint32_t FBits = 0;
};
