// Track fillers sliding pieces into line on a contact, the endless band's wrap in single
// precision, and the scenery leapfrog by the marker's distance from the main camera.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/props/LoopTrack.h"
#include "game/props/ScenarioCamTrigger.h"
#include "game/props/TrackFill.h"
#include "game/props/TrackFill2.h"
#include "game/props/TrackFill3.h"
#include "props_test_support.h"

using namespace eng;
using namespace propstest;

namespace {

class TrackFillProps : public PropsTest {
 protected:
  // A piece lowered and set back from its reference at (5, 2, 1).
  void Pieces(float x = 0) {
    piece_ = Make("Piece", Vector3(x, -3, -2));
    ref_ = Make("Ref", Vector3(x + 5, 2, 1));
    Activate(piece_);
    Activate(ref_);
  }
  GameObject* piece_ = nullptr;
  GameObject* ref_ = nullptr;
};

struct AxisCase {
  const char* axis;
  Vector3 end;  // where the piece (from (0, -3, -2), reference at (5, 2, 1)) ends
};

class FillAxis : public TrackFillProps, public ::testing::WithParamInterface<AxisCase> {};

// Only the exact names "x", "y" and "z" align their axis; anything else ("X" among them) does
// nothing at all.
TEST_P(FillAxis, ATriggerEntryAlignsTheNamedAxisOnly) {
  const AxisCase c = GetParam();
  Pieces();
  GameObject* sensor = Make("Sensor", Vector3(20, 0, 0));
  Sensor2D(sensor);
  auto* fill = Add<TrackFill>(sensor);
  fill->axisToMove = c.axis;
  fill->objectToMove = Handle<GameObject>(piece_);
  fill->refObject = Handle<GameObject>(ref_);
  Activate(sensor);
  Ball2D(Vector3(20, 0, 0));
  RunFor(1.5f);
  EXPECT_EQ(piece_->transform()->position(), c.end);
  EXPECT_EQ(Tween::Count(piece_), 0);
  EXPECT_EQ(piece_->name, "Piece");
}

INSTANTIATE_TEST_SUITE_P(Axes, FillAxis,
                         ::testing::Values(AxisCase{"x", Vector3(5, -3, -2)}, AxisCase{"y", Vector3(0, 2, -2)},
                                           AxisCase{"z", Vector3(0, -3, 1)}, AxisCase{"X", Vector3(0, -3, -2)},
                                           AxisCase{"", Vector3(0, -3, -2)}, AxisCase{"xy", Vector3(0, -3, -2)}));

// A collision entry on axis "z" renames the piece "aad" before it slides.
TEST_F(TrackFillProps, ACollisionEntryOnZRenamesThePieceAad) {
  Pieces();
  GameObject* block = Make("Block", Vector3(20, 0, 0));
  Sensor2D(block, {2, 1}, false);
  auto* fill = Add<TrackFill>(block);
  fill->axisToMove = "z";
  fill->objectToMove = Handle<GameObject>(piece_);
  fill->refObject = Handle<GameObject>(ref_);
  Activate(block);
  Ball2D(Vector3(20, 2, 0));
  RunFor(2);
  EXPECT_EQ(piece_->name, "aad");
  EXPECT_EQ(piece_->transform()->position(), Vector3(0, -3, 1));
}

// A loose 3D body striking the filler slides the piece.
TEST_F(TrackFillProps, TrackFill2SlidesThePieceWhenA3DBodyStrikesIt) {
  Pieces();
  GameObject* block = Make("Block", Vector3(20, 0, 0));
  Solid3D(block);
  auto* fill = Add<TrackFill2>(block);
  fill->axisToMove = "y";
  fill->objectToMove = Handle<GameObject>(piece_);
  fill->refObject = Handle<GameObject>(ref_);
  fill->timeTravel = 0.5f;
  Activate(block);
  RunFor(0.5f);
  EXPECT_EQ(piece_->transform()->position(), Vector3(0, -3, -2));
  Ball3D(Vector3(20, 1.5f, 0));
  RunFor(1.5f);
  EXPECT_EQ(piece_->transform()->position(), Vector3(0, 2, -2));
}

// Three pieces set off 0, 0.2 and 0.4 s after the entry and arrive one `timeTravel` later each.
TEST_F(TrackFillProps, TrackFill3SetsThePiecesOffAFifthOfASecondApart) {
  GameObject* sensor = Make("Sensor", Vector3(20, 0, 0));
  Sensor2D(sensor);
  auto* fill = Add<TrackFill3>(sensor);
  fill->axisToMove = "y";
  fill->timeTravel = 1;
  GameObject* piece[3];
  for (int i = 0; i < 3; ++i) {
    piece[i] = Activate(Make("Piece" + std::to_string(i), Vector3(i * 4.0f, -5, 0)));
    fill->objectToMove.emplace_back(piece[i]);
    fill->refObject.emplace_back(Activate(Make("Ref" + std::to_string(i), Vector3(i * 4.0f, 0, 0))));
  }
  Activate(sensor);
  Ball2D(Vector3(20, 0, 0));
  Frames();  // the entry comes with this frame's step
  const float entry = Time::time();
  auto moved = [&](int i) { return piece[i]->transform()->position().y > -5; };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RunFor(entry + i * 0.2f - 0.05f - Time::time());
    EXPECT_FALSE(moved(i));
    RunFor(0.1f);
    EXPECT_TRUE(moved(i));
  }
  for (int i = 0; i < 3; ++i) {
    RunFor(entry + 1 + i * 0.2f - 0.03f - Time::time());
    EXPECT_LT(piece[i]->transform()->position().y, 0) << i;
    RunFor(0.06f);
    EXPECT_EQ(piece[i]->transform()->position().y, 0) << i;
  }
}

// With fewer references than pieces the pieces beyond them stay put, logged once.
TEST_F(TrackFillProps, TrackFill3ShortOfReferencesMovesTheOthersAndLogsOnce) {
  LogCapture log;
  GameObject* sensor = Make("Sensor", Vector3(20, 0, 0));
  Sensor2D(sensor, {2, 6});
  auto* fill = Add<TrackFill3>(sensor);
  fill->axisToMove = "y";
  GameObject* a = Activate(Make("A", Vector3(0, -5, 0)));
  GameObject* b = Activate(Make("B", Vector3(4, -5, 0)));
  fill->objectToMove = {Handle<GameObject>(a), Handle<GameObject>(b)};
  fill->refObject = {Handle<GameObject>(Activate(Make("RefA", Vector3(0, 1, 0))))};
  Activate(sensor);
  Ball2D(Vector3(20, 0, 0));
  Ball2D(Vector3(20, 8, 0));  // a second entry later
  RunFor(3);
  EXPECT_EQ(a->transform()->position().y, 1);
  EXPECT_EQ(b->transform()->position().y, -5);
  EXPECT_EQ(log.Count("piece 1 has no reference"), 1);
}

// ---- the endless band ---------------------------------------------------------------------------

// In single precision: a piece exactly at float(-400.292) counts as past the limit (it would not
// in double precision), and a piece that steps past the limit is sent back within the frame when
// a later piece follows it, and in the next frame when it is the last.
TEST_F(TrackFillProps, LoopTrackWrapsInSinglePrecisionWithinTheFrame) {
  GameObject* band = Make("Band");
  auto* loop = Add<LoopTrack>(band);
  const float start[] = {-400.292f, -399.9f, 10.0f, -399.7f, -400.2919f};
  GameObject* piece[5];
  for (int i = 0; i < 5; ++i) {
    piece[i] = Make("Piece" + std::to_string(i), Vector3(start[i], 1.5f, 30), band->transform());
    loop->Objects.emplace_back(piece[i]->transform());
  }
  Activate(band);
  auto x = [&](int i) { return piece[i]->transform()->position().x; };
  Frames();
  EXPECT_EQ(x(0), LoopTrack::kWrapTo + LoopTrack::kStep);
  EXPECT_EQ(x(1), LoopTrack::kWrapTo) << "past the limit by its own step, sent back by the next piece's turn";
  EXPECT_EQ(x(2), 9.5f);
  EXPECT_EQ(x(3), -399.7f - 0.5f) << "not past the limit yet";
  EXPECT_EQ(x(4), -400.2919f - 0.5f) << "the last piece waits for the next frame";
  EXPECT_EQ(piece[0]->transform()->position().y, 1.5f);
  EXPECT_EQ(piece[0]->transform()->position().z, 30);
  Frames();
  EXPECT_EQ(x(1), LoopTrack::kWrapTo + LoopTrack::kStep);
  EXPECT_EQ(x(4), LoopTrack::kWrapTo + LoopTrack::kStep);
  // Per frame, not per second, and not at all while paused.
  SetDelta(0.05);
  Frames(4);
  EXPECT_EQ(x(2), 9.5f - 0.5f * 5);
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(x(2), 9.5f - 0.5f * 5);
}

// A piece that carries another: the carried one, pushed past the limit by its carrier's step, is
// sent back before the next piece's step, as every piece of the list is checked before each step.
TEST_F(TrackFillProps, LoopTrackSendsBackAPieceItsCarrierPushedPastTheLimit) {
  GameObject* band = Make("Band");
  auto* loop = Add<LoopTrack>(band);
  GameObject* carrier = Make("Carrier", Vector3(-300, 0, 30), band->transform());
  GameObject* other = Make("Other", Vector3(10, 0, 30), band->transform());
  GameObject* carried = Make("Carried", Vector3(-400.1f, 0, 30), carrier->transform());
  for (GameObject* g : {carrier, other, carried}) loop->Objects.emplace_back(g->transform());
  Activate(band);
  Frames();
  EXPECT_EQ(carrier->transform()->position().x, -300.5f);
  EXPECT_EQ(other->transform()->position().x, 9.5f);
  // Sent back (local x 882.4983 under its carrier) before the other piece's step, then stepped.
  EXPECT_EQ(carried->transform()->localPosition().x, LoopTrack::kWrapTo + LoopTrack::kStep);
}

// ---- scenery leapfrog ---------------------------------------------------------------------------

struct LeapCase {
  float ahead;  // the marker's x minus the camera's
  Vector3 s1, s2;
};

class Leapfrog : public TrackFillProps, public ::testing::WithParamInterface<LeapCase> {};

// Scenery piece 1 at (0, 5, 40), piece 2 at (50, 7, 45), the camera at x = 0.
TEST_P(Leapfrog, OneFrameAtAMarkerDistance) {
  const LeapCase c = GetParam();
  LogCapture log;
  GameObject* cam = Make("Main Camera", Vector3(0, 3, -12));
  cam->tag = "MainCamera";
  Add<Camera>(cam);
  GameObject* s1 = Make("Scenery1", Vector3(0, 5, 40));
  GameObject* s2 = Make("Scenery2", Vector3(50, 7, 45));
  GameObject* marker = Make("Marker", Vector3(c.ahead, 0, 0));
  GameObject* host = Make("Leapfrog");
  auto* leap = Add<ScenarioCamTrigger>(host);
  leap->scenario1 = Handle<GameObject>(s1);
  leap->scenario2 = Handle<GameObject>(s2);
  leap->scenario1Trigger = Handle<GameObject>(marker);
  for (GameObject* g : {cam, s1, s2, marker, host}) Activate(g);
  Frames();
  EXPECT_EQ(ScenarioCamTrigger::me.Get(), leap);
  EXPECT_EQ(log.Count("scen1StartPos(0.00, 5.00, 40.00)"), 1);
  EXPECT_EQ(log.Count("scen2StartPos(50.00, 7.00, 45.00)"), 1);
  EXPECT_FLOAT_EQ(leap->defference1, c.ahead);
  EXPECT_EQ(s1->transform()->position(), c.s1);
  EXPECT_EQ(s2->transform()->position(), c.s2);
  leap->ResetScenarios();
  EXPECT_EQ(s1->transform()->position(), Vector3(0, 5, 40));
  EXPECT_EQ(s2->transform()->position(), Vector3(50, 7, 45));
}

INSTANTIATE_TEST_SUITE_P(Distances, Leapfrog,
                         ::testing::Values(LeapCase{10, Vector3(0, 5, 40), Vector3(91, 7, 45)},
                                           LeapCase{25, Vector3(0, 5, 40), Vector3(50, 7, 45)},
                                           LeapCase{35, Vector3(0, 5, 40), Vector3(-91, 7, 45)},
                                           LeapCase{110, Vector3(-182, 7, 45), Vector3(-91, 7, 45)},
                                           LeapCase{-70, Vector3(182, 7, 45), Vector3(91, 7, 45)}),
                         [](const ::testing::TestParamInfo<LeapCase>& info) {
                           return (info.param.ahead < 0 ? "Behind" : "Ahead") +
                                  std::to_string(static_cast<int>(std::abs(info.param.ahead)));
                         });

}  // namespace
