/*
 * Turns laid-out nodes into a draw list and hashes what goes into that list, so two layouts can be
 * compared without building either. Signature and Build both pass over nodes without a graphic and
 * both use FinalColor, so the colour hashed is the colour drawn. Anything new that Build reads
 * must also be added to Signature, or a change to it would go unnoticed.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// FNV-1a over the raw bytes of what is added.
class Hasher {
 public:
  // Hashes the bytes in memory, so T must have no padding, whose content can differ between equal
  // values.
  template <class T>
  void Add(const T& value) {
    auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  }
  // Zero becomes 1, so 0 is never a signature.
  uint64_t Value() const { return hash == 0 ? 1 : hash; }

 private:
  uint64_t hash = 1469598103934665603ull;
};

}  // namespace

glm::vec4 CanvasRenderer::FinalColor(const UiNode& node) {
  glm::vec4 c = node.graphic->Color() * node.graphic->Tint();
  c.a *= node.alpha;
  return c;
}

uint64_t CanvasRenderer::Signature(const std::vector<UiNode>& nodes, glm::vec2 screen, uint64_t atlasGeneration) {
  Hasher h;
  h.Add(screen);
  h.Add(atlasGeneration);
  for (const UiNode& n : nodes) {
    if (!n.graphic) continue;
    h.Add(n.graphic->Serial());
    h.Add(n.graphic->Version());
    h.Add(n.frame.rect);
    h.Add(n.frame.childScale);
    // Added even when there is no clip, so gaining or losing one changes the bytes hashed.
    h.Add(n.clip.has_value());
    if (n.clip) h.Add(*n.clip);
    h.Add(FinalColor(n));
  }
  return h.Value();
}

void CanvasRenderer::Build(const std::vector<UiNode>& nodes, glm::vec2 screen, UiSystem& ui, UiDrawList& out) {
  UiMesh mesh(out, screen.y, ui.Atlas(), ui.Glyphs());
  for (const UiNode& n : nodes) {
    if (!n.graphic) continue;
    glm::vec4 color = FinalColor(n);
    if (color.a <= 0.0f || n.frame.rect.IsEmpty()) continue;
    if (n.clip && n.clip->IsEmpty()) continue;
    mesh.SetClip(n.clip);
    n.graphic->Populate(mesh, n.frame.rect, color, n.frame.childScale);
  }
  mesh.Finish();
}

}  // namespace engine
