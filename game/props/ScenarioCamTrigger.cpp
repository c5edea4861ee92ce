/*
 * Moves two scenery pieces past each other according to one signed distance, the marker's x less
 * the camera's, measured once per frame. Start stores both positions for ResetScenarios to write
 * back.
 */
#include "game/props/ScenarioCamTrigger.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"

ENG_CLASS(ScenarioCamTrigger, eng::MonoBehaviour)
ENG_FIELD(scenario1)
ENG_FIELD(scenario2)
ENG_FIELD(scenario1Trigger)
ENG_FIELD(scenario2Trigger)
ENG_METHOD(ResetScenarios)
ENG_END()

void ScenarioCamTrigger::Start() {
  // The handle is static, so with several of these components it refers to the one started last.
  me = eng::Handle<ScenarioCamTrigger>(this);
  if (scenario1) scen1StartPos = scenario1->transform()->position();
  if (scenario2) scen2StartPos = scenario2->transform()->position();
  eng::Log::Info("scen1StartPos" + eng::ToString(scen1StartPos), this);
  eng::Log::Info("scen2StartPos" + eng::ToString(scen2StartPos), this);
}

void ScenarioCamTrigger::Update() {
  eng::Camera* cam = eng::Camera::main();
  if (!cam || !scenario1 || !scenario2 || !scenario1Trigger) return;
  eng::Transform* s1 = scenario1->transform();
  eng::Transform* s2 = scenario2->transform();
  defference1 = scenario1Trigger->transform()->position().x - cam->transform()->position().x;
  // Each test reads the same distance; each placement reads the positions as the one before left
  // them. When scenario1 moves it takes scenario2's height and depth.
  if (defference1 > 30) {
    eng::Vector3 p = s2->position();
    s2->SetPosition(eng::Vector3(s1->position().x - kLeap, p.y, p.z));
  }
  // The test above has passed as well, so both pieces move in one frame: with scenario1 at x 0,
  // scenario2 goes to -91 and scenario1 then to -182.
  if (defference1 > 100) {
    eng::Vector3 p = s2->position();
    s1->SetPosition(eng::Vector3(p.x - kLeap, p.y, p.z));
  }
  // From 20 to 30 inclusive no test passes and both pieces stay put.
  if (defference1 < 20) {
    eng::Vector3 p = s2->position();
    s2->SetPosition(eng::Vector3(s1->position().x + kLeap, p.y, p.z));
  }
  // Mirrors the case above 100: from x 0, scenario2 goes to 91 and scenario1 then to 182.
  if (defference1 < -60) {
    eng::Vector3 p = s2->position();
    s1->SetPosition(eng::Vector3(p.x + kLeap, p.y, p.z));
  }
}

void ScenarioCamTrigger::ResetScenarios() {
  if (scenario1) scenario1->transform()->SetPosition(scen1StartPos);
  if (scenario2) scenario2->transform()->SetPosition(scen2StartPos);
}
