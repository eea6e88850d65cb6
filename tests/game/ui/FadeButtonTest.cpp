// The fade-in widget: invisible for its delay after each enabling, then opaque half a second
// later; disabling it stops the fade where it is.
#include "engine/core/EngineFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/FadeButton.h"

namespace game {
namespace {

// Frames of 1/8 s: the delay and the fade end on frame boundaries.
constexpr double FRAME = 0.125;

class FadeButtonTest : public engine::testing::EngineFixture {
 protected:
  FadeButtonTest() {
    LoadNow("Fade", [this](engine::Scene&) {
      auto object = engine::GameObject::Create("ButtonContinue");
      group = object->AddComponent<engine::CanvasGroup>();
      fade = object->AddComponent<FadeButton>();
      fade->Image = group;
    });
  }
  void Run(double seconds) { Step(static_cast<int>(seconds / FRAME), FRAME); }
  float Alpha() const { return group->Alpha(); }

  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<FadeButton> fade;
};

TEST_F(FadeButtonTest, InvisibleForThreeSecondsThenOpaqueHalfASecondLater) {
  EXPECT_EQ(Alpha(), 0.0f);
  Run(2.875);
  EXPECT_EQ(Alpha(), 0.0f);
  Run(0.375);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  Run(0.5);
  EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(FadeButtonTest, EnablingAgainStartsFromInvisible) {
  Run(4.0);
  ASSERT_EQ(Alpha(), 1.0f);
  fade->GetGameObject().SetActive(false);
  fade->GetGameObject().SetActive(true);
  EXPECT_EQ(Alpha(), 0.0f);
  Run(2.875);
  EXPECT_EQ(Alpha(), 0.0f);
  Run(1.0);
  EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(FadeButtonTest, ALongerDelayFromTheLayoutWaitsLongerAndDisablingStopsTheFade) {
  fade->SetEnabled(false);
  fade->Delay = 5.0f;
  fade->SetEnabled(true);
  Run(4.875);
  EXPECT_EQ(Alpha(), 0.0f);
  Run(0.375);
  float partway = Alpha();
  EXPECT_GT(partway, 0.0f);
  fade->SetEnabled(false);
  Run(2.0);
  EXPECT_EQ(Alpha(), partway);
}

}  // namespace
}  // namespace game
