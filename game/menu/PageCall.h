#pragma once
// Calls an operation of another menu page by name. Pages are often switched off, where messages do
// not reach them, so the call goes to the component itself.
#include <string>
#include <string_view>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/log.h"

inline void CallPage(eng::Component* page, std::string_view operation) {
  if (!page) return;
  if (!eng::CallMethod(page, operation, nullptr, 0))
    eng::Log::Warning(
        "menu: the page " + page->GetClass().name + " has no operation \"" + std::string(operation) + "\"", page);
}
