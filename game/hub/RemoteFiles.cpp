/*
 * Turns the two parsed configuration documents into plain result structs. Each public reader
 * creates an empty result, lets a Reader write into its notes, and walks the elements in a fixed
 * order; the walk's return value becomes the complete flag. Reader methods return false to stop,
 * so chains joined with || end at the first failure and keep what was set before it. Rejected
 * addresses are milder: they add a note, the value stays unset or the entry is left out, and
 * reading goes on.
 */
#include "game/hub/RemoteFiles.h"

#include "game/hub/RemoteText.h"

namespace remote {

namespace {

// One file's reading: each step returns false when the reading must stop, with the reason noted.
class Reader {
 public:
  // Keeps a reference to the result's notes, so the result must outlive the Reader.
  explicit Reader(std::vector<std::string>& notes) : notes_(notes) {}

  bool Element(const eng::XmlElement& parent, const char* name, eng::XmlElement& out) {
    out = parent.Child(name);
    if (out) return true;
    return Stop(std::string("missing element ") + name);
  }
  bool Text(const eng::XmlElement& e, const char* name, std::optional<std::string>& out) {
    std::optional<std::string> v = e.Attribute(name);
    if (!v) return Missing(e, name);
    out = std::move(v);
    return true;
  }
  // With required false, a missing attribute succeeds and leaves out untouched, but one that is
  // present and malformed still stops the reading.
  bool Int(const eng::XmlElement& e, const char* name, std::optional<int>& out, bool required = true) {
    std::optional<std::string> v = e.Attribute(name);
    if (!v) return required ? Missing(e, name) : true;
    int n = 0;
    if (!ParseInt(*v, n)) return Bad(e, name, *v, "an integer");
    out = n;
    return true;
  }
  // Reads into a local first, so a negative amount never reaches out. The dereference is sound
  // because a required Int returns true only after setting its value.
  bool Coins(const eng::XmlElement& e, const char* name, std::optional<int>& out) {
    std::optional<int> n;
    if (!Int(e, name, n)) return false;
    if (*n < 0) return Bad(e, name, std::to_string(*n), "a coin amount of 0 or more");
    out = n;
    return true;
  }
  bool Float(const eng::XmlElement& e, const char* name, std::optional<float>& out) {
    std::optional<std::string> v = e.Attribute(name);
    if (!v) return Missing(e, name);
    float f = 0;
    if (!ParseFloat(*v, f)) return Bad(e, name, *v, "a decimal number");
    out = f;
    return true;
  }
  bool List(const eng::XmlElement& e, const char* name, std::optional<std::vector<int>>& out, size_t max = SIZE_MAX,
            bool required = true) {
    std::optional<std::string> v = e.Attribute(name);
    if (!v) return required ? Missing(e, name) : true;
    std::vector<int> list;
    if (!ParseIntList(*v, list)) return Bad(e, name, *v, "integers joined by _");
    // The length is checked before the assignment, so an overlong list leaves out as it was
    // instead of being cut short.
    if (list.size() > max) return Bad(e, name, *v, "at most " + std::to_string(max) + " entries");
    out = std::move(list);
    return true;
  }
  void Note(std::string line) { notes_.push_back(std::move(line)); }
  // Returns false in every case, so a caller can note the reason and leave in one return
  // statement.
  bool Stop(std::string reason) {
    Note("reading stops: " + reason);
    return false;
  }

 private:
  bool Missing(const eng::XmlElement& e, const char* name) {
    return Stop("missing attribute " + e.Name() + "." + name);
  }
  bool Bad(const eng::XmlElement& e, const char* name, const std::string& value, const std::string& wanted) {
    return Stop(e.Name() + "." + name + "=\"" + ForLog(value) + "\" is not " + wanted);
  }
  std::vector<std::string>& notes_;
};

// Filters code 4 out while fbAdsOn is 0, keeping the order of the rest: {1, 4, 2, 4} becomes {1,
// 2}. Any other fbAdsOn value keeps the list whole, and the result can be empty.
std::vector<int> DropNetwork4(const std::vector<int>& codes, int fbAdsOn) {
  std::vector<int> kept;
  for (int c : codes)
    if (c != 4 || fbAdsOn != 0) kept.push_back(c);
  return kept;
}

bool ReadCommon(const eng::XmlElement& root, CommonFile& f, Reader& r) {
  if (!root || root.Name() != "GameData") return r.Stop("no GameData root");
  eng::XmlElement e;
  // The order of the calls matters: if ShareInLvls is malformed, RatingPopInLevels is already set
  // while the upgrade levels and everything after them stay unset.
  if (!r.Element(root, "PopUpLvls", e) || !r.List(e, "RateInLvls", f.RatingPopInLevels) ||
      !r.List(e, "ShareInLvls", f.SharingPopInLevels) ||
      !r.List(e, "Unlockupgradevideo", f.Watchvideoupgradelevelcomplete))
    return false;
  if (!r.Element(root, "Coins", e) || !r.Coins(e, "RateCoins", f.RateCoins) || !r.Coins(e, "ShareCoins", f.ShareCoins))
    return false;
  // A missing FBAds element counts as on but leaves both ids unset, so a reader of the result
  // can't infer the ids from the flag.
  if (eng::XmlElement fb = root.Child("FBAds"); !fb) {
    f.IsFBAdsOn = 1;
  } else {
    if (!r.Int(fb, "On", f.IsFBAdsOn)) return false;
    // The two ids are required only when On is exactly 1; with On 0 they aren't looked at.
    if (*f.IsFBAdsOn == 1 && (!r.Text(fb, "Normal", f.FBInterstitialID) || !r.Text(fb, "Rewarded", f.FBRewardedID)))
      return false;
  }
  std::optional<std::vector<int>> codes;
  if (!r.Element(root, "AdType", e) || !r.List(e, "RotationType", codes)) return false;
  // Dereferencing IsFBAdsOn relies on the FBAds step above, which sets it on both branches or
  // returns. Moving this step earlier would read an empty optional.
  f.RotationAdsList = DropNetwork4(*codes, *f.IsFBAdsOn);
  // Reusing codes is fine because a successful List replaces the whole value, so nothing of the
  // first rotation carries over.
  if (!r.List(e, "RotationRewardType", codes)) return false;
  f.RotationVideoAdsList = DropNetwork4(*codes, *f.IsFBAdsOn);
  if (!r.Element(root, "Desc", e) || !r.Text(e, "RateDesc", f.RateDesc) || !r.Text(e, "ShareDesc", f.ShareDesc))
    return false;
  if (!r.Element(root, "Addelay", e) || !r.Float(e, "lcaddelay", f.LcAdDelay) ||
      !r.Float(e, "lfaddelay", f.LfAdDelay) || !r.Float(e, "prelfdelay", f.PreLfAdDelay) ||
      !r.Float(e, "upldelay", f.LsAdDelay) || !r.Int(e, "Addelay", f.AdDelay) ||
      !r.Int(e, "AdStartdelay", f.AdStartdelay))
    return false;
  std::optional<std::string> share;
  if (!r.Element(root, "shareLink", e) || !r.Text(e, "urlFB", share)) return false;
  // An unusable share address leaves ShareUrl unset and doesn't stop the reading, unlike a missing
  // attribute.
  if (IsOpenableUrl(*share))
    f.ShareUrl = share;
  else
    r.Note("shareLink.urlFB \"" + ForLog(*share) + "\" is no address to open; the share link is kept");
  if (!r.Element(root, "AdIn", e) || !r.List(e, "pages", f.AdInPages, 6) ||
      !r.List(e, "MenuAdInPages", f.MenuAdInPages, 5, false) || !r.Int(e, "startFrom", f.AdsStartFromSession) ||
      !r.Int(e, "moregames", f.IsMoreGamesOn, false) || !r.Int(e, "IsMenuAdOnlyOnce", f.IsMenuAdOnlyOnce, false))
    return false;
  // Set only once every AdIn attribute has passed. A failure further down leaves it true although
  // complete ends up false.
  f.adInRead = true;
  // The element is optional, but once it is present its key attribute is required. The key is
  // split at "_", so "a_b" gives two keys.
  if (eng::XmlElement n = root.Child("Notification")) {
    std::optional<std::string> key;
    if (!r.Text(n, "key", key)) return false;
    f.notificationKeys = Split(*key);
  }
  if (!r.Element(root, "Dialyreward", e) || !r.Int(e, "startFrom", f.DailyRewardStartFromSessionCount)) return false;
  if (eng::XmlElement p = root.Child("PlayServices"); p && !r.Int(p, "startFrom", f.PlayServicesStartFrom))
    return false;
  return true;
}

// Appends the pair (image, link) unless the link is the app's own or already listed, or either
// address breaks the address rules (then the pair goes whole, with a note).
void AddMenuAd(MenuAdFile& f, Reader& r, const std::string& img, const std::string& link, const std::string& appId,
               const char* where) {
  // Both the app's own link and a repeated one end here, but only the first is noted. The check
  // runs before the address rules, so a duplicate never produces an address note.
  if (IsFoundInList(link, appId, f.MenuAdLinkTo)) {
    if (!appId.empty() && link.find(appId) != std::string::npos) r.Note("----------found same identifier");
    return;
  }
  if (!IsImageUrl(img) || !IsOpenableUrl(link)) {
    r.Note(std::string(where) + ": menu ad \"" + ForLog(img) + "\" -> \"" + ForLog(link) +
           "\" breaks the address rules and is left out");
    return;
  }
  // Both lists grow together, which keeps an image and its link at the same position.
  f.MenuAdImgLink.push_back(img);
  f.MenuAdLinkTo.push_back(link);
}

bool ReadMenuAd(const eng::XmlElement& root, const std::string& appId, bool portrait, MenuAdFile& f, Reader& r) {
  if (!root || root.Name() != "games") return r.Stop("no games root");
  // Set before anything else is read, so it stays true even when a later element stops the
  // reading.
  f.started = true;
  // An empty appId skips the lookup and takes the same path as an app without an element of its
  // own.
  eng::XmlElement app = appId.empty() ? eng::XmlElement() : root.Child(appId);
  eng::XmlElement pages = app;
  if (!app) {
    r.Note("bundle identifier node not found");
    // The fallback may be missing too. That is tested only after the orientation's ads are read,
    // so those pairs are kept even when the reading then stops.
    pages = root.Child("common");
  } else {
    std::optional<std::string> img, link;
    if (!r.Text(app, "mimg", img) || !r.Text(app, "linkto", link)) return false;
    // The app's own element is handled first, so its pair, if accepted, leads the list.
    AddMenuAd(f, r, *img, *link, appId, appId.c_str());
  }
  eng::XmlElement side;
  if (!r.Element(root, portrait ? "Portrait" : "LandScape", side)) return false;
  // Gaps in the numbering are allowed: with mimg1 and mimg3 present, 2 is skipped. An image
  // without its linkto attribute stops the reading.
  for (int i = 1; i <= 9; ++i) {
    std::string n = std::to_string(i);
    std::optional<std::string> img = side.Attribute("mimg" + n), link;
    if (!img) continue;
    if (!r.Text(side, ("linkto" + n).c_str(), link)) return false;
    AddMenuAd(f, r, *img, *link, appId, ("mimg" + n).c_str());
  }
  if (!pages) return r.Stop("missing element common");
  std::optional<std::string> mg, exit;
  if (!r.Text(pages, "MgLink", mg) || !r.Text(pages, "exitLink", exit)) return false;
  if (IsOpenableUrl(*mg))
    f.MgLink = mg;
  else
    r.Note("MgLink \"" + ForLog(*mg) + "\" is no address to open; the more-games page is kept");
  if (IsOpenableUrl(*exit))
    f.ExitLink = exit;
  else
    r.Note("exitLink \"" + ForLog(*exit) + "\" is no address to open; the exit page is kept");
  if (eng::XmlElement more = root.Child("moregames")) {
    // Collected in locals and moved into the result only when at least one image was accepted, so
    // the two optionals are set together or not at all.
    std::vector<std::string> imgs, links;
    for (int i = 1; i <= 10; ++i) {
      std::string n = std::to_string(i);
      std::optional<std::string> img = more.Attribute("mgImgLink" + n);
      if (!img) continue;
      // A missing link becomes an empty text and is accepted here; it is stored as well, so that
      // both lists stay paired by position.
      std::string link = more.Attribute("mgLinkto" + n).value_or("");
      if (!appId.empty() && link.find(appId) != std::string::npos) continue;  // the app itself
      if (!IsImageUrl(*img) || (!link.empty() && !IsOpenableUrl(link))) {
        r.Note("more games " + n + ": \"" + ForLog(*img) + "\" -> \"" + ForLog(link) +
               "\" breaks the address rules and is left out");
        continue;
      }
      imgs.push_back(*img);
      links.push_back(link);
    }
    // A moregames element without a usable image counts as a failed reading, whereas leaving the
    // element out is fine.
    if (imgs.empty()) return r.Stop("moregames lists no image");
    f.MgImgLinkList = std::move(imgs);
    f.MgLinkToList = std::move(links);
  }
  return true;
}

}  // namespace

// Containment runs one way: the entry "abcd" makes "abc" count as listed, but the entry "abc"
// doesn't cover "abcd". An empty appId is skipped, since an empty text is found in every url.
bool IsFoundInList(const std::string& url, const std::string& appId, const std::vector<std::string>& linkTo) {
  if (!appId.empty() && url.find(appId) != std::string::npos) return true;
  for (const std::string& entry : linkTo)
    if (entry.find(url) != std::string::npos) return true;
  return false;
}

CommonFile ReadCommonFile(const eng::XmlElement& root) {
  CommonFile f;
  Reader r(f.notes);
  f.complete = ReadCommon(root, f, r);
  return f;
}

MenuAdFile ReadMenuAdFile(const eng::XmlElement& root, const std::string& appId, bool portrait) {
  MenuAdFile f;
  Reader r(f.notes);
  f.complete = ReadMenuAd(root, appId, portrait, f, r);
  return f;
}

}  // namespace remote
