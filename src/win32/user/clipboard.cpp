// The clipboard: CF_TEXT (cp1251 bytes) and CF_UNICODETEXT (UTF-16), carried by the backend
// as UTF-8. Either format is made from the other on request, as the system does: a program
// that puts only one finds both there.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "win32/core/cp1251.h"
#include "win32/core/utf16.h"
#include "win32/user/window.h"

namespace {

enum Slot { kAnsi, kUnicode, kSlots };

// A block handed out or taken in, and the text (UTF-8) it holds.
struct Block {
  HGLOBAL mem = nullptr; // ours once set: the caller gave the handle away
  std::string utf8;
};

struct ClipboardState {
  bool open = false;
  HWND opener = nullptr;
  std::array<Block, kSlots> blocks;
  bool unicode_put = false; // since the last EmptyClipboard: CF_UNICODETEXT says the text
};

ClipboardState& Clip() {
  static ClipboardState state;
  return state;
}

int SlotOf(UINT format) {
  if (format == CF_TEXT) return kAnsi;
  if (format == CF_UNICODETEXT) return kUnicode;
  return -1;
}

// The text of a block up to its terminating zero, in UTF-8.
std::string ReadBlock(HGLOBAL h, int slot) {
  const void* p = GlobalLock(h);
  if (!p) return {};
  const std::size_t size = GlobalSize(h);
  std::string utf8;
  if (slot == kAnsi) {
    const auto* c = static_cast<const char*>(p);
    utf8 = win32::Cp1251ToUtf8(std::string_view(c, size_t(std::find(c, c + size, '\0') - c)));
  } else {
    const auto* w = static_cast<const char16_t*>(p);
    const std::u16string_view units(w, size_t(std::find(w, w + size / 2, u'\0') - w));
    for (size_t i = 0; i < units.size();)
      win32::AppendUtf8(utf8, win32::NextUtf16(units, i));
  }
  GlobalUnlock(h);
  return utf8;
}

HGLOBAL MakeBlock(const std::string& utf8, int slot) {
  std::string bytes;
  if (slot == kAnsi) {
    bytes = win32::Utf8ToCp1251(utf8) + '\0';
  } else {
    std::u16string units;
    for (size_t i = 0; i < utf8.size();)
      win32::AppendUtf16(units, win32::NextUtf8(utf8, i));
    units += u'\0';
    bytes.assign(reinterpret_cast<const char*>(units.data()), units.size() * 2);
  }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

void Drop(Block& b) {
  if (b.mem) GlobalFree(b.mem);
  b = Block{};
}

} // namespace

BOOL WINAPI OpenClipboard(HWND owner) {
  if (Clip().open) return FALSE;
  if (owner && !IsWindow(owner)) return FALSE;
  Clip().open = true;
  Clip().opener = owner;
  return TRUE;
}

BOOL WINAPI CloseClipboard() {
  if (!Clip().open) return FALSE;
  Clip().open = false;
  return TRUE;
}

BOOL WINAPI EmptyClipboard() {
  if (!Clip().open) return FALSE;
  for (Block& b : Clip().blocks)
    Drop(b);
  Clip().unicode_put = false;
  return TRUE;
}

// The text goes out at once; CF_TEXT put beside CF_UNICODETEXT keeps the Unicode text out,
// since it may say less.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE mem) {
  const int slot = SlotOf(format);
  if (!Clip().open || slot < 0 || !mem || !GlobalSize(mem)) return nullptr;
  Block& b = Clip().blocks[size_t(slot)];
  Drop(b);
  b.mem = mem;
  b.utf8 = ReadBlock(mem, slot);
  if (slot == kAnsi && Clip().unicode_put) {
    b.utf8 = Clip().blocks[kUnicode].utf8;
    return mem;
  }
  Clip().unicode_put |= slot == kUnicode;
  win32::GetBackend().OfferClipboardUtf8(b.utf8);
  return mem;
}

// The text may belong to another program, so it is read from the backend each time; a block
// already made for the same text is handed out again.
HANDLE WINAPI GetClipboardData(UINT format) {
  const int slot = SlotOf(format);
  if (!Clip().open || slot < 0) return nullptr;
  auto text = win32::GetBackend().ReadClipboardUtf8();
  if (!text) return nullptr;
  Block& b = Clip().blocks[size_t(slot)];
  if (!b.mem || b.utf8 != *text) {
    Drop(b);
    b.mem = MakeBlock(*text, slot);
    b.utf8 = *text;
  }
  return b.mem;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  if (SlotOf(format) < 0) return FALSE;
  auto text = win32::GetBackend().ReadClipboardUtf8();
  return text.has_value() ? TRUE : FALSE;
}
