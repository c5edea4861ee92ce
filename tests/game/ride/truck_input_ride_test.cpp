// The committed input docs/examples/ride_truck.json rides level 1-9 to its finish through the
// truck, as `veltrano --headless --level 1-9 --seed 7 --input docs/examples/ride_truck.json` does:
// 1/60 s frames, the random stream seeded with 7, the timeline counting frames from the level's
// load. The file was recorded from the test autopilot (the disabled case below writes it again).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "level_ride_support.h"

using namespace eng;
using namespace leveltest;

namespace {

const char* const kInput = VELTRANO_SOURCE_DIR "/docs/examples/ride_truck.json";

class TruckInput : public LevelRideBase {
 protected:
  void SetUp() override {
    LevelRideBase::SetUp();
    Runtime::Get().testClock()->SetDelta(1.0 / 60.0);
    Random::InitState(7);
  }
};

TEST_F(TruckInput, TheCommittedInputRidesLevelNineThroughTheTruckToTheFinish) {
  ASSERT_NO_FATAL_FAILURE(Load({1, 9}));
  ASSERT_EQ(contents_.trucks.size(), 1u);
  ASSERT_TRUE(Input::LoadTimeline(kInput));
  truckCarrier* truck = contents_.trucks[0].Get();
  bool carried = false;
  for (int f = 0; f < 4000 && !GameController::isLevelCompleted; ++f) {
    Runtime::Get().Frame();
    RBike* bike = RBike::obj.Get();
    ASSERT_TRUE(bike && bike->holded == 0) << "crashed at frame " << f;
    // Carried: in the truck, on its bed, while it drives.
    Transform* bed = truck->MoveObj->transform();
    carried = carried || (bike->transform()->parent() == bed && truck->count > 60 &&
                          std::fabs(bike->transform()->position().x - bed->position().x) < 7);
  }
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_TRUE(carried) << "the bike never rode in the truck";
  EXPECT_TRUE(truck->frontGateOpen);
}

// Writes docs/examples/ride_truck.json from the autopilot's presses and releases, one event per
// change of a control (run with --gtest_also_run_disabled_tests to record it again). With
// RECORD_LEVEL=W-L and RECORD_TO=FILE it records another level's ride into FILE (the screenshots'
// rides were taken so).
TEST_F(TruckInput, DISABLED_RecordTheInputFromTheAutopilot) {
  LevelId id{1, 9};
  std::string path = kInput;
  if (const char* level = std::getenv("RECORD_LEVEL")) std::sscanf(level, "%d-%d", &id.world, &id.level);
  if (const char* to = std::getenv("RECORD_TO")) path = to;
  ASSERT_NO_FATAL_FAILURE(Load(id));
  const char* names[] = {"ForwardInput", "LeftLean", "RightLean", "BackwardInput"};
  bool held[4] = {false, false, false, false};
  nlohmann::json events = nlohmann::json::array();
  ridetest::Autopilot pilot;
  int f = 1;
  for (; f < 4000 && !GameController::isLevelCompleted; ++f) {
    pilot.Drive(RBike::obj.Get(), Carried());
    for (int c = 0; c < 4; ++c)
      if (pilot.holding(c) != held[c]) {
        held[c] = pilot.holding(c);
        events.push_back({{"frame", f}, {held[c] ? "press" : "release", names[c]}});
      }
    Runtime::Get().Frame();
  }
  ASSERT_TRUE(GameController::isLevelCompleted);
  for (int c = 0; c < 4; ++c)
    if (held[c]) events.push_back({{"frame", f}, {"release", names[c]}});
  std::ofstream out(path);
  out << "{\"format\": 1, \"events\": [\n";
  for (size_t i = 0; i < events.size(); ++i) out << " " << events[i].dump() << (i + 1 < events.size() ? ",\n" : "\n");
  out << "]}\n";
}

}  // namespace
