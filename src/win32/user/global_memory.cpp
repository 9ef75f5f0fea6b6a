// Memory blocks handed around by handle, as the clipboard functions expect them.
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include <winuser.h>

namespace {

struct Block {
  std::vector<unsigned char> data;
  int locks = 0;
};

std::unordered_map<HGLOBAL, std::unique_ptr<Block>>& Blocks() {
  static std::unordered_map<HGLOBAL, std::unique_ptr<Block>> blocks;
  return blocks;
}

Block* Find(HGLOBAL h) {
  auto it = Blocks().find(h);
  return it == Blocks().end() ? nullptr : it->second.get();
}

} // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  auto block = std::make_unique<Block>();
  block->data.assign(bytes ? bytes : 1, 0);
  // A fixed block's handle is its address, as callers of GMEM_FIXED rely on.
  HGLOBAL h = (flags & GMEM_MOVEABLE) ? static_cast<HGLOBAL>(block.get())
                                      : static_cast<HGLOBAL>(block->data.data());
  Blocks()[h] = std::move(block);
  return h;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL mem) {
  if (!mem) return nullptr;
  return Blocks().erase(mem) ? nullptr : mem;
}

LPVOID WINAPI GlobalLock(HGLOBAL mem) {
  Block* b = Find(mem);
  if (!b) return nullptr;
  ++b->locks;
  return b->data.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL mem) {
  Block* b = Find(mem);
  if (!b || b->locks == 0) return FALSE;
  return --b->locks > 0;
}

SIZE_T WINAPI GlobalSize(HGLOBAL mem) {
  Block* b = Find(mem);
  return b ? b->data.size() : 0;
}
