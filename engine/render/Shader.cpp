/*
 * Keeps the process-wide tables behind shaders: property names with their ids, the registry of
 * shaders by name, and the source folder. Each is a static inside a function, so it is built on
 * first use. The registry starts with the built-in shaders, and Register adds to it or replaces
 * entries. Global properties and keywords are not stored here but passed on to the current
 * Renderer.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <unordered_map>

#include "engine/core/AssetFolder.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

std::atomic<uint64_t> nextShaderId{1};

// The two members mirror each other: an id is the index of its name in names. Entries are never
// removed, so ids stay valid.
struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

// Constants at namespace scope in other files call PropertyToId before main; a static in the
// function is ready for them in whatever order the files are initialised.
PropertyTable& Properties() {
  static PropertyTable table;
  return table;
}

bool SameTag(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts are needed because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

ShaderPass Pass(std::string lightMode, std::string stem) {
  ShaderPass p;
  p.lightMode = std::move(lightMode);
  p.vertexFile = stem + ".vert";
  p.fragmentFile = stem + ".frag";
  return p;
}

// Leaves depth unwritten, so a transparent surface does not hide what is drawn behind it later.
ShaderPass Transparent(ShaderPass p) {
  p.blend = BlendMode::Alpha;
  p.depthWrite = false;
  return p;
}

// Ignores depth and facing, so the pass covers its whole area whatever was drawn before.
ShaderPass FullScreen(ShaderPass p) {
  p.depthWrite = false;
  p.depthTest = DepthTest::Always;
  p.cull = CullMode::Off;
  return p;
}

// The engine's own shaders; game shaders are added with Register.
std::map<std::string, std::shared_ptr<Shader>> BuiltIns() {
  std::map<std::string, std::shared_ptr<Shader>> all;
  // The name serves both as the registry key and as the name the shader reports, so the two cannot
  // differ.
  auto add = [&](std::string name, int queue, std::vector<ShaderPass> passes) {
    all[name] = std::make_shared<Shader>(Shader::Settings{name, queue, std::move(passes)});
  };
  add("Standard/Lit", 2000, {Pass("ForwardBase", "lit")});
  add("Standard/Lit Transparent", 3000, {Transparent(Pass("ForwardBase", "lit"))});
  add("Standard/Unlit", 2000, {Pass("ForwardBase", "unlit")});
  add("Standard/Unlit Transparent", 3000, {Transparent(Pass("ForwardBase", "unlit"))});
  // Blended, so overlapping shadows would darken a pixel twice; the stencil mode stops that. Queue
  // 2450 still counts as opaque, the limit being 2500.
  ShaderPass shadow = Transparent(Pass("ShadowPlane", "planar_shadow"));
  shadow.cull = CullMode::Off;
  shadow.stencil = StencilMode::Once;
  add("Hidden/Planar Shadow", 2450, {shadow});
  ShaderPass sky = FullScreen(Pass("", "sky"));
  sky.depthTest = DepthTest::LessEqual;  // drawn after the opaque surfaces, only where none is
  add("Hidden/Sky", 2500, {sky});
  add("Hidden/Blit", 2000, {FullScreen(Pass("", "blit"))});
  add("Hidden/UI", 3000, {FullScreen(Transparent(Pass("", "ui")))});
  add("Hidden/Error", 2000, {Pass("ForwardBase", "error")});
  return all;
}

std::map<std::string, std::shared_ptr<Shader>>& Registry() {
  static auto registry = BuiltIns();
  return registry;
}

// Empty until a caller sets one: then the shaders folder of the assets.
std::filesystem::path& SourceDir() {
  static std::filesystem::path dir;
  return dir;
}

ShaderGlobals& Globals() { return Renderer::Current().Globals(); }

}  // namespace

Shader::Shader(Settings settings) : settings(std::move(settings)), id(nextShaderId++) {}

// An untagged pass is found under the default tag: "srpdefaultunlit" finds a pass with an empty
// tag. The first match wins.
int Shader::FindPass(const std::string& lightMode) const {
  static const std::string DEFAULT_TAG = "SRPDefaultUnlit";
  for (size_t i = 0; i < settings.passes.size(); ++i) {
    const std::string& tag = settings.passes[i].lightMode.empty() ? DEFAULT_TAG : settings.passes[i].lightMode;
    if (SameTag(tag, lightMode)) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<Shader> Shader::Register(Settings settings) {
  auto shader = std::make_shared<Shader>(std::move(settings));
  // Replacing an entry affects later lookups only; whoever holds the old shader keeps it alive
  // through the shared pointer.
  Registry()[shader->Name()] = shader;
  return shader;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  auto& registry = Registry();
  if (auto it = registry.find(name); it != registry.end()) return it->second;
  Log::Warning("Shader not found: " + name);
  return nullptr;
}

// Does not fail: the built-in entry is there from the start and can be replaced but not removed.
std::shared_ptr<Shader> Shader::ErrorShader() { return Registry().at("Hidden/Error"); }

std::filesystem::path Shader::SourceDirectory() {
  return SourceDir().empty() ? AssetFolder::Root() / "shaders" : SourceDir();
}
void Shader::SetSourceDirectory(std::filesystem::path directory) { SourceDir() = std::move(directory); }

int Shader::PropertyToId(const std::string& name) {
  auto& table = Properties();
  if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
  // The next free index becomes the id, so the first name gets 0 and the second 1. Both containers
  // must be extended together.
  int id = static_cast<int>(table.names.size());
  table.ids.emplace(name, id);
  table.names.push_back(name);
  return id;
}

// Ids out of range, such as -1, give "?". The reference points into the table and holds only until
// a new name is added, so copy it to keep it.
const std::string& Shader::IdToName(int id) {
  static const std::string UNKNOWN = "?";
  auto& names = Properties().names;
  return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<size_t>(id)] : UNKNOWN;
}

void Shader::SetGlobalFloat(int id, float value) { Globals().SetFloat(id, value); }
void Shader::SetGlobalVector(int id, glm::vec4 value) { Globals().SetVector(id, value); }
void Shader::SetGlobalMatrix(int id, const glm::mat4& value) { Globals().SetMatrix(id, value); }
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) { Globals().SetTexture(id, std::move(texture)); }

float Shader::GetGlobalFloat(int id) {
  const float* value = Globals().Float(id);
  // A property that was never set reads as 0, the same as one set to 0.
  return value ? *value : 0.0f;
}

// Keywords draw their ids from the same table as properties.
void Shader::EnableKeyword(const std::string& keyword) { Globals().EnableKeyword(PropertyToId(keyword)); }
void Shader::DisableKeyword(const std::string& keyword) { Globals().DisableKeyword(PropertyToId(keyword)); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return Globals().IsKeywordEnabled(PropertyToId(keyword)); }

}  // namespace engine
