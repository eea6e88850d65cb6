// Assembles a low-poly model from pieces in several colours into one mesh coloured per
// vertex, so that a car body or a tree draws at once however many parts and colours it has.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

class ModelBuilder {
 public:
  // `place` maps the piece's own frame into the model's.
  ModelBuilder& Add(std::shared_ptr<const engine::Mesh> piece, glm::vec3 colour, const glm::mat4& place = glm::mat4(1.0f));
  // A box of `size` centred at `centre`, turned by `yawDegrees` about the up axis.
  ModelBuilder& Box(glm::vec3 size, glm::vec3 centre, glm::vec3 colour, float yawDegrees = 0.0f);

  // Shared with every model built alike (MeshCache), so never to be changed.
  std::shared_ptr<engine::Mesh> Build(const char* name) const;
  // Puts the model on `object`: a mesh filter and a renderer with the shared material.
  engine::Ref<engine::MeshRenderer> AttachTo(engine::GameObject& object, bool castShadows = false) const;

 private:
  std::shared_ptr<engine::Mesh> Combined(const char* name) const;

  struct Group {
    glm::vec3 colour;
    std::vector<std::pair<std::shared_ptr<const engine::Mesh>, glm::mat4>> pieces;
  };
  std::vector<Group> groups;
};

}  // namespace game
