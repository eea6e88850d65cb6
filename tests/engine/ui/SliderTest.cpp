// A slider's value drives its fill, and an interactable slider follows the pointer.
#include "engine/ui/Slider.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Checks the link between a slider's value and the screen both ways: setting the value moves the
// edges of the fill, and dragging the pointer sets the value. The constructor nests the fill in an
// area stretched over the track, so its screen edges can be compared with the track's, and records
// change notifications in `values`.
class SliderTest : public UiFixture {
 protected:
  // A track 800 units wide (pixels 70..470) with a fill stretched inside it.
  SliderTest() {
    auto track = ImageAt("Slider", {0.0f, 0.0f}, {800.0f, 60.0f});
    slider = track->GetGameObject().AddComponent<Slider>();
    auto area = Element("Fill Area", {0.0f, 0.0f}, {0.0f, 0.0f}, &track->GetTransform());
    area->FillParent();
    fill = ImageAt("Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, &area->GetTransform());
    fill->GetRectTransform().FillParent();
    slider->SetFillRect(Ref<RectTransform>(fill->GetRectTransform()));
    slider->OnValueChanged().Add([this](float v) { values.push_back(v); });
  }
  Ref<Slider> slider;
  Ref<Image> fill;
  std::vector<float> values;
};

TEST_F(SliderTest, TheFillFollowsTheValue) {
  // A quarter of the 400-pixel track is 100 pixels, measured from the left edge at 70 or, in the
  // reversed direction, back from the right edge at 470.
  struct Case {
    SliderDirection direction;
    float value;
    float min, max;  // fill edges along the slider's axis, pixels
  } cases[] = {
      {SliderDirection::LeftToRight, 0.25f, 70.0f, 170.0f},
      {SliderDirection::RightToLeft, 0.25f, 370.0f, 470.0f},
      {SliderDirection::LeftToRight, 1.5f, 70.0f, 470.0f},  // clamped to 1
  };
  for (const Case& c : cases) {
    slider->SetDirection(c.direction);
    slider->SetValue(c.value);
    UiRect r = fill->GetRectTransform().ScreenRect();
    EXPECT_NEAR(r.Min.x, c.min, 0.01f);
    EXPECT_NEAR(r.Max.x, c.max, 0.01f);
  }
  // Three values were set but two notifications came: setting 0.25 again is no change, and 1.5 is
  // reported as the clamped 1.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(SliderTest, AnInteractableSliderFollowsThePointerAndADisplayOneDoesNot) {
  Press({170.0f, 480.0f});
  // The pointer goes down at (170 - 70) / 400 = 0.25 and is dragged to (370 - 70) / 400 = 0.75.
  Move({370.0f, 480.0f});
  Release({370.0f, 480.0f});
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  slider->SetInteractable(false);
  // This is the left end of the track, so a slider that still followed the pointer would drop to
  // 0.
  Tap({70.0f, 480.0f});
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
