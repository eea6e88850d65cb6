// Meshes that every load of the gameplay scene builds the same way, kept by what makes them (a
// kind and its numbers), so that a reload takes them as they are instead of building them
// again; a mesh from the cache is shared and never changed. Each load sweeps the cache first:
// what the load before did not use goes, so it holds the meshes of one load, not those of
// every pattern shown since the start.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}  // namespace engine

namespace game {

class MeshCache {
 public:
  using Make = std::function<std::shared_ptr<engine::Mesh>()>;

  // The mesh of `kind` with `numbers`, made with `make` when the cache has none.
  static std::shared_ptr<engine::Mesh> Get(std::string_view kind, std::span<const double> numbers, const Make& make);
  static std::shared_ptr<engine::Mesh> Get(std::string_view kind, std::initializer_list<double> numbers,
                                           const Make& make);
  // Whether `mesh` is one the cache holds, so that its Id names what made it.
  static bool Holds(const engine::Mesh& mesh);
  // Appends the numbers that name `mesh` placed by `place` (its Id, the place's sixteen) to
  // `numbers`, for the key of something made of shared meshes; false, appending nothing, when
  // the cache does not hold the mesh.
  static bool AddPiece(std::vector<double>& numbers, const engine::Mesh& mesh, const glm::mat4& place);
  // Drops every mesh not asked for since the last sweep.
  static void Sweep();
  static size_t Count();
};

}  // namespace game
