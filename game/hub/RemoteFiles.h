#pragma once
// The two configuration files of the server, read into plain values. Reading follows each file's
// element order and stops at the first required element or attribute that is missing or does not
// parse: every value reached before that point is set (the optionals below), nothing after it.
// Nothing here touches the hub, so the readers can run anywhere (tests, the fuzz target).
#include <optional>
#include <string>
#include <vector>

#include "engine/io/xml.h"

namespace remote {

// The common file (root "GameData").
struct CommonFile {
  std::optional<std::vector<int>> RatingPopInLevels, SharingPopInLevels, Watchvideoupgradelevelcomplete;
  std::optional<int> RateCoins, ShareCoins;
  std::optional<int> IsFBAdsOn;  // 1 when the FBAds element is missing
  std::optional<std::string> FBInterstitialID, FBRewardedID;
  std::optional<std::vector<int>> RotationAdsList, RotationVideoAdsList;  // code 4 dropped while network 4 is off
  std::optional<std::string> RateDesc, ShareDesc;
  std::optional<float> LcAdDelay, LfAdDelay, PreLfAdDelay, LsAdDelay;
  std::optional<int> AdDelay, AdStartdelay;  // with AdStartdelay the gap timer restarts
  std::optional<std::string> ShareUrl;
  std::optional<std::vector<int>> AdInPages;      // at most 6 entries, assigned in place
  std::optional<std::vector<int>> MenuAdInPages;  // at most 5 entries, assigned in place
  std::optional<int> AdsStartFromSession, IsMoreGamesOn, IsMenuAdOnlyOnce;
  bool adInRead = false;  // AdIn read whole: the rotations restart and the networks start
  std::optional<std::vector<std::string>> notificationKeys;
  std::optional<int> DailyRewardStartFromSessionCount, PlayServicesStartFrom;
  bool complete = false;           // read to its end
  std::vector<std::string> notes;  // one log line per problem met (the stop reason last)
};

// `IsFBAdsOn` before the file (0 at creation) decides nothing: the FBAds element, or its absence,
// always sets it before the rotations are read.
CommonFile ReadCommonFile(const eng::XmlElement& root);

struct MenuAdFile {
  bool started = false;                                  // the root was there: the hub's menu-ad lists are emptied
  std::vector<std::string> MenuAdImgLink, MenuAdLinkTo;  // pairs as read, in order
  std::optional<std::string> MgLink, ExitLink;
  std::optional<std::vector<std::string>> MgImgLinkList, MgLinkToList;  // paired by position
  bool complete = false;  // read to its end: web pages preloaded, images fetched
  std::vector<std::string> notes;
};

// `appId` is the app's own identifier (its element's name, and left out of the promoted links);
// `portrait` picks the "Portrait" element, else "LandScape".
MenuAdFile ReadMenuAdFile(const eng::XmlElement& root, const std::string& appId, bool portrait);

// True when `url` contains `appId`, or when an entry of `linkTo` contains `url`.
bool IsFoundInList(const std::string& url, const std::string& appId, const std::vector<std::string>& linkTo);

}  // namespace remote
