#pragma once
// Push registration (the token kept for the run in PushTag) and the reminder schedule the pause
// hook asks for: localNotifText after the given delay and the four shuffled localNotifList texts
// every dayInterval days.
#include <array>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

class PushNotificationsAndroid;

class PushNotificator : public eng::MonoBehaviour {
  ENG_COMPONENT(PushNotificator)
 public:
  static constexpr const char* kAppCode = "7C1D4-90F3A";
  static constexpr const char* kSenderId = "907315620798";

  std::string notificationText = "Push notifications are not initialised yet";
  std::string localNotifText = "Come and play amazing levels";
  int dayInterval = 3;
  std::array<std::string, 4> localNotifList{
      "Your bike is fuelled up: new stunt tracks are waiting in Veltrano!",
      "Beat your best time: the daily challenge of Veltrano has a fresh level today.",
      "Three stars still missing? Ride back into Veltrano and flip your way to them.",
      "Free coins are ready to collect in Veltrano. Come and grab your daily bonus!"};
  static inline std::string PushTag;
  static inline eng::Handle<PushNotificationsAndroid> pushNotificationsAndroid;
  static inline int wklyNotificationID = 0;
  static inline eng::Handle<PushNotificator> mee;

  void Start() override;
  void OnDestroy() override;

  void ShowLocalNotificationNew(int seconds);
  void onPushMessage(const std::string& myMessage);

 private:
  eng::Rng shuffle_;
};
