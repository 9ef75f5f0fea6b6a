/*
 * Builds, on first request, a table per single-byte code page by asking iconv to convert each of
 * the 256 bytes to UTF-16LE, and keeps it until the program ends. SingleBytePageFor finds the code
 * page in kKnown, reads its table under one mutex and caches the result, so every later caller for
 * that page gets the same pointer. OemGlyph stands apart from the tables: it maps control bytes to
 * the picture characters the OEM pages show.
 */
#include "win32/kernel/single_byte_pages.h"

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>

namespace win32 {
namespace {

struct Known {
  UINT code_page;
  const char* iconv_name;
  bool oem;
};

constexpr UINT kOemCodePage = 866; // the OEM code page that goes with Windows-1251

// The oem flag marks the pages that get glyphs for control bytes; a code page missing from this
// list yields nullptr.
constexpr Known kKnown[] = {
    {437, "CP437", true},         {850, "CP850", true},          {866, "CP866", true},
    {1250, "CP1250", false},      {1252, "CP1252", false},       {1253, "CP1253", false},
    {1254, "CP1254", false},      {1257, "CP1257", false},       {20866, "KOI8-R", false},
    {21866, "KOI8-U", false},     {28591, "ISO-8859-1", false},  {28592, "ISO-8859-2", false},
    {28595, "ISO-8859-5", false}, {28605, "ISO-8859-15", false},
};

// The glyphs of the OEM code pages for 0x00..0x1F; 0x7F shows a house.
constexpr char16_t kControlGlyphs[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Asks iconv for each byte alone: a single-byte code page has no state between bytes.
std::unique_ptr<SingleBytePage> Read(const Known& k) {
  iconv_t cd = iconv_open("UTF-16LE", k.iconv_name);
  if (cd == iconv_t(-1)) return nullptr;
  auto page = std::make_unique<SingleBytePage>();
  page->oem = k.oem;
  for (int b = 0; b < 256; ++b) {
    char in = char(b);
    unsigned char out[4] = {};
    char* in_p = &in;
    char* out_p = reinterpret_cast<char*>(out);
    size_t in_left = 1, out_left = sizeof out;
    // Resets the converter's state before each byte, so a failed byte leaves nothing behind for
    // the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A byte counts as defined only when it converts to exactly one UTF-16 unit (2 output bytes);
    // on failure or any other length it keeps its own value, so byte 0x98, if undefined, becomes
    // U+0098.
    const bool ok =
        iconv(cd, &in_p, &in_left, &out_p, &out_left) != size_t(-1) && sizeof out - out_left == 2;
    const char16_t unit = ok ? char16_t(out[0] | (out[1] << 8)) : char16_t(b);
    page->to_unicode[size_t(b)] = unit;
    page->defined[size_t(b)] = ok;
    page->to_byte.emplace(unit, static_cast<unsigned char>(b)); // the first byte wins
  }
  iconv_close(cd);
  return page;
}

} // namespace

const SingleBytePage* SingleBytePageFor(UINT code_page) {
  // CP_OEMCP is value 1 and resolves to 866 before the cache is searched, so both numbers share
  // one table.
  if (code_page == 1) code_page = kOemCodePage; // CP_OEMCP
  static std::mutex lock;
  static std::map<UINT, std::unique_ptr<SingleBytePage>> pages;
  const std::lock_guard<std::mutex> hold(lock);
  auto found = pages.find(code_page);
  if (found != pages.end()) return found->second.get();
  for (const Known& k : kKnown)
    if (k.code_page == code_page) return (pages[code_page] = Read(k)).get();
  return nullptr;
}

char16_t OemGlyph(unsigned char byte) {
  if (byte == 0x7F) return 0x2302;
  // Byte 0x00 maps to 0x0000 through the table; 0x20..0x7E and 0x80..0xFF come back unchanged.
  if (byte < 0x20) return kControlGlyphs[byte];
  return byte;
}

} // namespace win32
