// Faceted shapes the engine's primitives lack, for trees, rocks, roofs, cones and buttes, and the
// engine's boxes, cylinders and spheres as the models use them. Each faceted one is flat shaded
// and sits on its origin (its base at y = 0) unless told otherwise. The shapes with numbers
// alone for inputs are made once and shared (MeshCache), so they are never changed; a model
// made of shared shapes alone is shared too, and not built again the next load.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}  // namespace engine

namespace game {

class LowPolyMeshes {
 public:
  static std::shared_ptr<const engine::Mesh> Cone(float radius, float height, int segments = 8);
  // A gable roof: `size.x` wide, `size.y` from eaves to ridge, `size.z` long along the ridge.
  static std::shared_ptr<const engine::Mesh> Roof(glm::vec3 size);
  // A lumpy boulder of about `radius`, flattened to `squash` of its height; the same `seed`
  // gives the same rock.
  static std::shared_ptr<const engine::Mesh> Rock(float radius, float squash, unsigned seed);
  // A cone cut flat `height` up, `topRadius` wide there, its outline made uneven by `seed`:
  // a butte, a mesa's layer, a volcano.
  static std::shared_ptr<const engine::Mesh> Frustum(float radius, float topRadius, float height, unsigned seed);
  // A wheel on the x axis, centred on its origin.
  static std::shared_ptr<const engine::Mesh> Wheel(float radius, float width);
  // MeshPrimitives' shapes, shared.
  static std::shared_ptr<const engine::Mesh> Box(glm::vec3 size);
  static std::shared_ptr<const engine::Mesh> Cylinder(float radius, float height, int segments);
  static std::shared_ptr<const engine::Mesh> Sphere(float radius, int segments, int rings);
  // Triangles of three corners each, every one turned so that it faces away from `inside`.
  static std::shared_ptr<engine::Mesh> Faceted(const std::vector<glm::vec3>& corners, glm::vec3 inside);
};

}  // namespace game
