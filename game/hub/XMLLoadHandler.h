#pragma once
// Fetches the two configuration files from the static file host at start-up, copies their values
// into the hub and the ad adapter, and downloads the promotional images. Offline, without a host,
// or when a file fails, the hub keeps its defaults.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/io/xml.h"
#include "game/hub/RemoteFiles.h"

class XMLLoadHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(XMLLoadHandler)
 public:
  eng::XmlElement MainNode;
  eng::XmlElement MainMenuAdNode;
  bool IsXmlDataLoaded = false;
  static inline eng::Handle<XMLLoadHandler> Instance;
  eng::XmlElement MoreGamesNode;
  int NextMGIndex = 0;
  float timeout = 30;  // seconds for each request

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  eng::Coroutine LoadAllCommonXML();
  eng::Coroutine LoadMenuAdXML();
  void ReadAllCommonXmlData();
  void ReadMenuAdXmlData();
  bool IsFoundInList(const std::string& Url) const;
  eng::Coroutine LoadMenuAd(int Index);
  eng::Coroutine DownloadImg(std::string url, int Index);
  int IsFoundMGLink(int Index) const;

  // Copies what a reading reached into the hub and the adapter, with its consequences (the early
  // menu, the rotations and networks, the image downloads).
  void ApplyCommon(const remote::CommonFile& file);
  void ApplyMenuAd(const remote::MenuAdFile& file);

 private:
  // Fetches `url` as XML text; an empty document when it failed (logged).
  eng::Coroutine FetchDocument(std::string url, eng::XmlDocument& out, bool& ok);
  bool mgListCreated_ = false;
};
