// The aspect ratio fixer: the class of a screen by its height over width, with the bounds
// 1.5 and 1.9 themselves, and the values each class takes.
#include "engine/core/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/objects/AspectRatioScaleFixer.h"

namespace game {
namespace {

using Class = AspectRatioScaleFixer::ScreenClass;

// The what field becomes the test's name through the generator at the end, so it must be unique
// and hold only letters, digits and underscores.
struct ScreenCase {
  const char* what;
  glm::vec2 size;  // pixels
  Class expected;
};

class AspectRatioScaleFixerTest : public engine::testing::EngineFixture,
                                  public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The size is in force for a whole frame before the test creates its fixer, so the component
  // never meets the fixture's default screen.
  AspectRatioScaleFixerTest() {
    LoadNow("Menu");
    nextInput.screenSize = GetParam().size;
    Step();
  }
};

TEST_P(AspectRatioScaleFixerTest, TheScreensClassPicksItsValues) {
  const ScreenCase& c = GetParam();
  // Checks the rule by itself first, so a wrong class shows up apart from a wrong value. Width
  // comes first: 1080 by 2340 gives 2340 / 1080 = 2.17, which is tall.
  EXPECT_EQ(AspectRatioScaleFixer::Classify(c.size.x, c.size.y), c.expected);

  auto badge = engine::GameObject::Create("Badge");
  auto rect = engine::RectTransform::Create("Label");
  auto fixer = badge->AddComponent<AspectRatioScaleFixer>();
  fixer->Rect = rect;
  // Each kind of value has its own switch, and all three are on so that one case covers them
  // together.
  fixer->NeedChangePosition = fixer->NeedChangeSize = fixer->NeedChangeAnchoredPosition = true;
  fixer->LocalPositionNormal = {1, 0, 0};
  fixer->LocalPositionIPad = {2, 0, 0};
  fixer->LocalPositionIPhoneX = {3, 0, 0};
  fixer->RectSizeNormal = glm::vec3(1.0f);
  fixer->RectSizeIPad = glm::vec3(0.8f);
  fixer->RectSizeIPhoneX = glm::vec3(1.2f);
  fixer->AnchoredPositionNormal = {0, 10};
  fixer->AnchoredPositionIPad = {0, 20};
  nextInput.screenSize = c.size;
  Step();  // the late step applies them again

  // Indexed by the enum's value, so these rows rely on ScreenClass counting wide, normal, tall
  // from 0. An enumerator added or moved there means reordering all three arrays.
  const float x[] = {2, 1, 3};        // wide, normal, tall
  const float scale[] = {0.8f, 1.0f, 1.2f};
  const float y[] = {20, 10, 10};     // tall screens take the normal anchored position
  auto i = static_cast<size_t>(c.expected);
  EXPECT_EQ(badge->GetTransform().LocalPosition(), glm::vec3(x[i], 0, 0));
  EXPECT_EQ(badge->GetTransform().LocalScale(), glm::vec3(scale[i]));
  // A tablet of 1536 by 2048 has the ratio 1.33, so it is wide, has index 0 and expects y = 20.
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, y[i]));
}

// The cases just below a bound differ from it by one pixel in a thousand: 1499 / 1000 = 1.499 is
// still wide, and 1899 / 1000 = 1.899 still normal.
INSTANTIATE_TEST_SUITE_P(Screens, AspectRatioScaleFixerTest,
                         ::testing::Values(ScreenCase{"Phone1080x1920", {1080, 1920}, Class::Normal},
                                           ScreenCase{"Phone1080x2340", {1080, 2340}, Class::Tall},
                                           ScreenCase{"Tablet1536x2048", {1536, 2048}, Class::Wide},
                                           // The bounds: exactly 1.5 is normal, exactly 1.9 tall.
                                           ScreenCase{"Exactly1_5", {1000, 1500}, Class::Normal},
                                           ScreenCase{"Exactly1_9", {1080, 2052}, Class::Tall},
                                           ScreenCase{"JustBelow1_9", {1000, 1899}, Class::Normal},
                                           ScreenCase{"JustBelow1_5", {1000, 1499}, Class::Wide}),
                         [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace game
