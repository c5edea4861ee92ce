// The upgrade page on the shipped showroom: what opening and closing do to the camera, the bike and
// the scenery, the camera moves per category, the bike's animations and the upgrade effect, nothing
// of the page moving on after it closed, and the way into a level.
#include <algorithm>
#include <cmath>

#include "engine/core/class_registry.h"
#include "game/core/ServicesHub.h"
#include "game/menu/ObjectOrbitRotator.h"
#include "showroom_test_support.h"

namespace showroomtest {

// A services hub stand-in that records the page reports.
class ShowroomHubStandIn : public MonoBehaviour, public ServicesHub {
  ENG_COMPONENT(ShowroomHubStandIn)
 public:
  std::vector<std::pair<PageType, int>> reports;
  void RunActions(PageType page, int level, int) override { reports.emplace_back(page, level); }
  void ShowRatePopWithCallback(int, Callback c) override { c(); }
  void CheckUpgradeUnlockPopup(int, Callback c) override { c(); }
  void ShowMoreGames() override {}
  void Termsofserviceuttonfunction() override {}
  void Privacypolicybuttonfunction() override {}
};
ENG_CLASS(ShowroomHubStandIn, MonoBehaviour)
ENG_END()

namespace {

class UpgradePageTest : public ShowroomTest {
 protected:
  void SetUp() override {
    ShowroomTest::SetUp();
    LoadShowroom();
    bike_ = Page().bikeObjectRef.Get();
    ASSERT_NE(bike_, nullptr);
  }
  static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
  // Degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(1.0f, dot)) * 57.29578f;
  }
  void ExpectAtRest() {
    EXPECT_FALSE(Page().gameObject()->activeSelf());
    ExpectNear(camera_->transform()->position(), Vector3(0, 2, 0));
    EXPECT_LT(Angle(camera_->transform()->rotation(), Quaternion::identity()), 0.01f);
    EXPECT_TRUE(camera_->GetComponent<Animator>()->enabled());
    EXPECT_NEAR(bike_->transform()->localPosition().y, UpgradePage_Veltrano::kRestHeight, 1e-4f);
    EXPECT_LT(Angle(bike_->transform()->rotation(), Quaternion::identity()), 0.01f);
    EXPECT_FALSE(bike_->GetComponent<ObjectOrbitRotator>()->enabled());
    EXPECT_TRUE(Page().set1->activeSelf());
    EXPECT_FALSE(Page().set2->activeSelf());
    EXPECT_FALSE(Page().set3->activeSelf());
    EXPECT_FALSE(Page().bikeUpgradeEffect->activeSelf());
  }
  GameObject* bike_ = nullptr;
};

TEST_F(UpgradePageTest, OpeningPutsTheCameraAndBikeInTheShowroomAndClosingPutsThemBack) {
  // As the scene starts: the page is closed and the bike stands on the other pages' set.
  ExpectAtRest();
  EXPECT_EQ(UpgradePage_Veltrano::bikeUpgradeVisits, 0);

  Page().Open();
  EXPECT_TRUE(Page().gameObject()->activeSelf());
  ExpectNear(camera_->transform()->position(), Page().upgradeCamPos->position());
  EXPECT_LT(Angle(camera_->transform()->rotation(), Page().upgradeCamPos->rotation()), 0.01f);
  EXPECT_FALSE(camera_->GetComponent<Animator>()->enabled());
  EXPECT_NEAR(bike_->transform()->localPosition().y, UpgradePage_Veltrano::kShowHeight, 1e-4f);
  EXPECT_TRUE(bike_->GetComponent<ObjectOrbitRotator>()->enabled());
  EXPECT_FALSE(Page().set1->activeSelf());
  EXPECT_TRUE(Page().set2->activeSelf());
  EXPECT_TRUE(Page().set3->activeSelf());
  EXPECT_EQ(UpgradePage_Veltrano::bikeUpgradeVisits, 1);
  // Choosing the pack on show lit the effect for a second.
  EXPECT_TRUE(Page().bikeUpgradeEffect->activeSelf());
  RunFor(1.05f);
  EXPECT_FALSE(Page().bikeUpgradeEffect->activeSelf());

  Press("BackButton");
  ExpectAtRest();
}

TEST_F(UpgradePageTest, EachCategoryMovesTheCameraToItsPoseInOneSecond) {
  Page().Open();
  Frames();
  const std::pair<const char*, Handle<Transform> UpgradePage_Veltrano::*> rows[] = {
      {"Helmet", &UpgradePage_Veltrano::helmetPos},     {"Jersey", &UpgradePage_Veltrano::trouserCamPos},
      {"Pants", &UpgradePage_Veltrano::pantCamPos},     {"Bike", &UpgradePage_Veltrano::upgradeCamPos},
      {"Jersey", &UpgradePage_Veltrano::trouserCamPos}, {"Pack", &UpgradePage_Veltrano::upgradeCamPos},
  };
  for (const auto& [category, pose] : rows) {
    SCOPED_TRACE(category);
    Transform* target = (Page().*pose).Get();
    ASSERT_NE(target, nullptr);
    PressCategory(category);
    ExpectNear(Page().targPos, target->position());
    RunFor(0.5f);
    EXPECT_GT((camera_->transform()->position() - target->position()).magnitude(), 0.001f);
    RunFor(0.55f);
    ExpectNear(camera_->transform()->position(), target->position(), 1e-2f);
    EXPECT_LT(Angle(camera_->transform()->rotation(), target->rotation()), 0.5f);
  }
}

TEST_F(UpgradePageTest, TheBikeDropsTurnsAndComesBackOnTheNextStep) {
  Page().Open();
  RunFor(1.1f);  // the opening choice's turn back to zero has ended
  Press("ItemStrip/NxtBtn");
  RunFor(0.9f);
  EXPECT_LT(bike_->transform()->localPosition().y, UpgradePage_Veltrano::kShowHeight - 2);
  RunFor(1.5f);  // completeAnim at 1.1 s, then half a second up and a second of turning back
  EXPECT_NEAR(bike_->transform()->localPosition().y, UpgradePage_Veltrano::kShowHeight, 1e-3f);
  EXPECT_LT(Angle(bike_->transform()->rotation(), Quaternion::identity()), 1.0f);
  EXPECT_EQ(BikeUpgrade_Menu::current_bikeMenu, 2);
}

TEST_F(UpgradePageTest, NothingStartedOnThePageGoesOnAfterItCloses) {
  struct Row {
    const char* what;
    float wait;  // seconds between the press and the close
    bool next;   // the next button, else the helmet tab
  };
  const Row rows[] = {
      {"bike dropping after next", 0.5f, true},
      {"bike coming back after next", 1.2f, true},
      {"camera moving to the helmet", 0.3f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Page().Open();
    RunFor(1.1f);
    if (r.next)
      Press("ItemStrip/NxtBtn");
    else
      PressCategory("Helmet");
    RunFor(r.wait);
    Press("BackButton");
    ExpectAtRest();
    EXPECT_EQ(Tween::Count(bike_), 0);
    EXPECT_EQ(Tween::Count(camera_), 0);
    EXPECT_FALSE(Page().IsInvoking("completeAnim"));
    EXPECT_FALSE(Page().IsInvoking("hidebikeEffect"));
    RunFor(3);
    ExpectAtRest();  // the bike does not rise in the main menu, the camera stays
  }
}

TEST_F(UpgradePageTest, PlayStartsTheSelectedLevelOnceTheItemIsUnlocked) {
  SetCoins(20000);
  MenuSession::SelectedLevel = 4;
  Page().Open();
  PressCategory("Bike");
  PressItem(3);
  PressPlay();  // buys bike 3 for 10,000 and stays
  EXPECT_EQ(StoredCoins(), 10000);
  EXPECT_EQ(loading::asyncObject, nullptr);
  EXPECT_TRUE(Page().gameObject()->activeSelf());
  EXPECT_EQ(LevelsManager::levelToLoad, 1);
  PressPlay();
  ASSERT_NE(loading::asyncObject, nullptr);
  EXPECT_EQ(LevelsManager::levelToLoad, 3);
  EXPECT_EQ(BikeUpgrade::current_bike, 3);
  EXPECT_EQ(StoredCoins(), 10000);
}

TEST_F(UpgradePageTest, PlayOnALockedItemWithoutCoinsAndInMultiplayerStartsNothing) {
  MenuSession::SelectedLevel = 1;
  Page().Open();
  PressItem(2);
  PressPlay();
  EXPECT_EQ(loading::asyncObject, nullptr);
  PressItem(1);
  MenuSession::IsMultiPlayer = true;
  PressPlay();
  EXPECT_EQ(loading::asyncObject, nullptr);
  MenuSession::IsMultiPlayer = false;
  PressPlay();
  ASSERT_NE(loading::asyncObject, nullptr);
  EXPECT_EQ(LevelsManager::levelToLoad, 0);  // level 1 is index 0
}

TEST_F(UpgradePageTest, TheDailyChallengeStartsWithoutALockTest) {
  MenuSession::SelectedLevel = 9;
  Page().Open();
  PressItem(5);  // locked, no coins
  Page().GotoLvlFromWC();
  ASSERT_NE(loading::asyncObject, nullptr);
  EXPECT_EQ(LevelsManager::levelToLoad, 8);
  EXPECT_EQ(Locks(), "<absent>");
}

TEST_F(UpgradePageTest, EveryOpeningReportsThePageToTheHub) {
  GameObject* g = GameObject::Create("Hub");
  auto* hub = g->AddComponent<ShowroomHubStandIn>();
  ServicesHub::instance = hub;
  Page().Open();
  Press("BackButton");
  Page().Open();
  ASSERT_EQ(hub->reports.size(), 2u);
  for (auto& [page, level] : hub->reports) {
    EXPECT_EQ(page, ServicesHub::PageType::Upgrade);
    EXPECT_EQ(level, 1);
  }
  ServicesHub::instance = nullptr;
}

}  // namespace
}  // namespace showroomtest
