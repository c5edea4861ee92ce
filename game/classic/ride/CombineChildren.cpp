/*
 * Merges the meshes under an object into one mesh per material when it starts, so fewer draw calls
 * are needed. Start works in two passes: the first groups the pieces by material and turns their
 * renderers off, the second builds a mesh from each group. With a single material the result goes
 * on this object itself; with several, each gets its own child object.
 */
#include "game/classic/ride/CombineChildren.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/classic/ride/biketexturechange.h"

// Before the bike-part textures: merged children must get the source materials, not the
// per-renderer copies those make when they start.
ENG_CLASS(CombineChildren, eng::MonoBehaviour)
ENG_ORDER(-30)
ENG_FIELD(generateTriangleStrips)
ENG_END()

void CombineChildren::Start() {
  const eng::Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  // Materials in the order first seen, each with the pieces drawn with it.
  std::vector<std::pair<std::shared_ptr<eng::Material>, std::vector<eng::CombineInstance>>> table;
  for (eng::MeshFilter* filter : GetComponentsInChildren<eng::MeshFilter>()) {
    auto* renderer = filter->GetComponent<eng::MeshRenderer>();
    const std::shared_ptr<eng::Mesh>& mesh = filter->sharedMesh();
    if (!renderer || !renderer->enabled() || !mesh) continue;
    // Takes a piece from its own space through world space into this object's space, so the merged
    // mesh follows this object when it moves.
    const eng::Matrix4x4 m = toLocal * filter->transform()->localToWorldMatrix();
    const std::vector<std::shared_ptr<eng::Material>> materials = renderer->sharedMaterials();
    for (size_t i = 0; i < materials.size(); ++i) {
      eng::CombineInstance piece;
      piece.mesh = mesh;
      // A renderer can have more materials than its mesh has submeshes; the extra ones draw the
      // last submesh again. Three materials on two submeshes give the indices 0, 1, 1.
      piece.subMeshIndex = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
      piece.transform = m;
      // Materials are matched by pointer, so two separate materials with equal settings give two
      // meshes.
      auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == materials[i]; });
      if (it == table.end()) {
        table.emplace_back(materials[i], std::vector<eng::CombineInstance>{});
        // Adding an element may have moved the vector's storage, so the iterator is taken afresh.
        it = table.end() - 1;
      }
      it->second.push_back(piece);
    }
    // Left on, the piece would be drawn twice, by itself and in the merged mesh.
    renderer->SetEnabled(false);
  }

  for (auto& [material, pieces] : table) {
    auto combined = std::make_shared<eng::Mesh>();
    combined->name = "Combined mesh";
    combined->CombineMeshes(pieces);
    if (table.size() == 1) {
      auto* filter = GetComponent<eng::MeshFilter>();
      if (!filter) filter = gameObject()->AddComponent<eng::MeshFilter>();
      auto* renderer = GetComponent<eng::MeshRenderer>();
      if (!renderer) renderer = gameObject()->AddComponent<eng::MeshRenderer>();
      filter->SetSharedMesh(combined);
      renderer->SetSharedMaterial(material);
      // The first pass turns this renderer off if it was among the sources.
      renderer->SetEnabled(true);
    } else {
      eng::GameObject* child = eng::GameObject::Create("Combined mesh");
      child->SetLayer(gameObject()->layer());
      child->transform()->SetParent(transform(), false);
      // The vertices are already in this object's space, so the child must add no scale, rotation
      // or offset of its own.
      child->transform()->SetLocalScale({1, 1, 1});
      child->transform()->SetLocalRotation(eng::Quaternion::identity());
      child->transform()->SetLocalPosition({0, 0, 0});
      child->AddComponent<eng::MeshFilter>()->SetSharedMesh(combined);
      child->AddComponent<biketexturechange>();
      child->tag = "Changetex";
      child->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
    }
  }
}
