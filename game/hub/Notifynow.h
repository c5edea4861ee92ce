#pragma once
// The series of local notifications scheduled from the first start on: each text of
// Allnotificaiontexts at the delay of AllTimervalueinhrs at the same position. Preference
// "Notificationtimerindex" is the next position to schedule; "Stopnotification" 1 ends the series
// once every position that has both a text and a delay has been scheduled.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

class Notifynow : public eng::MonoBehaviour {
  ENG_COMPONENT(Notifynow)
 public:
  std::string title = "Veltrano";
  std::string content = "Open now and play game!";
  std::vector<std::string> Allnotificaiontexts{
      "Your bike is warmed up. Ride the next Veltrano track!",
      "A new day, a new daily challenge in Veltrano. Can you finish it?",
      "Flip, land, repeat: your stunt record in Veltrano is waiting to be beaten.",
      "Your daily bonus coins are piling up. Come and collect them!",
      "Three stars on every level? Your Veltrano garage says not yet.",
      "New bikes are waiting in the Veltrano garage. Time for an upgrade?",
      "The ramps miss you. Jump back into Veltrano!",
      "Two weeks without a wheelie? Veltrano has fresh tracks for you.",
      "It has been a month. Your Veltrano bike is still parked at the start line!"};
  std::vector<int> AllTimervalueinhrs{3, 24, 48, 72, 120, 168, 360, 528, 720};
  int Timervalueinhrs = 10;
  int Notificationindexvalue = 0;
  static inline eng::Handle<Notifynow> Instance;

  void Awake() override;
  void OnDestroy() override;

 private:
  void SendNotification();
  // The positions that have both a text and a delay.
  int SeriesLength() const;
  eng::Rng ids_;  // notification ids, apart from the shared random stream
};
