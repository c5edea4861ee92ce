// Render submission and the particle step allocate nothing once the scene is warm.
#include <gtest/gtest.h>

#include "engine/core/class_registry.h"
#include "engine/render/draw2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "render_test_support.h"
#include "support/counting_new.h"

using namespace eng;

namespace {

class LabelsProbe : public MonoBehaviour {
  ENG_COMPONENT(LabelsProbe)
 public:
  void OnGUI() override {
    // The second argument runs 0, 1, 2, 0 and so on, so the twenty commands are not issued in
    // order of it.
    for (int i = 0; i < 20; ++i)
      Draw2D::Text(DrawLayer::Canvas, static_cast<float>(i % 3), Rect(10.0f * i, 10, 100, 20), "Coins 1234", nullptr,
                   16, Color::white(), TextAnchor::MiddleLeft);
  }
};
ENG_CLASS(LabelsProbe, MonoBehaviour)
ENG_END()

class SubmissionAllocTest : public render_test::RenderTest {};

TEST_F(SubmissionAllocTest, AWarmFrameOfSubmissionAllocatesNothing) {
  MakeCamera("cam", Vector3(0, 2, -10))->gameObject()->tag = "MainCamera";
  MakeCamera("controls", Vector3(0, 0, -10))->depth = 1;
  auto red = MakeMaterial("Red", Color::red(), "Standard");
  // The boxes span x from -12 to 12.5 and share four depths, z 5 to 8, and one material, so many
  // of them tie.
  for (int i = 0; i < 50; ++i) MakeBox("box", Vector3(i * 0.5f - 12, 0, 5.0f + i % 4), Vector3::one(), red);
  GameObject::Create("label")->AddComponent<TextMesh>()->text = "LEVEL 3";
  auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  fx->emission.rateOverTime = 100;
  auto tex = std::make_shared<Texture2D>(8, 8);
  GameObject::Create("sprite")->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(tex);
  GameObject::Create("hud")->AddComponent<LabelsProbe>();
  // Long enough for the particle system to reach its steady count.
  Runtime::Get().RunFrames(400);
  ASSERT_GT(fx->particleCount(), 0);

  // Reset before counting is switched on, so nothing from the warm-up is included.
  testsupport::alloc::count = 0;
  testsupport::alloc::counting = true;
  for (int i = 0; i < 3; ++i) {
    // The two steps are called directly, so the rest of a frame's work stays out of the count.
    Module().OnStep(FrameStep::Particles);
    Module().OnStep(FrameStep::Render);
  }
  // Switched off before the checks, whose own allocations would otherwise be counted.
  testsupport::alloc::counting = false;
  EXPECT_EQ(testsupport::alloc::count.load(), 0);
  // Twenty is one round of labels, not the sixty of three steps. With the item count below, it
  // shows that the zero did not come from an empty frame.
  EXPECT_EQ(Module().stats().commands2D, 20);
  EXPECT_GT(Module().stats().drawItems, 50);
}

}  // namespace
