// Exceptions and the integer conversions of the component library.
#pragma once

#include <exception>
#include <string>
#include <utility>

// Base of every error the program raises; Message holds cp1251 bytes.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : Message(std::move(message)) {}
  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
};

// A text that does not convert to the asked-for type.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// printf-style formatting into a byte string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Signed 32-bit from text: leading spaces, then "+"/"-" and decimal digits, or (unsigned)
// "$", "x", "X", "0x", "0X" and hexadecimal digits taken as a two's-complement pattern.
// Anything else raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const std::string& s);
int StrToIntDef(const std::string& s, int def);
bool TryStrToInt(const std::string& s, int& value);
std::string IntToStr(int value);
