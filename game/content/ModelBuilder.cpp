#include "game/content/ModelBuilder.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/LowPolyMeshes.h"
#include "game/content/MeshCache.h"
#include "game/content/Palette.h"

namespace game {

ModelBuilder& ModelBuilder::Add(std::shared_ptr<const engine::Mesh> piece, glm::vec3 colour, const glm::mat4& place) {
  for (auto& g : groups)
    if (g.colour == colour) {
      g.pieces.emplace_back(std::move(piece), place);
      return *this;
    }
  groups.push_back({colour, {{std::move(piece), place}}});
  return *this;
}

ModelBuilder& ModelBuilder::Box(glm::vec3 size, glm::vec3 centre, glm::vec3 colour, float yawDegrees) {
  glm::mat4 place = glm::translate(glm::mat4(1.0f), centre);
  place = glm::rotate(place, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return Add(LowPolyMeshes::Box(size), colour, place);
}

// A model made of shared shapes alone is kept by its name and its pieces (each shape's Id, the
// colour and the place), which say all that makes it; one with a piece made for it is built.
std::shared_ptr<engine::Mesh> ModelBuilder::Build(const char* name) const {
  std::vector<double> numbers;
  for (auto& g : groups) {
    numbers.insert(numbers.end(), {g.colour.r, g.colour.g, g.colour.b, static_cast<double>(g.pieces.size())});
    for (auto& [mesh, place] : g.pieces)
      if (!MeshCache::AddPiece(numbers, *mesh, place)) return Combined(name);
  }
  return MeshCache::Get(std::string("Model ") + name, numbers, [&] { return Combined(name); });
}

// The pieces' positions and normals moved by their places, as Mesh::Combine moves them, without
// the texture coordinates and tangents it would make for them and a model never keeps.
std::shared_ptr<engine::Mesh> ModelBuilder::Combined(const char* name) const {
  size_t count = 0, corners = 0;
  for (auto& g : groups)
    for (auto& piece : g.pieces) {
      count += piece.first->Vertices().size();
      corners += piece.first->Triangles().size();
    }
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec4> colours;
  std::vector<uint32_t> triangles;
  vertices.reserve(count);
  normals.reserve(count);
  colours.reserve(count);
  triangles.reserve(corners);
  for (auto& g : groups) {
    bool anyNormals = false;
    for (auto& piece : g.pieces) anyNormals |= !piece.first->Normals().empty();
    glm::vec4 colour(glm::clamp(g.colour, 0.0f, 1.0f), 1.0f);
    for (auto& [mesh, place] : g.pieces) {
      auto base = static_cast<uint32_t>(vertices.size());
      const auto& v = mesh->Vertices();
      const auto& n = mesh->Normals();
      glm::mat3 turn = glm::inverseTranspose(glm::mat3(place));
      for (size_t i = 0; i < v.size(); ++i) {
        vertices.push_back(glm::vec3(place * glm::vec4(v[i], 1.0f)));
        if (anyNormals) normals.push_back(n.empty() ? glm::vec3(0, 1, 0) : glm::normalize(turn * n[i]));
      }
      colours.resize(vertices.size(), colour);
      for (uint32_t i : mesh->Triangles()) triangles.push_back(i + base);
    }
  }
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colours));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

engine::Ref<engine::MeshRenderer> ModelBuilder::AttachTo(engine::GameObject& object, bool castShadows) const {
  object.AddComponent<engine::MeshFilter>()->sharedMesh = Build(object.Name().c_str());
  auto renderer = object.AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(Palette::Painted());
  renderer->castShadows = castShadows;
  return renderer;
}

}  // namespace game
