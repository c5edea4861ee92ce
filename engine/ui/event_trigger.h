/*
 * Takes pointer events through the handler interfaces and funnels them into one private Fire,
 * which runs the callbacks of the entries with that event type. Entries come from scene data
 * through the registered field or from code through Entry, and both share one vector.
 */
#pragma once
// EventTrigger: binds pointer events of its object to calls, per event type.
//
// Scene form: "triggers": [{"eventID": "PointerDown", "callback": [{"target": ..., "method": ...}]}]
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_traits.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace eng {

// Numbered as component engines number them, so numeric scene values carry over.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  // The numbers have gaps (5 to 7, 7 to 12), so a value cannot index a table of the ten types.
  Scroll = 7,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
};

struct EventTriggerEntry {
  ENG_RECORD(EventTriggerEntry)
  EventTriggerType eventID = EventTriggerType::PointerClick;
  UiEvent<const PointerEventData&> callback;
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
  ENG_COMPONENT(EventTrigger)

 public:
  // Entries fire in list order. Several may share a type: Fire runs them all, while Entry returns
  // the first. Adding one can reallocate, so use a reference from Entry before the next addition.
  std::vector<EventTriggerEntry> triggers;

  // The entry for a type, added when missing (for listeners added by code).
  EventTriggerEntry& Entry(EventTriggerType type);

  // Handlers receive a mutable event, but Fire passes it on as const, so callbacks read it without
  // changing it.
  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }

 private:
  void Fire(EventTriggerType type, const PointerEventData& e);
};

// A new event type needs its name here, plus a handler above that fires it.
ENG_ENUM_NAMES(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Scroll,
               InitializePotentialDrag, BeginDrag, EndDrag)

}  // namespace eng
