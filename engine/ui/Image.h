// A filled shape: a plain rectangle, a rounded rectangle, a circle or one of the built-in
// icons (drawn procedurally into the atlas), tinted by its colour and optionally filled only
// in part (a progress bar, a countdown ring).
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageShape { Plain, RoundedRect, Circle, Coin, Key, Lock, Chest };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where the filled part starts: Horizontal uses Left or Right, Vertical Bottom or Top,
// Radial360 sweeps from the direction of the origin seen from the centre.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  ImageShape Shape() const { return shape; }
  void SetShape(ImageShape value);
  // Corner radius of a rounded rectangle, reference units; capped at half the short side.
  float CornerRadius() const { return cornerRadius; }
  void SetCornerRadius(float value);
  // Icons and circles keep their square shape, centred in the rectangle.
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value);

  FillMethod Method() const { return fillMethod; }
  void SetFillMethod(FillMethod value);
  // 0..1 of the shape shown; ignored without a fill method.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);
  FillOrigin Origin() const { return fillOrigin; }
  void SetFillOrigin(FillOrigin value);
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value);

 protected:
  void Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 color, glm::vec2 pixelsPerUnit) override;

 private:
  ImageShape shape = ImageShape::Plain;
  float cornerRadius = 24.0f;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
};

}  // namespace engine
