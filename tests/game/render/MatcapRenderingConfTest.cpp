// The matcap pipeline's draw settings: the pass tags by slot, and sorting from the camera
// given first whatever sorting settings come with it.
#include "game/render/MatcapRenderingConf.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CullingParameters.h"
#include "engine/render/RenderFixture.h"

namespace game::testing {
namespace {

class MatcapRenderingConfTest : public engine::testing::RenderFixture {};

TEST_F(MatcapRenderingConfTest, PassTagsBySlot) {
  auto camera = MakeCamera("Main");
  auto drawing = MatcapRenderingConf::GetPassSettings(*camera, engine::SortingSettings(*camera));
  // Slot 1 holds an empty tag between used ones, so the table is compared by position. Slots from
  // 9 up to MAX_PASS_NAMES must read as empty too.
  const char* expected[] = {"ForwardBase", "", "Default", "#0", "SRPDEFAULTUNLIT", "Always", "Vertex", "Transparent", "Skybox"};
  for (int slot = 0; slot < engine::DrawingSettings::MAX_PASS_NAMES; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(drawing.GetShaderPassName(slot), slot < 9 ? expected[slot] : "");
  }
}

TEST_F(MatcapRenderingConfTest, SortsFromTheCameraPassedFirst) {
  auto main = MakeCamera("Main", {0, 0, -10});
  auto back = MakeCamera("Back", {0, 0, 60});
  // Turned half round, Back looks along -z, so a forward taken from it would give -1 where the
  // main camera gives +1.
  back->GetTransform().SetRotation(engine::Euler(0, 180, 0));
  engine::SortingSettings other(*back);
  other.criteria = engine::SortingCriteria::CommonTransparent;
  auto drawing = MatcapRenderingConf::GetPassSettings(*main, other);
  EXPECT_EQ(drawing.sortingSettings.cameraPosition, glm::vec3(0, 0, -10));
  EXPECT_NEAR(drawing.sortingSettings.cameraForward.z, 1.0f, 1e-5f);
  EXPECT_EQ(drawing.sortingSettings.criteria, engine::SortingCriteria::CommonOpaque);
  // Drawn front to back as the main camera sees them.
  MakeCube("A", {0, 0, 0}, Lit());
  // From the main camera A is 10 m away and B 30 m; from Back they are 60 m and 40 m. Front to
  // back from the main camera gives A B, but so would back to front from Back. The drawn order
  // alone cannot tell the two apart, which is why position, forward and criteria are checked
  // above.
  MakeCube("B", {0, 0, 20}, Lit());
  engine::RenderContext context(*device, engine::Renderer::Current().Globals());
  context.BeginFrame(engine::Renderer::Current().Renderers(), {}, nullptr);
  engine::CullingParameters parameters;
  ASSERT_TRUE(main->TryGetCullingParameters(parameters));
  context.DrawRenderers(context.Cull(parameters), drawing, {});
  context.Submit();
  EXPECT_EQ(device->Lines().back(), "DrawRenderers 2 A B");
}

}  // namespace
}  // namespace game::testing
