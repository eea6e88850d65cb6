/*
 * Reads the matcap pipeline's configuration from JSON and serves the graphics pattern of the
 * current tier. Load registers the shaders, parses the file through the helpers below, falls back
 * to a plain configuration on a ContentError, then attaches the running renderer's standard asset.
 * SetGraphics and Pattern share the stored tier and both pass it through ClampedTier before
 * indexing the patterns.
 */
#include "game/render/MatcapedRenderingAsset.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/content/ContentError.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ContentReader.h"
#include "game/render/MatcapShaders.h"

namespace game {

namespace {

constexpr float MAX_SHADOW_CELL = 4096.0f;

// "0xffffffff": one bit per layer, as layer masks are written.
uint32_t LayerMask(const ContentReader& node, const std::string& field) {
  if (!node.Has(field)) return engine::Layers::ALL;
  std::string text = node.String(field);
  // Text without the lowercase "0x" prefix leaves digits empty, so the check below rejects it too.
  // At most eight hex digits fit in 32 bits, so the final cast loses nothing: "0x21" gives 33,
  // layers 0 and 5.
  std::string digits = text.starts_with("0x") ? text.substr(2) : "";
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    node.Fail(field, "'" + text + "' is not a layer mask such as 0xffffffff");
  return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

// Optional fields fall back to the values a fresh GraphicsPattern starts with; renderScale is read
// without such a fallback.
GraphicsPattern ReadPattern(const ContentReader& node) {
  GraphicsPattern p;
  p.useBloom = node.Bool("useBloom", p.useBloom);
  p.useExtraRenderForBloomBlicks = node.Bool("useExtraRenderForBloomBlicks", p.useExtraRenderForBloomBlicks);
  p.renderScale = node.Float("renderScale", 0.1f, 2.0f);
  p.nativeScale = node.Float("nativeScale", p.nativeScale, 0.1f, 2.0f);
  p.useFog = node.Bool("useFog", p.useFog);
  p.drawLayers = LayerMask(node, "drawLayers");
  p.useShadows = node.Bool("useShadows", p.useShadows);
  p.useDoubleShadows = node.Bool("useDoubleShadows", p.useDoubleShadows);
  if (node.Has("shadowMapResolution")) {
    ContentReader size = node.Object("shadowMapResolution");
    p.shadowMapResolution = {size.Float("x", 16.0f, MAX_SHADOW_CELL), size.Float("y", 16.0f, MAX_SHADOW_CELL)};
  }
  return p;
}

std::shared_ptr<engine::Shader> ReadShader(const ContentReader& node, const std::string& field) {
  std::string name = node.String(field);
  auto shader = engine::Shader::Find(name);
  if (!shader) node.Fail(field, "no shader is named '" + name + "'");
  return shader;
}

std::shared_ptr<MatcapedRenderingAsset> Read(const std::filesystem::path& file) {
  nlohmann::json document = ContentReader::ParseFile(file);
  ContentReader root(document, file.string());
  auto loaded = std::make_shared<MatcapedRenderingAsset>();
  for (const ContentReader& item : root.Items("graphicsPatterns", 1)) loaded->graphicsPatterns.push_back(ReadPattern(item));
  loaded->bloomShader = ReadShader(root, "bloomShader");
  loaded->srpbUse = root.Bool("srpbUse", loaded->srpbUse);
  return loaded;
}

// What a broken resource is replaced by: every tier draws the scene plainly at full size.
std::shared_ptr<MatcapedRenderingAsset> Plain() {
  auto plain = std::make_shared<MatcapedRenderingAsset>();
  // INITIAL_TIER is an index, so one more entry is needed: 3 + 1 = 4 patterns make the starting
  // tier valid.
  plain->graphicsPatterns.assign(MatcapedRenderingAsset::INITIAL_TIER + 1, GraphicsPattern{});
  plain->bloomShader = engine::Shader::Find(MatcapShaders::BLOOM);
  return plain;
}

}  // namespace

std::shared_ptr<MatcapedRenderingAsset> MatcapedRenderingAsset::Instance() {
  return Load(ContentLibrary::AssetsDir() / (std::string(RESOURCE) + ".json"));
}

std::shared_ptr<MatcapedRenderingAsset> MatcapedRenderingAsset::Load(const std::filesystem::path& file) {
  // Must come before reading, because both Read and Plain look shaders up by name.
  MatcapShaders::Register();
  std::shared_ptr<MatcapedRenderingAsset> loaded;
  try {
    // One bad field discards the whole file, including patterns already read.
    loaded = Read(file);
  } catch (const ContentError& e) {
    engine::Log::Error(std::string(e.what()) + "; the matcap pipeline draws with plain patterns");
    loaded = Plain();
  }
  // Without an engine the asset stays null, and SetGraphics then skips the render scale.
  if (engine::Engine::Exists()) loaded->asset = engine::Renderer::Current().StandardAsset();
  return loaded;
}

int32_t MatcapedRenderingAsset::ClampedTier(int32_t tier) const {
  // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
  // requires. With four patterns, 7 becomes 3 and -2 becomes 0; with none the result is 0, which
  // is no valid index, so callers test for empty first.
  return std::clamp(tier, 0, std::max(CountPatterns() - 1, 0));
}

void MatcapedRenderingAsset::SetGraphics(int32_t tier) {
  int32_t clamped = ClampedTier(tier);
  if (clamped != tier)
    engine::Log::Warning("Graphics tier " + std::to_string(tier) + " is outside the " + std::to_string(CountPatterns()) +
                         " stored patterns; using tier " + std::to_string(clamped));
  _currentTierGraphics = clamped;
  // Loading does not apply a render scale; it reaches the standard asset only through this call.
  if (asset && !graphicsPatterns.empty()) asset->renderScale = graphicsPatterns[static_cast<size_t>(clamped)].renderScale;
  engine::Log::Info("Setting " + std::to_string(clamped) + " graphics");
}

GraphicsPattern MatcapedRenderingAsset::Pattern() const {
  // The starting tier is never checked against the file: with two patterns stored, tier 3 draws
  // index 1 while the stored tier stays 3.
  int32_t clamped = ClampedTier(_currentTierGraphics);
  if (clamped != _currentTierGraphics && warnedTier != _currentTierGraphics) {
    warnedTier = _currentTierGraphics;
    engine::Log::Warning("Graphics tier " + std::to_string(_currentTierGraphics) + " is outside the " +
                         std::to_string(CountPatterns()) + " stored patterns; drawing tier " + std::to_string(clamped));
  }
  return graphicsPatterns.empty() ? GraphicsPattern{} : graphicsPatterns[static_cast<size_t>(clamped)];
}

void MatcapedRenderingAsset::SetFilter(bool filter, float value) {
  if (ChangedFilter.Count() > 0) ChangedFilter.Invoke(filter, value);
}

}  // namespace game
