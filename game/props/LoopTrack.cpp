#include "game/props/LoopTrack.h"

#include <algorithm>

#include "engine/core/time.h"

ENG_CLASS(LoopTrack, eng::MonoBehaviour)
ENG_FIELD(Objects)
ENG_END()

namespace {

void SendBackIfPast(eng::Transform* t) {
  eng::Vector3 p = t->position();
  if (p.x <= LoopTrack::kWrapAt) t->SetLocalPosition(eng::Vector3(LoopTrack::kWrapTo, p.y, p.z));
}

}  // namespace

// Whether a piece of the list lies under another, so that a step of one moves another as well.
bool LoopTrack::PiecesNested() {
  pieces_.clear();
  for (const auto& piece : Objects)
    if (eng::Transform* t = piece.Get()) pieces_.push_back(t);
  std::sort(pieces_.begin(), pieces_.end());
  for (eng::Transform* t : pieces_)
    for (eng::Transform* up = t->parent(); up; up = up->parent())
      if (std::binary_search(pieces_.begin(), pieces_.end(), up)) return true;
  return false;
}

void LoopTrack::Update() {
  if (eng::Time::timeScale() == 0) return;
  // Before each piece's step every piece of the list past the limit is sent back, so a piece that
  // passes it is sent back within the frame whenever a later piece follows it. After the first
  // full check only the piece stepped last can have moved, unless pieces carry one another.
  const bool nested = PiecesNested();
  eng::Transform* stepped = nullptr;
  bool checked = false;
  for (auto& piece : Objects) {
    if (!checked || nested) {
      for (auto& other : Objects)
        if (other) SendBackIfPast(other.Get());
      checked = true;
    } else if (stepped) {
      SendBackIfPast(stepped);
    }
    stepped = piece.Get();
    if (stepped) stepped->Translate(eng::Vector3(kStep, 0, 0));
  }
}
