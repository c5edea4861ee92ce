// The configuration loader against a server: what the hub holds after full files, failed
// fetches (slow, 300, 404, an oversize body, no host) and bad images (missing, garbage, a header
// claiming 12000 x 12000, an oversize body), and how often each image is fetched.
#include <cstring>

#include "engine/render/image_bytes.h"
#include "served_support.h"

namespace hubtest {
namespace {

class ReaderTest : public HubTest {
 protected:
  void SetUp() override {
    // Goes in before the base set-up, which then already finds the local server's address.
    options.options["config-host"] = server.host();
    HubTest::SetUp();
    Prefs::SetString("IsGotWelcomeGift", "true");
  }
  // Starts the hub and waits (without game time) until both files were read.
  void StartAndWaitForFiles() {
    MakeHub(true);
    // Set before the first frame, so that fetches started by it run under a timeout of one second.
    xml->timeout = 1;
    Frames();
    // Two signs are needed because there are two files: the flag stands for the common file, a
    // non-empty MenuAdImgLink for the menu-ad file.
    ASSERT_TRUE(PumpUntil([&] { return xml->IsXmlDataLoaded && !hub->MenuAdImgLink.empty(); }));
    Frames(2);
  }
  ConfigServer server;
};

TEST_F(ReaderTest, FullFilesReachTheHubAndTheAdapter) {
  StartAndWaitForFiles();
  EXPECT_TRUE(xml->IsXmlDataLoaded);
  EXPECT_EQ(hub->RatingPopInLevels, (std::vector<int>{3, 6, 9}));
  // The defaults are 1, 0, 0, 4, 0, 6, so the 2 and 3 in the second and third places show that the
  // file's pages arrived.
  EXPECT_EQ(hub->AdInPages, (std::vector<int>{1, 2, 3, 4, 0, 6}));
  EXPECT_EQ(hub->RotationAdsList, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(hub->AdIndexAtRAdsList, 0);
  EXPECT_FLOAT_EQ(hub->LastAdShownTime, -20.0f);
  EXPECT_EQ(ads->IsFBAdsOn, 1);
  EXPECT_TRUE(ads->IsEnableNet3Interstital);
  EXPECT_EQ(ads->FBRewardedID, "local_placement_r4b2");
  EXPECT_EQ(hub->MgLink, "https://veltrano.example.invalid/moregames");
  EXPECT_EQ(hub->MenuAdImgLink.size(), 3u);
  ASSERT_TRUE(PumpUntil([&] {
    return hub->MgImgList.size() == 4 && hub->MgImgList[3] && hub->MenuAdTextures.size() == 3 &&
           hub->MenuAdTextures[1] && hub->MenuAdTextures[2];
  }));
  // The repeated more-games address is fetched once and shares its image.
  EXPECT_EQ(server.Hits("/ads2018/img/mg2.png"), 1);
  EXPECT_EQ(hub->MgImgList[1], hub->MgImgList[3]);
  EXPECT_EQ(hub->CurrentMenuAdIndex, 0);
}

TEST_F(ReaderTest, FailedFetchesKeepTheDefaults) {
  struct Row {
    const char* name;
    ConfigServer::Answer answer;
  };
  const Row rows[] = {
      {"404", {404, "missing"}},
      {"300 with the file as its body", {300, ""}},
      {"slow past the timeout", {200, "", "application/xml", 1.5}},
      {"a body over 256 KiB", {200, "<!-- " + std::string(256 * 1024, 'x') + " -->"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ConfigServer::Answer a = r.answer;
    // An empty body stands for the served file itself, so the status, or the delay of 1.5 seconds
    // against a timeout of 1, has to cause the failure. Other text goes in after the XML
    // declaration, which must stay first in the document; the long comment then only makes the
    // file too big.
    a.body = a.body.empty() ? server.File("/ads2018/allcomman.xml")
                            : server.File("/ads2018/allcomman.xml")
                                  .insert(std::strlen("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"), a.body);
    server.Set("/ads2018/allcomman.xml", a);
    Restart();
    // A new capture for each row keeps an error logged in an earlier row from ending this row's
    // wait.
    LogCapture log;
    MakeHub(true);
    xml->timeout = 1;
    Frames();
    ASSERT_TRUE(PumpUntil([&] { return log.Count("---------- error DoSomething") + log.Count("Error loading") >= 1; }));
    EXPECT_FALSE(xml->IsXmlDataLoaded);
    EXPECT_EQ(hub->RotationAdsList, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(hub->AdInPages, (std::vector<int>{1, 0, 0, 4, 0, 6}));
  }
}

TEST_F(ReaderTest, NoHostMeansNoFetch) {
  // SetUp has already put the host in, so it is removed and Restart called before the hub is made.
  options.options.erase("config-host");
  Restart();
  LogCapture log;
  MakeHub(true);
  Frames(3);
  EXPECT_EQ(hub->AllCommonUrl, "");
  EXPECT_EQ(log.Count("no configuration host"), 2);
  EXPECT_EQ(server.Hits("/ads2018/allcomman.xml"), 0);
  EXPECT_FALSE(xml->IsXmlDataLoaded);
}

TEST_F(ReaderTest, BadImagesLeaveTheirEntriesEmpty) {
  server.Set("/ads2018/img/menuad1.png", {404, "missing", "text/plain"});
  server.Set("/ads2018/img/mg1.png", {200, "garbage, not a picture", "image/png"});
  LogCapture log;
  StartAndWaitForFiles();
  ASSERT_TRUE(
      PumpUntil([&] { return log.Count("menuAd not loaded=") == 1 && log.Count("DownloadImg error 1111=") == 1; }));
  // One more second of game time gives a chain that did not stop the chance to fetch the next
  // image, which the zero hit counts below would then show.
  RunFor(1.0f);
  EXPECT_EQ(hub->CurrentMenuAdIndex, -1);  // the first image failed: no menu ad in this run
  EXPECT_FALSE(hub->MgImgList[0]);
  EXPECT_EQ(server.Hits("/ads2018/img/mg2.png"), 0);  // the chain stops at the failed image
  EXPECT_EQ(server.Hits("/ads2018/img/menuad2.png"), 0);
}

TEST_F(ReaderTest, ImagesAreRefusedByTheirHeaderOrTheirSize) {
  // This picture is far over the limit in pixels, while the other body is over its limit by a
  // single byte and is no picture at all. The exact log texts below tell which check refused each
  // one.
  const std::vector<uint8_t> bomb = imagetest::GreyPng(12000, 12000);
  server.Set("/ads2018/img/menuad1.png", {200, std::string(bomb.begin(), bomb.end()), "image/png"});
  server.Set("/ads2018/img/mg1.png", {200, std::string(2 * 1024 * 1024 + 1, 'x'), "image/png"});
  LogCapture log;
  StartAndWaitForFiles();
  ASSERT_TRUE(
      PumpUntil([&] { return log.Count("menuAd not loaded=") == 1 && log.Count("DownloadImg error 1111=") == 1; }));
  EXPECT_EQ(log.Count("menuAd not loaded=image of 12000 x 12000 exceeds 2048 x 2048"), 1);
  EXPECT_EQ(log.Count("DownloadImg error 1111=response body exceeds 2 MB"), 1);
  EXPECT_EQ(hub->CurrentMenuAdIndex, -1);
  EXPECT_FALSE(hub->MenuAdTextures[0]);
  EXPECT_FALSE(hub->MgImgList[0]);
}

}  // namespace
}  // namespace hubtest
