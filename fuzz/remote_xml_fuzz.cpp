// libFuzzer target over the two configuration readers: any bytes are parsed as an XML document and
// read both as the common file and as the menu-ad file. Besides the sanitizers' own findings, a
// reading that breaks the readers' promises traps: lists past their sizes, menu-ad or more-games
// pairs out of step, or an address kept that the address rules refuse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/xml.h"
#include "game/hub/RemoteFiles.h"
#include "game/hub/RemoteText.h"

namespace {
void Check(bool promise) {
  if (!promise) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetLevel(eng::LogLevel::Off);
  eng::Application::LoadInfo(std::string(VELTRANO_SOURCE_DIR) + "/assets");  // the store address of market:// links
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::XmlDocument doc = eng::XmlDocument::Parse(text);
  const eng::XmlElement root = doc.Root();

  remote::CommonFile common = remote::ReadCommonFile(root);
  if (common.AdInPages) Check(common.AdInPages->size() <= 6);
  if (common.MenuAdInPages) Check(common.MenuAdInPages->size() <= 5);
  if (common.RotationAdsList && common.IsFBAdsOn && *common.IsFBAdsOn == 0)
    for (int code : *common.RotationAdsList) Check(code != 4);
  if (common.RateCoins) Check(*common.RateCoins >= 0);
  if (common.ShareUrl) Check(remote::IsOpenableUrl(*common.ShareUrl));
  Check(!common.complete || common.adInRead);

  for (bool portrait : {false, true}) {
    remote::MenuAdFile menu = remote::ReadMenuAdFile(root, "veltrano", portrait);
    Check(menu.MenuAdImgLink.size() == menu.MenuAdLinkTo.size());
    for (size_t i = 0; i < menu.MenuAdImgLink.size(); ++i) {
      Check(remote::IsImageUrl(menu.MenuAdImgLink[i]));
      Check(remote::IsOpenableUrl(menu.MenuAdLinkTo[i]));
    }
    Check(menu.MgImgLinkList.has_value() == menu.MgLinkToList.has_value());
    if (menu.MgImgLinkList) {
      Check(menu.MgImgLinkList->size() == menu.MgLinkToList->size());
      Check(!menu.MgImgLinkList->empty());
      for (const std::string& img : *menu.MgImgLinkList) Check(remote::IsImageUrl(img));
    }
    if (menu.MgLink) Check(remote::IsOpenableUrl(*menu.MgLink));
    if (menu.ExitLink) Check(remote::IsOpenableUrl(*menu.ExitLink));
  }
  return 0;
}
