/*
 * Turns one obstacle description into a small tree of game objects. Build chooses by Kind; each
 * branch makes a root, adds its components and gathers coloured pieces in a ModelBuilder, which
 * joins them into one mesh per object. Plain and animated obstacles take their pose from the road
 * frame, while a moving one gets a spline of its own from PathPoints. Gantries and guides hang
 * beside the root and not under it, or they would move with it. The frame and the parent are held
 * by reference, so both must outlive the builder.
 */
#include "game/content/ObstacleBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/TrackSpline.h"
#include "game/content/LowPolyMeshes.h"
#include "game/content/ModelBuilder.h"
#include "game/objects/AnimatedObstacleUnit.h"
#include "game/objects/ObstacleAnimation.h"
#include "game/objects/SplineObstacleUnit.h"

namespace game {

namespace {

using Obstacle = PatternContent::Obstacle;

constexpr glm::vec3 DARK{0.18f, 0.18f, 0.2f};
constexpr glm::vec3 STEEL{0.6f, 0.62f, 0.66f};
constexpr glm::vec3 GLASS{0.25f, 0.35f, 0.45f};
constexpr glm::vec3 HAZARD{0.1f, 0.1f, 0.12f};  // the stripes of whatever moves across the road
constexpr glm::vec3 LAMP{1.0f, 0.75f, 0.15f};
// Metres of a stripe and of the gap to the next one.
constexpr float STRIPE_PITCH = 0.9f;

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

void Pose(engine::GameObject& object, const RoadFrame::Pose& pose) {
  object.GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
}

ObstacleAnimation::Motion MotionOf(PatternContent::Motion m) {
  switch (m) {
    case PatternContent::Motion::Swing: return ObstacleAnimation::Motion::Swing;
    case PatternContent::Motion::Slide: return ObstacleAnimation::Motion::Slide;
    case PatternContent::Motion::Rise: return ObstacleAnimation::Motion::Rise;
  }
  // Reached only by a value outside the three cases.
  return ObstacleAnimation::Motion::Slide;
}

// A cab with windscreen, side windows, grille and lamps ahead of a taller box body, both on a
// dark chassis with wheels under the cab and a pair or two under the box, filling the box.
ModelBuilder TruckModel(const Obstacle& o, glm::vec3 centre) {
  ModelBuilder model;
  float cabLength = std::min(1.6f, o.Size.z * 0.4f);
  float wheel = std::min(0.5f, o.Size.y * 0.22f);
  float front = centre.z + o.Size.z * 0.5f, rear = centre.z - o.Size.z * 0.5f;
  // For a size of 2.5 by 3 by 8 the cab is 1.6 long and the wheel radius 0.5: the cab stands from
  // 0.6 to 2.51, the load from 0.7 to the full 3, and 0.2 is left between them along z.
  glm::vec3 cab(o.Size.x * 0.94f, o.Size.y * 0.72f - wheel * 0.5f, cabLength);
  glm::vec3 load(o.Size.x, o.Size.y - wheel * 1.4f, o.Size.z - cabLength - 0.2f);
  float cabMiddle = front - cabLength * 0.5f, cabBottom = wheel * 1.2f;
  model.Box({o.Size.x * 0.8f, wheel * 0.5f, o.Size.z * 0.96f}, {0, wheel * 1.05f, centre.z}, DARK);
  model.Box(cab, {0, cabBottom + cab.y * 0.5f, cabMiddle}, o.Colour);
  model.Box({cab.x * 0.86f, cab.y * 0.38f, 0.05f}, {0, cabBottom + cab.y * 0.72f, front + 0.02f}, GLASS);
  // One box makes both side windows: it is 0.04 wider than the cab, so 0.02 shows on each side,
  // and it ends short of the cab's front face.
  model.Box({cab.x + 0.04f, cab.y * 0.34f, cabLength * 0.55f},
            {0, cabBottom + cab.y * 0.72f, cabMiddle + cabLength * 0.12f}, GLASS);
  model.Box({cab.x * 0.6f, cab.y * 0.22f, 0.06f}, {0, cabBottom + cab.y * 0.22f, front + 0.03f}, DARK);
  model.Box({o.Size.x, wheel * 0.35f, 0.12f}, {0, cabBottom, front + 0.04f}, STEEL);
  for (float side : {-1.0f, 1.0f})
    model.Box({0.25f, 0.18f, 0.06f}, {side * cab.x * 0.38f, cabBottom + cab.y * 0.22f, front + 0.04f}, LAMP);
  model.Box(load, {0, wheel * 1.4f + load.y * 0.5f, rear + load.z * 0.5f}, o.Colour * 0.75f);
  // A trim whose top is level with the load's; the extra 0.02 keeps its sides from lying in the
  // same plane as the load's.
  model.Box({load.x + 0.02f, 0.12f, load.z + 0.02f}, {0, wheel * 1.4f + load.y - 0.06f, rear + load.z * 0.5f},
            o.Colour);
  std::vector<float> axles{cabMiddle, rear + wheel * 1.3f};
  // With a wheel radius of 0.5 a load longer than 3 gets the second rear axle, 1.15 ahead of the
  // first.
  if (load.z > wheel * 6.0f) axles.push_back(rear + wheel * 3.6f);
  for (float side : {-1.0f, 1.0f})
    for (float z : axles)
      model.Add(LowPolyMeshes::Wheel(wheel, 0.3f), DARK, At({side * (o.Size.x * 0.5f - 0.1f), wheel, z}));
  return model;
}

// Dark bands round a block of `size` centred at `centre`: one every STRIPE_PITCH along x, or
// two round a block too narrow for that.
void AddStripes(ModelBuilder& shape, glm::vec3 size, glm::vec3 centre) {
  int count = static_cast<int>(size.x / STRIPE_PITCH);
  if (count == 0)
    for (float band : {0.2f, -0.15f})
      shape.Box({size.x + 0.04f, size.y * 0.12f, size.z + 0.04f}, centre + glm::vec3(0, size.y * band, 0), HAZARD);
  for (int i = 0; i < count; ++i) {
    // The length left over is split between the two ends, so the stripes sit evenly. A block 4
    // wide centred at 0 has four stripes and 0.4 over: they stand at -1.35, -0.45, 0.45 and 1.35.
    float x = centre.x - size.x * 0.5f + STRIPE_PITCH * (static_cast<float>(i) + 0.5f) +
              (size.x - STRIPE_PITCH * static_cast<float>(count)) * 0.5f;
    // Slightly lower than the block and 0.02 proud of its front and back, so the stripes show
    // there and not on the top face.
    shape.Box({STRIPE_PITCH * 0.45f, size.y * 0.98f, size.z + 0.04f}, {x, centre.y, centre.z}, HAZARD);
  }
}

// A cab over big rear wheels behind a narrow bonnet on small front wheels, filling the box:
// a farm tractor, and slow.
ModelBuilder TractorModel(const Obstacle& o, glm::vec3 centre) {
  ModelBuilder model;
  glm::vec3 size = o.Size;
  float front = centre.z + size.z * 0.5f, rear = centre.z - size.z * 0.5f;
  // The rear wheel is bounded by height and length alike: a size of 2 by 2.5 by 4 gives a radius
  // of 0.75, and 0.4125 in front.
  float big = std::min(size.y * 0.3f, size.z * 0.22f), small = big * 0.55f;
  float rearAxle = rear + big, frontAxle = front - small - 0.05f;
  float cabLength = size.z * 0.4f, floor = big * 1.1f;
  glm::vec3 cab(size.x * 0.7f, size.y - floor, cabLength);
  float cabMiddle = rearAxle + cabLength * 0.1f;
  model.Box({size.x * 0.5f, big * 0.6f, size.z * 0.9f}, {0, big * 0.7f, centre.z}, o.Colour * 0.6f);
  // The bonnet fills what is left between the cab's front face and the nose: in a tractor 4 long
  // with a rear wheel of 0.75 the cab ends 1.71 from the rear, which leaves 2.29.
  model.Box({size.x * 0.45f, big * 1.1f, front - cabMiddle - cabLength * 0.5f},
            {0, big * 0.9f + big * 0.55f, (front + cabMiddle + cabLength * 0.5f) * 0.5f}, o.Colour);
  model.Box(cab, {0, floor + cab.y * 0.5f, cabMiddle}, o.Colour);
  model.Box({cab.x * 0.9f, cab.y * 0.45f, cab.z + 0.04f}, {0, floor + cab.y * 0.62f, cabMiddle}, GLASS);
  model.Box({cab.x + 0.2f, 0.08f, cab.z + 0.2f}, {0, size.y - 0.04f, cabMiddle}, DARK);
  model.Add(LowPolyMeshes::Cylinder(0.06f, size.y * 0.5f, 6), DARK,
            At({size.x * 0.15f, size.y * 0.75f, frontAxle - small}));
  for (float side : {-1.0f, 1.0f}) {
    model.Add(LowPolyMeshes::Wheel(big, 0.4f), DARK, At({side * (size.x * 0.5f - 0.2f), big, rearAxle}));
    model.Add(LowPolyMeshes::Wheel(small, 0.25f), DARK, At({side * (size.x * 0.5f - 0.3f), small, frontAxle}));
  }
  return model;
}

}  // namespace

engine::Ref<engine::GameObject> ObstacleBuilder::Build(const Obstacle& obstacle, int index) const {
  std::string name = "Obstacle" + std::to_string(index);
  switch (obstacle.Kind) {
    case PatternContent::ObstacleKind::Plain: return BuildPlain(obstacle, name);
    case PatternContent::ObstacleKind::Animated: return BuildAnimated(obstacle, name);
    case PatternContent::ObstacleKind::Moving: return BuildMoving(obstacle, name);
  }
  // A kind outside the three cases gives an empty Ref, so nothing is added to the scene.
  return {};
}

engine::Ref<engine::GameObject> ObstacleBuilder::Child(engine::GameObject& of, const std::string& name,
                                                       glm::vec3 localPosition) const {
  auto child = engine::GameObject::Create(name);
  // Set on each object made here, because the collider of an animated obstacle sits on its "Model"
  // child and not on the root.
  child->SetLayer(layer);
  child->GetTransform().SetParent(&of.GetTransform(), false);
  child->GetTransform().SetLocalPosition(localPosition);
  return child;
}

void ObstacleBuilder::AddShape(engine::GameObject& model, const Obstacle& o, glm::vec3 centre, bool collider) const {
  ModelBuilder shape;
  switch (o.Form) {
    case PatternContent::Shape::Box:
      shape.Box(o.Size, centre, o.Colour);
      // A block that moves is striped as a barrier is, never a plain block.
      if (o.Kind == PatternContent::ObstacleKind::Animated) AddStripes(shape, o.Size, centre);
      break;
    case PatternContent::Shape::Cylinder: {
      // The cylinder is one across and one high before scaling, so Size itself is the scale, and
      // unequal x and z give an oval.
      glm::mat4 scale = glm::scale(At(centre), glm::vec3(o.Size.x, o.Size.y, o.Size.z));
      shape.Add(LowPolyMeshes::Cylinder(0.5f, 1.0f, 10), o.Colour, scale);
      if (o.Kind == PatternContent::ObstacleKind::Animated)
        for (float band : {0.2f, -0.15f})
          shape.Add(LowPolyMeshes::Cylinder(0.5f, 1.0f, 10), HAZARD,
                    glm::scale(At(centre + glm::vec3(0, o.Size.y * band, 0)),
                               {o.Size.x * 1.04f, o.Size.y * 0.12f, o.Size.z * 1.04f}));
      break;
    }
    case PatternContent::Shape::Cone: {
      // A cone is placed by its foot and not by its middle, hence the step down by half the
      // height.
      glm::vec3 base = centre - glm::vec3(0, o.Size.y * 0.5f, 0);
      shape.Add(LowPolyMeshes::Cone(0.5f, 1.0f), o.Colour, glm::scale(At(base), o.Size));
      shape.Box({o.Size.x * 1.1f, 0.05f, o.Size.z * 1.1f}, base + glm::vec3(0, 0.025f, 0), DARK);
      break;
    }
  }
  shape.AttachTo(model);
  if (!collider) return;
  auto box = model.AddComponent<engine::BoxCollider>();
  // A box as wide as the foot would stop things well outside the cone's upper part; a cone 0.5
  // wide gets a collider 0.3 wide.
  float narrow = o.Form == PatternContent::Shape::Cone ? 0.6f : 1.0f;
  box->SetSize({o.Size.x * narrow, o.Size.y, o.Size.z * narrow});
  box->SetCenter(centre);
}

engine::Ref<engine::GameObject> ObstacleBuilder::BuildPlain(const Obstacle& o, const std::string& name) const {
  auto root = Child(parent, name, {});
  Pose(*root, frame.Place(o.At));
  root->AddComponent<ObstacleUnit>();
  AddShape(*root, o, {0, o.Size.y * 0.5f, 0}, true);
  return root;
}

void ObstacleBuilder::BuildGantry(const RoadFrame::Pose& pose, float pivotHeight, const std::string& name) const {
  auto gantry = engine::GameObject::Create(name + "Gantry");
  gantry->GetTransform().SetParent(&parent.GetTransform(), false);
  Pose(*gantry, pose);
  // With a half width of 4 the posts stand at 5.2 on either side and the beam is 10.7 long,
  // reaching their outer faces. Its underside is at the pivot's height.
  float span = frame.HalfWidth() + 1.2f;
  ModelBuilder model;
  for (float side : {-1.0f, 1.0f}) model.Box({0.3f, pivotHeight + 0.3f, 0.3f}, {side * span, (pivotHeight + 0.3f) * 0.5f, 0}, STEEL);
  model.Box({2 * span + 0.3f, 0.3f, 0.3f}, {0, pivotHeight + 0.15f, 0}, STEEL);
  model.AttachTo(*gantry);
}

void ObstacleBuilder::BuildGuide(const RoadFrame::Pose& pose, const Obstacle& o, const std::string& name) const {
  auto guide = engine::GameObject::Create(name + "Guide");
  guide->GetTransform().SetParent(&parent.GetTransform(), false);
  Pose(*guide, pose);
  ModelBuilder model;
  // A block 2 wide with an amplitude of 3 gets a rail 8 long.
  if (o.Movement == PatternContent::Motion::Slide) {
    // Its rail, flat on the road under the whole of its travel.
    model.Box({2.0f * o.Amplitude + o.Size.x, 0.04f, o.Size.z + 0.3f}, {0, 0.02f, 0}, DARK);
  } else if (o.Form == PatternContent::Shape::Box && o.Size.x > o.Size.z) {
    // A bar: a post at each end, as high as the bar stands, with a lamp on top.
    float height = o.Size.y + 0.3f;
    // Each post's inner face stays 0.05 clear of the bar's end, so the bar can pass between them.
    for (float side : {-1.0f, 1.0f}) {
      float x = side * (o.Size.x * 0.5f + 0.2f);
      model.Box({0.3f, height, 0.3f}, {x, height * 0.5f, 0}, STEEL);
      model.Box({0.34f, 0.2f, 0.34f}, {x, height + 0.1f, 0}, LAMP);
    }
  } else {
    // A post: the collar it rises out of.
    model.Add(LowPolyMeshes::Cylinder(0.5f, 1.0f, 10), HAZARD,
              glm::scale(At({0, 0.03f, 0}), {o.Size.x + 0.5f, 0.06f, o.Size.z + 0.5f}));
  }
  model.AttachTo(*guide);
}

engine::Ref<engine::GameObject> ObstacleBuilder::BuildAnimated(const Obstacle& o, const std::string& name) const {
  auto pose = frame.Place(o.At);
  glm::vec3 blockCentre(0, o.Size.y * 0.5f, 0);
  if (o.Movement == PatternContent::Motion::Swing) {
    // The root is the pivot, and the block hangs below it. For a block 2 high the pivot is 7 above
    // the road and the block's centre 5.6 below the pivot, so the block spans 0.4 to 2.4 over the
    // road.
    float pivot = o.Size.y + SWING_ARM;
    BuildGantry(pose, pivot, name);
    pose.Position.y += pivot;
    blockCentre.y = -pivot + SWING_CLEARANCE + o.Size.y * 0.5f;
  } else {
    // The guide takes the pose before it is lowered, so it stays at road level. A block 1 high
    // with an amplitude of 1.2 then has its top 0.2 below the road at the root's starting place.
    BuildGuide(pose, o, name);
    if (o.Movement == PatternContent::Motion::Rise) pose.Position.y -= o.Amplitude;
  }
  auto root = Child(parent, name, {});
  Pose(*root, pose);
  // The body makes the block's collider report its contacts to the obstacle on the root.
  root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto animation = root->AddComponent<ObstacleAnimation>();
  animation->Movement = MotionOf(o.Movement);
  animation->Amplitude = o.Amplitude;
  animation->Period = o.Period;
  animation->Phase = o.Phase;
  root->AddComponent<AnimatedObstacleUnit>()->Animation = animation;
  auto block = Child(*root, "Model", {});
  AddShape(*block, o, blockCentre, true);
  if (o.Movement == PatternContent::Motion::Swing) {
    // From the pivot to the block's top, which comes to SWING_ARM less SWING_CLEARANCE, 4.6,
    // whatever the block's height.
    float arm = -blockCentre.y - o.Size.y * 0.5f;
    ModelBuilder chain;
    chain.Box({0.08f, arm, 0.08f}, {0, -arm * 0.5f, 0}, DARK);
    chain.AttachTo(*Child(*root, "Arm", {}));
  }
  return root;
}

std::vector<glm::vec3> ObstacleBuilder::PathPoints(const std::vector<PatternContent::Placement>& path) const {
  std::vector<glm::vec3> points;
  double length = frame.Spline().Length();
  for (size_t i = 0; i < path.size(); ++i) {
    points.push_back(frame.Place(path[i]).Position);
    // A change of lateral offset is crossed with no points between its ends, and the last
    // placement has no stretch after it.
    if (i + 1 == path.size() || path[i].Lateral != path[i + 1].Lateral) continue;
    // Along the level's road the obstacle keeps to it, bends included.
    double from = path[i].Percent * length, to = path[i + 1].Percent * length;
    // Percent is a fraction of the length here. On a road of 1000, going from 0.1 to 0.15 covers
    // 50 and makes 6 steps, so five points are added 8.33 apart. A stretch under 16 adds none; one
    // that runs backwards works too, as the difference keeps its sign.
    int steps = static_cast<int>(std::abs(to - from) / PATH_STEP);
    for (int k = 1; k < steps; ++k)
      points.push_back(frame.PlaceAt(from + (to - from) * k / steps, path[i].Lateral).Position);
  }
  return points;
}

engine::Ref<engine::GameObject> ObstacleBuilder::BuildMoving(const Obstacle& o, const std::string& name) const {
  auto road = engine::GameObject::Create(name + "Road");
  road->GetTransform().SetParent(&parent.GetTransform(), false);
  auto spline = road->AddComponent<engine::TrackSpline>();
  spline->SetControlPoints(PathPoints(o.Path));

  // Unlike the other kinds, this root is given no pose here; its place is left to the follower.
  auto root = Child(parent, name, {});
  auto body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(MOVING_MASS);
  // Without gravity nothing pulls the body down through the gap left under its collider.
  body->SetUseGravity(false);
  body->SetDrag(1.0f);
  body->SetAngularDrag(2.0f);
  auto follower = root->AddComponent<engine::SplineFollower>();
  follower->SetStartPercent(o.StartPercent);
  follower->SetSpeed(o.Speed);
  follower->SetSpline(spline);
  root->AddComponent<SplineObstacleUnit>()->Follower = follower;

  // Clear of the ground, and behind the origin where the look-ahead ray starts.
  glm::vec3 centre(0, o.Size.y * 0.5f + 0.15f, -(o.Size.z * 0.5f + MOVING_NOSE_GAP));
  // For a size 3 high and 8 long the centre is 1.65 up and 4.3 back, so the collider spans 0.15 to
  // 3.15 in height and -8.3 to -0.3 along z.
  auto box = root->AddComponent<engine::BoxCollider>();
  box->SetSize(o.Size);
  box->SetCenter(centre);

  // Both models read only the z of this centre and measure their heights from 0, so the wheels
  // reach the ground although the collider does not.
  ModelBuilder model = o.Body == PatternContent::Vehicle::Tractor ? TractorModel(o, centre) : TruckModel(o, centre);
  model.AttachTo(*Child(*root, "Model", {}), true);
  return root;
}

}  // namespace game
