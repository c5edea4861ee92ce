/*
 * Finds or adds entries by event type and runs the callbacks of those that match a pointer event.
 */
#include "engine/ui/event_trigger.h"

namespace eng {

ENG_RECORD_DEF(EventTriggerEntry)
ENG_FIELD(eventID)
ENG_FIELD(callback)
ENG_END()

ENG_CLASS_NAMED(EventTrigger, "EventTrigger", Behaviour)
ENG_FIELD(triggers)
ENG_END()

EventTriggerEntry& EventTrigger::Entry(EventTriggerType type) {
  for (auto& e : triggers)
    if (e.eventID == type) return e;
  triggers.emplace_back();
  triggers.back().eventID = type;
  return triggers.back();
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& e) {
  // Index loop: a callback may add entries.
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].eventID == type) {
      // Invoke runs on a copy, because an entry added by the callback can reallocate the vector
      // that holds the original.
      UiEvent<const PointerEventData&> callback = triggers[i].callback;
      callback.Invoke(e);
    }
}

}  // namespace eng
