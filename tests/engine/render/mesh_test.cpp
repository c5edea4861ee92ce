// Mesh builders make closed solids wound with their faces out; combining keeps that.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/core/log.h"

using namespace eng;

namespace {
constexpr float kPi = 3.14159265f;

// Signed volume by the divergence theorem: positive when every face looks outward.
double SignedVolume(const Mesh& m) {
  // Each triangle spans a tetrahedron with the origin, and the triple product is six times its
  // signed volume, hence the division at the end. The parts outside the solid cancel only if the
  // surface is closed, so the figure is a volume only for a mesh that passes Closed.
  double v = 0;
  auto t = m.triangles();
  const auto& p = m.vertices();
  for (size_t i = 0; i + 2 < t.size(); i += 3) v += Vector3::Dot(p[t[i]], Vector3::Cross(p[t[i + 1]], p[t[i + 2]]));
  return v / 6;
}

// Every edge, with vertices welded by position, is used once in each direction.
bool Closed(const Mesh& m, std::string& why) {
  // A position may occur several times with different normals, so corners are matched on
  // coordinates rounded to 1/10000: 0.5 and 0.50001 both become 5000.
  auto key = [](const Vector3& v) {
    return std::make_tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4));
  };
  using Key = decltype(key(Vector3()));
  std::map<std::pair<Key, Key>, int> edges;
  auto t = m.triangles();
  const auto& p = m.vertices();
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      Key a = key(p[t[i + k]]), b = key(p[t[i + (k + 1) % 3]]);
      // A triangle with two welded corners still adds its other two edges, which run opposite ways
      // between the same keys and cancel.
      if (a == b) continue;
      ++edges[{a, b}];
    }
  // Counts are compared, so an edge used twice each way passes too, and one with no partner is
  // reported as 0 the other way.
  for (auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    int m2 = back == edges.end() ? 0 : back->second;
    if (n != m2) {
      why = "an edge is used " + std::to_string(n) + " times one way and " + std::to_string(m2) + " the other";
      return false;
    }
  }
  return true;
}

// Share of triangles whose winding agrees with their vertices' normals.
double NormalAgreement(const Mesh& m) {
  auto t = m.triangles();
  const auto& p = m.vertices();
  const auto& n = m.normals();
  int agree = 0, total = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    // The product is not normalised because only the sign of the dot product matters. A triangle
    // without area gives 0 and so counts as disagreeing.
    Vector3 f = Vector3::Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
    Vector3 avg = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
    ++total;
    if (Vector3::Dot(f, avg) > 0) ++agree;
  }
  return total ? static_cast<double>(agree) / total : 0;
}

// One solid to build and the volume it must have. The allowed error is volume times tolerance: for
// the box 24 × 1e-5 = 0.00024.
struct SolidRow {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> build;
  double volume;
  double tolerance;  // relative
};

TEST(MeshTest, BuildersMakeClosedOutwardSolidsOfTheRightVolume) {
  // An L-shaped (concave) outline exercises the triangulation.
  std::vector<Vector2> ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  // The same outline in reverse order must still give a positive volume, so Extrude has to accept
  // either winding.
  std::vector<Vector2> ellClockwise(ell.rbegin(), ell.rend());
  std::vector<Vector2> track = {{-5, 0}, {-2, 0.5f}, {0, 2}, {3, 2}, {6, -1}};
  double trackArea = 0;  // the strip has the same area as thickness × run length in x
  // x runs from -5 to 6, a length of 11. Slopes shift top and bottom alike and leave the area at 3
  // × 11 = 33; the depth of 4 makes 132.
  trackArea = 3.0 * 11.0;
  // Flat facets only approximate round surfaces, so those rows allow one percent. The capsule's
  // height of 3 includes both caps of radius 0.5, which leaves a cylinder of height 2 plus one
  // whole sphere.
  const SolidRow rows[] = {
      {"box", [] { return Mesh::Box(Vector3(2, 3, 4)); }, 24, 1e-5},
      {"cylinder", [] { return Mesh::Cylinder(0.5f, 2, 64); }, kPi * 0.25 * 2, 0.01},
      {"sphere", [] { return Mesh::Sphere(1, 64, 32); }, 4.0 / 3 * kPi, 0.01},
      {"capsule", [] { return Mesh::Capsule(0.5f, 3, 64, 16); }, kPi * 0.25 * 2 + 4.0 / 3 * kPi * 0.125, 0.01},
      {"concave extrusion", [&] { return Mesh::Extrude(ell, 2); }, 5 * 2, 1e-5},
      {"clockwise extrusion", [&] { return Mesh::Extrude(ellClockwise, 2); }, 5 * 2, 1e-5},
      {"ground strip", [&] { return Mesh::Ground(track, 3, 4); }, trackArea * 4, 1e-4},
  };
  for (const SolidRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto m = row.build();
    ASSERT_GT(m->triangleCount(), 0);
    std::string why;
    EXPECT_TRUE(Closed(*m, why)) << why;
    EXPECT_NEAR(SignedVolume(*m), row.volume, row.volume * row.tolerance);
    EXPECT_EQ(NormalAgreement(*m), 1.0);
  }
}

TEST(MeshTest, QuadAndBoxFacesLookWhereTheirNormalsSay) {
  auto quad = Mesh::Quad(Vector2(2, 1));
  ASSERT_EQ(quad->triangleCount(), 2);
  EXPECT_EQ(NormalAgreement(*quad), 1.0);
  EXPECT_EQ(quad->normals()[0], Vector3::back());
  // The box's -z face is the one toward a camera looking down +z.
  auto box = Mesh::Box(Vector3::one());
  const auto& v = box->vertices();
  const auto& n = box->normals();
  int front = 0;
  for (size_t i = 0; i < v.size(); ++i)
    if (n[i] == Vector3::back()) {
      EXPECT_FLOAT_EQ(v[i].z, -0.5f);
      ++front;
    }
  EXPECT_EQ(front, 4);
  EXPECT_EQ(box->bounds().size(), Vector3::one());
}

TEST(MeshTest, CombineJoinsPlacedCopiesAndKeepsMirroredOnesOutward) {
  auto box = Mesh::Box(Vector3::one());
  Mesh merged;
  // The scale (-1, 2, 1) mirrors the second box, which turns its triangles inside out unless
  // combining reverses their order. Unreversed, it would add -2 instead of 2, and the volume would
  // be -1, not 3.
  merged.CombineMeshes({{box, 0, Matrix4x4::Translate(Vector3(-2, 0, 0))},
                        {box, 0, Matrix4x4::TRS(Vector3(2, 0, 0), Quaternion::identity(), Vector3(-1, 2, 1))}});
  EXPECT_EQ(merged.subMeshCount(), 1);
  EXPECT_EQ(merged.vertexCount(), 2 * box->vertexCount());
  EXPECT_NEAR(SignedVolume(merged), 1 + 2, 1e-4);
  EXPECT_EQ(NormalAgreement(merged), 1.0);
  EXPECT_FLOAT_EQ(merged.bounds().min().x, -2.5f);
  EXPECT_FLOAT_EQ(merged.bounds().max().x, 2.5f);

  Mesh separate;
  separate.CombineMeshes({{box, 0, Matrix4x4::identity()}, {box, 5, Matrix4x4::identity()}}, false);
  EXPECT_EQ(separate.subMeshCount(), 2);  // an index past the last sub-mesh takes the last one
  EXPECT_EQ(separate.GetTriangles(1).size(), box->GetTriangles(0).size());
}

TEST(MeshTest, DescriptionsBuildMeshesAndBadInputIsRefused) {
  auto box = Mesh::FromDescription(nlohmann::json::parse(R"({"builder": "box", "size": [1, 2, 3]})"), "test");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->bounds().size(), Vector3(1, 2, 3));
  auto ground = Mesh::FromDescription(
      nlohmann::json::parse(R"({"builder": "ground", "top": [[0, 0], [4, 1]], "thickness": 2, "depth": 3})"), "test");
  ASSERT_TRUE(ground);
  EXPECT_NEAR(SignedVolume(*ground), 4 * 2 * 3, 1e-4);

  LogCapture logs;
  EXPECT_EQ(Mesh::FromDescription(nlohmann::json::parse(R"({"builder": "teapot"})"), "test"), nullptr);
  EXPECT_TRUE(logs.Contains("unknown builder"));
  Mesh m;
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Three vertices allow indices 0 to 2, so 3 is refused, and two indices do not make a whole
  // triangle. The accepted order 0, 2, 1 winds the face toward -z, which the recalculated normal
  // then shows.
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_TRUE(m.SetTriangles({0, 2, 1}));
  m.RecalculateNormals();
  EXPECT_EQ(m.normals()[0], Vector3::back());
}

}  // namespace
