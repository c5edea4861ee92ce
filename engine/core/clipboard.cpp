/*
 * Forwards clipboard calls to a pair of functions held in one static slot, which SetBackend
 * replaces together. Each direction checks its own function before calling it, so an unplugged
 * clipboard is a normal state and not an error.
 */
#include "engine/core/clipboard.h"

#include "engine/core/log.h"

namespace eng {
namespace {

struct Backend {
  Clipboard::Setter set;
  Clipboard::Getter get;
};

Backend& Plugged() {
  static Backend backend;
  return backend;
}

}  // namespace

void Clipboard::SetBackend(Setter set, Getter get) {
  Plugged().set = std::move(set);
  Plugged().get = std::move(get);
}

bool Clipboard::SetText(std::string_view text) {
  if (!Plugged().set) {
    Log::Info("clipboard: no clipboard in this run; nothing copied");
    return false;
  }
  if (!Plugged().set(std::string(text))) {
    Log::Warning("clipboard: the system refused the text");
    return false;
  }
  return true;
}

std::string Clipboard::GetText() { return Plugged().get ? Plugged().get() : std::string(); }

}  // namespace eng
