/*
 * Gives a render test a running engine with known render settings, and short factories for
 * cameras, materials and boxes to fill its scene. Prepare sets the asset folder and puts
 * RenderSettings back to defaults, and Start does this again before it builds a replacement
 * runtime. The factories put their objects into the current runtime, so a test that calls Start
 * builds its scene afterwards. RenderSettings is static state shared by the tests, which is why it
 * is reset on the way out as well.
 */
#pragma once
// Shared set-up of the render tests: the runtime fixture on the project's assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"
#include "support/runtime_test.h"

namespace render_test {

inline eng::RuntimeOptions Options(int width = 1280, int height = 720) {
  eng::RuntimeOptions o;
  o.assetsDir = VELTRANO_SOURCE_DIR "/assets";
  o.screenWidth = width;
  o.screenHeight = height;
  return o;
}

class RenderTest : public testsupport::RuntimeTest {
 protected:
  // The qualified name is needed: a plain Options() here would call this method again.
  eng::RuntimeOptions Options() const override { return render_test::Options(); }
  void BeforeRuntime() override { Prepare(Options()); }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    // Static settings outlive the runtime, so fog or a sky set by one test would otherwise reach
    // the next.
    eng::RenderSettings::ResetDefaults();
  }
  // Restarts the runtime with other options.
  void Start(const eng::RuntimeOptions& o) {
    // The old runtime goes first, and the new one starts on freshly prepared assets and settings.
    // Pointers to objects of the old scene must not be used after this.
    eng::Runtime::Destroy();
    Prepare(o);
    NewRuntime(kFrameDelta, o);
  }
  static void Prepare(const eng::RuntimeOptions& o) {
    eng::Resources::Init(o.assetsDir);
    eng::RenderSettings::ResetDefaults();
  }
  // Dereferences the current module, so one must exist when this is called.
  static eng::RenderModule& Module() { return *eng::RenderModule::Current(); }

  static eng::Camera* MakeCamera(const std::string& name, const eng::Vector3& position,
                                 const eng::Vector3& euler = eng::Vector3()) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->transform()->SetEulerAngles(euler);
    return g->AddComponent<eng::Camera>();
  }
  static std::shared_ptr<eng::Material> MakeMaterial(const std::string& name, const eng::Color& c,
                                                     const char* shader = "Unlit") {
    auto m = std::make_shared<eng::Material>(name);
    m->color = c;
    m->shader = shader;
    return m;
  }
  // The size goes into the mesh and not into the transform, whose scale stays as created. A box of
  // size 4 at the origin therefore has its faces at -2 and 2.
  static eng::MeshRenderer* MakeBox(const std::string& name, const eng::Vector3& position, const eng::Vector3& size,
                                    std::shared_ptr<eng::Material> material, int layer = 0) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(position);
    g->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Box(size);
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    return r;
  }
};

}  // namespace render_test
