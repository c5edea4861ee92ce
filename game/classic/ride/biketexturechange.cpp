/*
 * Swaps the main texture on the material instance of one bike part. Start applies the number in
 * countbike; a shop click applies bikenumber through Update, a delayed False and
 * changebiketexture. All parts share the static isbikeclicked, while the session supplies both
 * numbers.
 */
#include "game/classic/ride/biketexturechange.h"

#include <string_view>

#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/core/ClassicMenuSession.h"

// After the mesh combiner, whose merged parts must carry the source materials when these read
// their instances.
ENG_CLASS(biketexturechange, eng::MonoBehaviour)
ENG_ORDER(-25)
ENG_METHOD(changebiketexture)
ENG_METHOD(False)
ENG_END()

namespace {

struct PartRow {
  std::string_view material;
  std::string_view part;
};
constexpr PartRow kParts[] = {
    {"seat (Instance)", "Seat"},
    {"fork (Instance)", "Fork"},
    {"seatbottom (Instance)", "Seatbottom"},
    {"engine (Instance)", "Engine"},
    {"silencenprote (Instance)", "Silencer"},
    {"frontfork (Instance)", "Frontfork"},
    {"handl_rod (Instance)", "Handle"},
};

}  // namespace

// The match is exact, including the " (Instance)" suffix: "fork (Instance)" with bike 3 gives
// "BIKES/BIKE3/Fork3".
std::string biketexturechange::TexturePath(const std::string& materialName, int n) {
  for (const PartRow& row : kParts) {
    if (row.material == materialName) {
      const std::string num = std::to_string(n);
      return "BIKES/BIKE" + num + "/" + std::string(row.part) + num;
    }
  }
  return "";
}

void biketexturechange::Start() {
  // The flag is static and outlives a scene, so a click left over from earlier is dropped here.
  isbikeclicked = false;
  TexturePart(ClassicMenuSession::countbike);
}

void biketexturechange::Update() {
  // Queues another call on every frame while the flag is up; False cancels the ones still waiting
  // after the first has run.
  if (isbikeclicked) Invoke("False", 0.75f);
}

void biketexturechange::changebiketexture() { TexturePart(ClassicMenuSession::bikenumber); }

void biketexturechange::False() {
  changebiketexture();
  isbikeclicked = false;
  CancelInvoke("False");
}

void biketexturechange::TexturePart(int n) {
  auto* renderer = GetComponent<eng::Renderer>();
  if (!renderer) return;
  std::shared_ptr<eng::Material> material = renderer->material();
  if (!material) return;
  const std::string path = TexturePath(material->name, n);
  if (path.empty()) return;  // not a painted part: its texture stays
  material->mainTexture = eng::Resources::Load<eng::Texture2D>(path);
}
