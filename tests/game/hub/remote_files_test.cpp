// The configuration files' readers on their own: what each file sets, where a broken file stops,
// numbers without the locale, the address rules and the log forms of remote text.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>

#include "engine/io/xml.h"
#include "game/hub/RemoteFiles.h"
#include "game/hub/RemoteText.h"

namespace {

using namespace remote;

// A file that cannot be opened gives an empty string, so a wrong source directory shows up in the
// tests as an incomplete file or a failed search, not as an error here.
std::string ServedFile(const std::string& name) {
  std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tools/remote/ads2018/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Text that the parser rejects still yields a CommonFile, with complete false, so callers need no
// exception handling.
CommonFile Common(const std::string& text) { return ReadCommonFile(eng::XmlDocument::Parse(text).Root()); }
// The app name is fixed to veltrano: it is both the element looked up in the file and the text
// that marks a link as the app's own. Leaving portrait off selects the LandScape element.
MenuAdFile MenuAd(const std::string& text, bool portrait = false) {
  return ReadMenuAdFile(eng::XmlDocument::Parse(text).Root(), "veltrano", portrait);
}

TEST(RemoteNumbers, ParseWithoutTheLocale) {
  // A comma locale must not change how numbers read.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // A later setlocale call may overwrite the string returned by the first, so it is copied before
  // the locale is changed.
  std::string saved = previous ? previous : "C";
  bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  struct Row {
    const char* text;
    bool ok;
    float value;
  };
  // Only plain decimals that use up the whole text are accepted. An exponent is refused even when
  // the value would fit: 1e3 is 1000 and still fails. A reader bound to a comma locale would take
  // 1,5 and stop at the point in 1.5.
  const Row floats[] = {{"1.5", true, 1.5f}, {"1,5", false, 0},  {"", false, 0},     {"-2.25", true, -2.25f},
                        {"inf", false, 0},   {"nan", false, 0},  {"1e40", false, 0}, {"1e3", false, 0},
                        {" 1", false, 0},    {"1.5x", false, 0}, {"7", true, 7}};
  for (const Row& r : floats) {
    SCOPED_TRACE(r.text);
    float v = -99;
    EXPECT_EQ(ParseFloat(r.text, v), r.ok);
    if (r.ok) {
      EXPECT_FLOAT_EQ(v, r.value);
    }
  }
  // Put back before the integer rows and for the tests that follow, since the locale belongs to
  // the whole process.
  std::setlocale(LC_ALL, saved.c_str());
  if (!comma) GTEST_LOG_(INFO) << "no comma locale installed: checked under the C locale only";

  struct IntRow {
    const char* text;
    bool ok;
    int value;
  };
  // The upper limit is that of a 32-bit int: 2147483647 reads and one more does not. A minus sign
  // is accepted, a plus sign is not.
  const IntRow ints[] = {{"0", true, 0},
                         {"-1", true, -1},
                         {"2147483647", true, 2147483647},
                         {"2147483648", false, 0},
                         {"-2147483649", false, 0},
                         {"99999999999999999999", false, 0},
                         {"+1", false, 0},
                         {"", false, 0},
                         {"1.0", false, 0},
                         {"0x10", false, 0}};
  for (const IntRow& r : ints) {
    SCOPED_TRACE(r.text);
    int v = -99;
    EXPECT_EQ(ParseInt(r.text, v), r.ok);
    if (r.ok) {
      EXPECT_EQ(v, r.value);
    }
  }
}

TEST(RemoteNumbers, ListsParseWholeOrNotAtAll) {
  // The two sevens must be gone after success, which shows that the list is replaced and not
  // appended to.
  std::vector<int> list{7, 7};
  EXPECT_TRUE(ParseIntList("3_5_10", list));
  EXPECT_EQ(list, (std::vector<int>{3, 5, 10}));
  // An empty part, a letter, a number too large for int or a comma refuses the whole list. In 3_x
  // the 3 is valid, yet it does not reach the caller's list.
  for (const char* bad : {"", "3__5", "_3", "3_", "3_x", "3_99999999999", "3,5"}) {
    SCOPED_TRACE(bad);
    std::vector<int> kept{1, 2};
    EXPECT_FALSE(ParseIntList(bad, kept));
    EXPECT_EQ(kept, (std::vector<int>{1, 2}));
  }
}

TEST(RemoteText, AddressRules) {
  struct Row {
    const char* url;
    bool open, image;
  };
  // Ports run from 1 to 65535, so 0 and 65536 are each just outside. A user name, a space, a line
  // break, an empty host label or one starting with a dash is refused too. A market link needs a
  // non-empty id, and it can be opened but not used as an image.
  const Row rows[] = {
      {"https://a.example/x.png", true, true},
      {"http://127.0.0.1:8765/ads2018/img/mg1.png", true, true},
      {"market://details?id=com.example.app", true, false},
      {"market://details?id=", false, false},
      {"ftp://a.example/x.png", false, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"https://", false, false},
      {"https://a..b/x", false, false},
      {"https://-a.example/", false, false},
      {"https://a.example:0/", false, false},
      {"https://a.example:65536/", false, false},
      {"https://a example/", false, false},
      {"https://a.example/\n", false, false},
      {"https://user@a.example/", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.url);
    EXPECT_EQ(IsOpenableUrl(r.url), r.open);
    EXPECT_EQ(IsImageUrl(r.url), r.image);
  }
  // The address is 18 characters plus 2048, so it is refused for its length alone.
  EXPECT_FALSE(IsOpenableUrl("https://a.example/" + std::string(2048, 'x')));
}

TEST(RemoteText, LogFormsEscapeAndCut) {
  EXPECT_EQ(ForLog("plain"), "plain");
  // The backslash is escaped as well, so text that already contains \x0A cannot be mistaken in the
  // log for an escaped line break.
  EXPECT_EQ(ForLog("a\nb\x1b[31m\\"), "a\\x0Ab\\x1B[31m\\\\");
  EXPECT_EQ(ForLog("\xc3\xa9"), "\\xC3\\xA9");
  std::string cut = ForLog(std::string(500, 'y'));
  EXPECT_EQ(cut, std::string(200, 'y') + "...");
  // The cut counts escaped characters: a line break takes four, so 50 of them fill 200 and the
  // dots make 203.
  EXPECT_LE(ForLog(std::string(300, '\n')).size(), 203u);
  EXPECT_EQ(LastFour("ca-app-pub-1234567890/9876"), "...9876");
  EXPECT_EQ(LastFour("ab"), "...ab");
}

// ---- the common file ----

TEST(CommonFile, TheServedFileSetsEveryField) {
  CommonFile f = Common(ServedFile("allcomman.xml"));
  ASSERT_TRUE(f.complete) << (f.notes.empty() ? "" : f.notes.back());
  EXPECT_EQ(*f.RatingPopInLevels, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(*f.SharingPopInLevels, (std::vector<int>{4, 8}));
  EXPECT_EQ(*f.Watchvideoupgradelevelcomplete, (std::vector<int>{2, 5}));
  EXPECT_EQ(*f.RateCoins, 500);
  EXPECT_EQ(*f.ShareCoins, 300);
  EXPECT_EQ(*f.IsFBAdsOn, 1);
  EXPECT_EQ(*f.FBInterstitialID, "local_placement_n4a1");
  EXPECT_EQ(*f.FBRewardedID, "local_placement_r4b2");
  EXPECT_EQ(*f.RotationAdsList, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(*f.RotationVideoAdsList, (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(f.RateDesc->empty());
  EXPECT_FALSE(f.ShareDesc->empty());
  EXPECT_FLOAT_EQ(*f.LcAdDelay, 1.5f);
  EXPECT_FLOAT_EQ(*f.LfAdDelay, 1.0f);
  EXPECT_FLOAT_EQ(*f.PreLfAdDelay, 0.5f);
  EXPECT_FLOAT_EQ(*f.LsAdDelay, 0.5f);
  EXPECT_EQ(*f.AdDelay, 20);
  EXPECT_EQ(*f.AdStartdelay, 5);
  EXPECT_EQ(*f.ShareUrl, "https://veltrano.example.invalid/s/ride");
  EXPECT_EQ(*f.AdInPages, (std::vector<int>{1, 2, 3, 4, 0, 6}));
  EXPECT_EQ(*f.MenuAdInPages, (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(*f.AdsStartFromSession, 1);
  EXPECT_EQ(*f.IsMoreGamesOn, 1);
  EXPECT_EQ(*f.IsMenuAdOnlyOnce, 1);
  EXPECT_TRUE(f.adInRead);
  EXPECT_EQ(*f.notificationKeys, (std::vector<std::string>{"local", "push", "k9z8"}));
  EXPECT_EQ(*f.DailyRewardStartFromSessionCount, 2);
  EXPECT_EQ(*f.PlayServicesStartFrom, 2);
}

// The served file with one required element taken out: reading stops there, every value before
// it is set and nothing after it; only a file read to its end counts as loaded.
TEST(CommonFile, ACutFileKeepsWhatCameBefore) {
  const std::string full = ServedFile("allcomman.xml");
  const char* required[] = {"PopUpLvls", "Coins", "AdType", "Desc", "Addelay", "shareLink", "AdIn", "Dialyreward"};
  // The index tells how far reading got: a field is set when i is greater than its element's place
  // in the list. With Desc removed i is 3, so levels, coins and rotation are set, while RateDesc,
  // AdDelay and ShareUrl are not.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(required[i]);
    std::string text = full;
    size_t at = text.find(std::string("<") + required[i] + " ");
    ASSERT_NE(at, std::string::npos);
    // The two extra characters take the closing slash and bracket out too, so the text stays
    // well-formed and only the element is missing.
    text.erase(at, text.find("/>", at) + 2 - at);
    CommonFile f = Common(text);
    EXPECT_FALSE(f.complete);
    EXPECT_EQ(f.RatingPopInLevels.has_value(), i > 0);
    EXPECT_EQ(f.RateCoins.has_value(), i > 1);
    EXPECT_EQ(f.RotationAdsList.has_value(), i > 2);
    EXPECT_EQ(f.RateDesc.has_value(), i > 3);
    EXPECT_EQ(f.AdDelay.has_value(), i > 4);
    EXPECT_EQ(f.ShareUrl.has_value(), i > 5);
    EXPECT_EQ(f.adInRead, i > 6);  // the networks start only with AdIn read
    EXPECT_FALSE(f.DailyRewardStartFromSessionCount.has_value());
    EXPECT_FALSE(f.PlayServicesStartFrom.has_value());
    EXPECT_NE(f.notes.back().find(required[i]), std::string::npos) << f.notes.back();
  }
}

TEST(CommonFile, ElementRules) {
  const std::string head =
      "<GameData><PopUpLvls RateInLvls='1' ShareInLvls='2' Unlockupgradevideo='3'/>"
      "<Coins RateCoins='5' ShareCoins='6'/>";
  const std::string tail =
      "<Desc RateDesc='r' ShareDesc='s'/>"
      "<Addelay lcaddelay='1' lfaddelay='2' prelfdelay='3' upldelay='4' Addelay='90' AdStartdelay='60'/>"
      "<shareLink urlFB='https://s.example/x'/><AdIn pages='0_2_3' startFrom='2'/>"
      "<Dialyreward startFrom='3'/></GameData>";
  // No FBAds: network 4 on, and code 4 stays in the rotations.
  CommonFile a = Common(head + "<AdType RotationType='2_4_3' RotationRewardType='4'/>" + tail);
  ASSERT_TRUE(a.complete);
  EXPECT_EQ(*a.IsFBAdsOn, 1);
  EXPECT_FALSE(a.FBInterstitialID);
  EXPECT_EQ(*a.RotationAdsList, (std::vector<int>{2, 4, 3}));
  EXPECT_EQ(*a.AdInPages, (std::vector<int>{0, 2, 3}));  // in place: the rest keep their values
  EXPECT_FALSE(a.MenuAdInPages);
  EXPECT_FALSE(a.PlayServicesStartFrom);
  // FBAds On 0: code 4 dropped.
  CommonFile b = Common(head + "<FBAds On='0'/><AdType RotationType='2_4_3' RotationRewardType='4_4'/>" + tail);
  ASSERT_TRUE(b.complete);
  EXPECT_EQ(*b.RotationAdsList, (std::vector<int>{2, 3}));
  // Dropping both codes of 4_4 leaves a list that is set but empty, which is different from a
  // field that was not read.
  EXPECT_TRUE(b.RotationVideoAdsList->empty());
  // FBAds On 1 needs its placements.
  CommonFile c = Common(head + "<FBAds On='1' Normal='n'/><AdType RotationType='2' RotationRewardType='2'/>" + tail);
  // Only one placement is given. The reading stops at FBAds, before AdType, so the rotation list
  // is unset although AdType itself is in order.
  EXPECT_FALSE(c.complete);
  EXPECT_FALSE(c.RotationAdsList);
  // An empty RateInLvls stops at once.
  CommonFile d = Common("<GameData><PopUpLvls RateInLvls='' ShareInLvls='2' Unlockupgradevideo='3'/></GameData>");
  EXPECT_FALSE(d.complete);
  EXPECT_FALSE(d.RatingPopInLevels);
  // Notification needs its key; PlayServices its startFrom.
  std::string withNote = tail;
  // Notification is read between AdIn and Dialyreward, so a missing key leaves adInRead true and
  // the daily count unset.
  withNote.insert(withNote.find("<Dialyreward"), "<Notification other='x'/>");
  CommonFile e = Common(head + "<AdType RotationType='2' RotationRewardType='2'/>" + withNote);
  EXPECT_FALSE(e.complete);
  EXPECT_TRUE(e.adInRead);
  EXPECT_FALSE(e.DailyRewardStartFromSessionCount);
  std::string withPlay = tail;
  // PlayServices is read after Dialyreward, so its missing startFrom clears complete but leaves
  // the daily count set.
  withPlay.insert(withPlay.find("</GameData>"), "<PlayServices/>");
  CommonFile g = Common(head + "<AdType RotationType='2' RotationRewardType='2'/>" + withPlay);
  EXPECT_FALSE(g.complete);
  EXPECT_TRUE(g.DailyRewardStartFromSessionCount);
}

TEST(CommonFile, HostileValuesStopTheReading) {
  const std::string full = ServedFile("allcomman.xml");
  struct Row {
    const char* from;
    const char* to;
    bool complete;
  };
  // AdIn takes at most six pages and MenuAdInPages at most five; one more entry stops the reading.
  // The 1e9 is refused for its exponent, whatever its size.
  const Row rows[] = {
      {"RateCoins=\"500\"", "RateCoins=\"99999999999999\"", false},
      {"RateCoins=\"500\"", "RateCoins=\"-5\"", false},  // negative coins
      {"lcaddelay=\"1.5\"", "lcaddelay=\"1,5\"", false},
      {"lcaddelay=\"1.5\"", "lcaddelay=\"inf\"", false},
      {"lcaddelay=\"1.5\"", "lcaddelay=\"-3\"", true},  // a negative delay reads; it counts as 0 when used
      {"Addelay=\"20\"", "Addelay=\"1e9\"", false},
      {"pages=\"1_2_3_4_0_6\"", "pages=\"1_2_3_4_0_6_7\"", false},  // a seventh entry
      {"MenuAdInPages=\"1_0_0_0_0\"", "MenuAdInPages=\"1_0_0_0_0_0\"", false},
      {"RotationType=\"2_3_4\"", "RotationType=\"99_-1_2\"", true},  // unknown codes read, load nothing
      {"urlFB=\"https://veltrano.example.invalid/s/ride\"", "urlFB=\"javascript:alert(1)\"", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.to);
    std::string text = full;
    // The search respects case, so Addelay is found itself and not inside lcaddelay.
    size_t at = text.find(r.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(r.from), r.to);
    CommonFile f = Common(text);
    EXPECT_EQ(f.complete, r.complete);
  }
  // A rejected share link is dropped and reading goes on: the hub keeps its own.
  std::string text = full;
  // 39 is the length of the served address, so exactly the attribute's value is replaced and its
  // quotes stay.
  text.replace(text.find("https://veltrano.example.invalid/s/ride"), 39, "ftp://x y");
  CommonFile f = Common(text);
  EXPECT_TRUE(f.complete);
  EXPECT_FALSE(f.ShareUrl);
  // A cut-off tag, an entity DOCTYPE, a wrong root: nothing is read.
  for (std::string bad :
       {full.substr(0, full.find("<AdType") + 12),
        std::string("<?xml version='1.0'?><!DOCTYPE GameData [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
                    "<GameData><PopUpLvls RateInLvls='&x;' ShareInLvls='1' Unlockupgradevideo='1'/>"
                    "</GameData>"),
        std::string("<games/>")}) {
    // The tag cut off in AdType fails the whole document in the parser, so not even the levels are
    // set, whereas well-formed text that merely lacks AdType leaves them set.
    CommonFile g = Common(bad);
    EXPECT_FALSE(g.complete);
    EXPECT_FALSE(g.RatingPopInLevels);
  }
}

// ---- the menu-ad file ----

TEST(MenuAdFile, TheServedFileSetsEveryField) {
  MenuAdFile f = MenuAd(ServedFile("Racing.xml"));
  ASSERT_TRUE(f.complete) << (f.notes.empty() ? "" : f.notes.back());
  EXPECT_EQ(f.MenuAdImgLink.size(), 3u);
  EXPECT_EQ(f.MenuAdLinkTo, (std::vector<std::string>{"market://details?id=com.example.stuntcity",
                                                      "market://details?id=com.example.hillclimb",
                                                      "market://details?id=com.example.dirtrally"}));
  EXPECT_EQ(*f.MgLink, "https://veltrano.example.invalid/moregames");
  EXPECT_EQ(*f.ExitLink, "https://veltrano.example.invalid/exit");
  ASSERT_EQ(f.MgImgLinkList->size(), 4u);
  EXPECT_EQ((*f.MgImgLinkList)[1], (*f.MgImgLinkList)[3]);  // one repeated address
  EXPECT_EQ((*f.MgLinkToList)[3], "market://details?id=com.example.hillclimb2");
  MenuAdFile p = MenuAd(ServedFile("Racing.xml"), true);
  EXPECT_EQ(p.MenuAdImgLink.size(), 2u);
}

TEST(MenuAdFile, PairsAndRules) {
  // Without the app element "common" gives the pages; without the orientation element the
  // reading stops after the app's own ad.
  MenuAdFile a = MenuAd(
      "<games><veltrano mimg='https://i.example/a.png' linkto='https://l.example/a' MgLink='https://m.example'"
      " exitLink='https://e.example'/></games>");
  // Only the app's own pair is kept. MgLink stands in the app element, yet stays unset because the
  // reading stops before the page links are taken.
  EXPECT_FALSE(a.complete);
  EXPECT_EQ(a.MenuAdImgLink.size(), 1u);
  EXPECT_FALSE(a.MgLink);
  // Links to the app itself and links already listed are left out; a pair with a bad address goes
  // whole; linkto<i> is required with mimg<i>.
  MenuAdFile b = MenuAd(
      "<games><common MgLink='https://m.example' exitLink='bad link'/>"
      "<LandScape mimg1='https://i.example/1.png' linkto1='market://details?id=veltrano'"
      " mimg2='https://i.example/2.png' linkto2='https://l.example/2'"
      " mimg3='https://i.example/3.png' linkto3='https://l.example/2'"
      " mimg4='file:///etc/passwd' linkto4='https://l.example/4'"
      " mimg5='https://i.example/5.png' linkto5='https://l.example/5'/></games>");
  EXPECT_TRUE(b.complete);
  // Of the five pairs, the first links to the app, the third repeats the link of the second and
  // the fourth has a file address, so pairs 2 and 5 remain, in order.
  EXPECT_EQ(b.MenuAdImgLink, (std::vector<std::string>{"https://i.example/2.png", "https://i.example/5.png"}));
  EXPECT_EQ(b.MenuAdLinkTo, (std::vector<std::string>{"https://l.example/2", "https://l.example/5"}));
  EXPECT_TRUE(b.MgLink);
  EXPECT_FALSE(b.ExitLink);  // kept by the hub
  MenuAdFile c = MenuAd(
      "<games><common MgLink='https://m.example' exitLink='https://e.example'/>"
      "<LandScape mimg1='https://i.example/1.png'/></games>");
  EXPECT_FALSE(c.complete);
  EXPECT_TRUE(c.MenuAdImgLink.empty());
  // More games pair by number: a gap leaves the next image with its own link (or none); entries
  // linking to the app itself go; a moregames element with no image left is a format error.
  MenuAdFile d = MenuAd(
      "<games><common MgLink='https://m.example' exitLink='https://e.example'/><LandScape/>"
      "<moregames mgImgLink1='https://i.example/1.png' mgLinkto2='https://l.example/2'"
      " mgImgLink3='https://i.example/3.png' mgLinkto3='https://l.example/3'"
      " mgImgLink4='https://i.example/4.png' mgLinkto4='market://details?id=veltrano'"
      " mgImgLink5='ftp://i.example/5.png' mgLinkto5='https://l.example/5'/></games>");
  ASSERT_TRUE(d.complete);
  // Images 1 and 3 remain: number 2 has a link and no image, 4 links to the app and 5 has an ftp
  // address.
  EXPECT_EQ(*d.MgImgLinkList, (std::vector<std::string>{"https://i.example/1.png", "https://i.example/3.png"}));
  // The two lists stay equal in length; an empty text marks an image without a link, here number
  // 1.
  EXPECT_EQ(*d.MgLinkToList, (std::vector<std::string>{"", "https://l.example/3"}));
  MenuAdFile e = MenuAd(
      "<games><common MgLink='https://m.example' exitLink='https://e.example'/><LandScape/>"
      "<moregames mgImgLink1='https://i.example/1.png' mgLinkto1='https://x.example/veltrano'/></games>");
  // The only link contains veltrano, so its pair goes and no image is left; the list then stays
  // unset instead of empty.
  EXPECT_FALSE(e.complete);
  EXPECT_FALSE(e.MgImgLinkList);
}

TEST(MenuAdFile, IsFoundInListMatchesSubstrings) {
  std::vector<std::string> listed{"market://details?id=com.example.hillclimb2"};
  EXPECT_TRUE(IsFoundInList("https://x/veltrano", "veltrano", {}));
  EXPECT_TRUE(IsFoundInList("hillclimb", "veltrano", listed));  // kept: a part of a listed link matches
  // A shared beginning is not enough: the whole candidate has to occur inside a listed link.
  EXPECT_FALSE(IsFoundInList("market://details?id=com.example.other", "veltrano", listed));
}

}  // namespace
