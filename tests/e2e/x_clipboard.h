// Another program's side of the clipboard, for tests: pasting what a program copied, and
// offering text for a program to paste. Each works through a connection of its own.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace e2e {

// What a paste of the CLIPBOARD as UTF8_STRING gives; nothing when no one answers in time.
std::optional<std::string> PasteUtf8(const std::string& display);

// Owns the CLIPBOARD with UTF-8 text for as long as it lives, answering every request (as
// UTF8_STRING, or TARGETS) from a thread of its own.
class ClipboardOffer {
public:
  ClipboardOffer(const std::string& display, std::string utf8);
  ~ClipboardOffer();
  ClipboardOffer(const ClipboardOffer&) = delete;
  ClipboardOffer& operator=(const ClipboardOffer&) = delete;
  // Until another client takes the clipboard.
  bool owned() const { return owned_; }

private:
  void Serve();
  std::string display_, text_;
  std::atomic<bool> owned_{false}, stop_{false};
  std::thread thread_;
};

} // namespace e2e
