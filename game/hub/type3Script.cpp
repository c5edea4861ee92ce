/*
 * Runs two endless cycles side by side once Start has set them going: scaleOut and scaleIn call
 * each other, and moveTo1 to moveTo4 follow in a ring. Each step books its successor with a delay
 * equal to its own tween time, so the next move starts as the last one ends.
 */
#include "game/hub/type3Script.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

ENG_CLASS(type3Script, eng::MonoBehaviour)
ENG_FIELD(type3Spark1)
ENG_FIELD(type3Spark2)
ENG_FIELD(MGIcon)
ENG_FIELD(sparkMoveSpeed)
ENG_METHOD(scaleOut)
ENG_METHOD(scaleIn)
ENG_METHOD(moveTo1)
ENG_METHOD(moveTo2)
ENG_METHOD(moveTo3)
ENG_METHOD(moveTo4)
ENG_END()

void type3Script::Start() {
  const eng::Vector3 p = transform()->position();
  posX = p.x;
  // The sparks' heights are offsets from this lowered base. For an object at y 3, posY is 2.1, so
  // the sparks run between 2.58 and 3.35.
  posY = p.y - 0.9f;
  std::ostringstream line;
  line << "pos::" << posX << "::" << posY;
  eng::Log::Info(line.str());
  scaleOut();
  // Replaces any value set in the scene, and has to come before moveTo1, which uses it as both
  // delay and tween time.
  sparkMoveSpeed = 1;
  moveTo1();
}

void type3Script::Scale(float value) {
  // The 0.5 seconds here must match the Invoke delays in scaleOut and scaleIn, or the pulses would
  // overlap or pause.
  if (eng::GameObject* icon = MGIcon.Get())
    eng::Tween::ScaleTo(icon, eng::Args{{"x", value}, {"y", value}, {"time", 0.5}, {"easetype", "linear"}});
}

void type3Script::Move(eng::GameObject* target, const char* axis, float value, float time) {
  if (target) eng::Tween::MoveTo(target, eng::Args{{axis, value}, {"time", time}, {"easetype", "linear"}});
}

void type3Script::scaleOut() {
  Invoke("scaleIn", 0.5f);
  Scale(0.7f);
}

void type3Script::scaleIn() {
  Invoke("scaleOut", 0.5f);
  Scale(1);
}

void type3Script::moveTo1() {
  // Invoke finds the next step by its name, so a renamed method needs its string and its
  // ENG_METHOD entry changed too.
  Invoke("moveTo2", sparkMoveSpeed);
  Move(type3Spark1.Get(), "x", posX - 1.18f, sparkMoveSpeed);
  Move(type3Spark2.Get(), "x", posX + 1.13f, sparkMoveSpeed);
}

void type3Script::moveTo2() {
  Invoke("moveTo3", sparkMoveSpeed / 2);
  Move(type3Spark1.Get(), "y", posY + 0.48f, sparkMoveSpeed / 2);
  Move(type3Spark2.Get(), "y", posY + 0.48f, sparkMoveSpeed / 2);
}

void type3Script::moveTo3() {
  Invoke("moveTo4", sparkMoveSpeed);
  Move(type3Spark1.Get(), "x", posX + 1.13f, sparkMoveSpeed);
  Move(type3Spark2.Get(), "x", posX - 1.18f, sparkMoveSpeed);
}

void type3Script::moveTo4() {
  Invoke("moveTo1", sparkMoveSpeed / 2);
  Move(type3Spark1.Get(), "y", posY + 1.25f, sparkMoveSpeed / 2);
  Move(type3Spark2.Get(), "y", posY + 1.25f, sparkMoveSpeed / 2);
}
