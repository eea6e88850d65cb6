/*
 * Collects the run's state into one ordered JSON document and writes it to disk. Capture walks the
 * loaded scenes and then the persistent one, runs the registered sections and adds the log last.
 * Sections are callbacks kept in one static store, called at capture time, so they report the
 * state of that moment. PathMatches is separate from the dump and compares object paths with a
 * full or trailing path.
 */
#include "engine/core/StateDump.h"

#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The callbacks registered for the dump; `named` is a vector rather than a map to keep the order
// of registration.
struct Sections {
  StateDump::Section texts;
  std::vector<std::pair<std::string, StateDump::Section>> named;
};

// A function-local static is built on first use, so sections can be added even while other static
// objects are being initialised.
Sections& Registered() {
  static Sections sections;
  return sections;
}

// `path` is the object's own (GameObject::Path), handed down so that each child adds its name.
void AddObjects(const GameObject& object, const std::string& path, nlohmann::ordered_json& out) {
  nlohmann::ordered_json entry = nlohmann::ordered_json::object();
  entry["path"] = path;
  entry["active"] = object.ActiveInHierarchy();
  out.push_back(std::move(entry));
  // Parents come before their children: a root A with a child B gives "A", then "A/B". Inactive
  // objects are listed too, while a dead one is left out with everything below it.
  for (Transform* child : object.GetTransform().Children())
    if (child->IsAlive()) AddObjects(child->GetGameObject(), path + "/" + child->Name(), out);
}

// A section that throws is reported in its place; the rest of the dump is still written.
nlohmann::ordered_json Guarded(const std::string& name, const StateDump::Section& section) {
  try {
    return section();
  } catch (const std::exception& e) {
    Log::Error("The state dump section " + name + " failed: " + e.what());
    return {{"error", e.what()}};
  }
}

}  // namespace

void StateDump::SetTexts(Section texts) { Registered().texts = std::move(texts); }

void StateDump::AddSection(const std::string& name, Section section) {
  Registered().named.emplace_back(name, std::move(section));
}

void StateDump::ClearSections() { Registered() = {}; }

bool StateDump::PathMatches(const std::string& fullPath, const std::string& path) {
  if (fullPath == path) return true;
  // The size test keeps the index below from wrapping. For "UI/Menu/Play" and "Menu/Play" the
  // index is 12 - 9 - 1 = 2, a slash, so they match; "UI/XPlay" and "Play" meet an X and do not.
  return fullPath.size() > path.size() && fullPath.ends_with(path) &&
         fullPath[fullPath.size() - path.size() - 1] == '/';
}

bool StateDump::PathMatches(const GameObject& object, const std::string& path) {
  // The full path ends with the name, so where it matches, one of the name and PATH ends the
  // other; most objects fail that and spare making their path.
  const std::string& name = object.Name();
  // Both directions are needed: PATH "Menu/Play" ends with the name "Play", while a name that
  // itself contains a slash, such as "A/B", can end with PATH "B".
  return (path.ends_with(name) || name.ends_with(path)) && PathMatches(object.Path(), path);
}

nlohmann::ordered_json StateDump::Capture() {
  nlohmann::ordered_json dump;
  dump["frame"] = Time::FrameCount();
  dump["time"] = Time::GameTime();
  dump["timeScale"] = Time::TimeScale();
  auto scenes = nlohmann::ordered_json::array();
  std::vector<Scene*> walk;
  for (int i = 0; i < SceneManager::SceneCount(); ++i) {
    scenes.push_back(SceneManager::GetSceneAt(i).Name());
    walk.push_back(&SceneManager::GetSceneAt(i));
  }
  // Its objects are listed after those of the loaded scenes, though its name does not appear under
  // "scenes".
  walk.push_back(&SceneManager::Current().PersistentScene());
  dump["scenes"] = std::move(scenes);
  dump["activeScene"] = SceneManager::GetActiveScene().Name();
  auto objects = nlohmann::ordered_json::array();
  for (Scene* scene : walk)
    for (GameObject* root : scene->RootObjects())
      if (root->IsAlive()) AddObjects(*root, root->Path(), objects);
  dump["objects"] = std::move(objects);
  auto& sections = Registered();
  dump["texts"] = sections.texts ? Guarded("texts", sections.texts) : nlohmann::ordered_json::array();
  // Assigning to a key already present keeps its place and replaces its value, so of two sections
  // with one name the later wins.
  for (auto& [name, section] : sections.named) dump[name] = Guarded(name, section);
  // Read after the sections have run, so that error lines from Guarded can be part of the same
  // dump.
  auto log = nlohmann::ordered_json::array();
  for (auto& entry : Log::Entries()) log.push_back(entry.text);
  dump["log"] = std::move(log);
  return dump;
}

std::string StateDump::Write(const std::filesystem::path& file) {
  auto text = Capture().dump(2);
  // Written beside the target and then renamed over it, so a reader polling for the file never
  // finds it half written, and a failed write leaves an earlier dump intact.
  auto temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file.string();
    out << text << '\n';
    // Flushed explicitly because an error in the destructor's own flush would go unnoticed. The
    // enclosing block closes the stream before the rename.
    if (!out.flush()) return "cannot write " + file.string();
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  return error ? "cannot write " + file.string() + ": " + error.message() : "";
}

}  // namespace engine
