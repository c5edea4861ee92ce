/*
 * Registers the light's fields and tells the current render module, if there is one, when a light
 * is enabled or disabled.
 */
#include "engine/render/light.h"

#include "engine/render/render_module.h"

namespace eng {

ENG_CLASS_NAMED(Light, "Light", Behaviour)
ENG_FIELD(type)
ENG_FIELD(color)
ENG_FIELD(intensity)
ENG_FIELD(range)
ENG_END()

void Light::OnEnable() {
  if (auto* m = RenderModule::Current()) m->AddLight(this);
}

void Light::OnDisable() {
  if (auto* m = RenderModule::Current()) m->RemoveLight(this);
}

}  // namespace eng
