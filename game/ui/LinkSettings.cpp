/*
 * Reads the link addresses from a JSON file into plain strings, turning each failure into a log
 * warning and an empty string instead of an exception. Get loads the assets' file once and hands
 * out that same object afterwards, so later edits to the file have no effect until the next run.
 */
#include "game/ui/LinkSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "game/content/ContentLibrary.h"

namespace game {

namespace {

constexpr size_t MAX_FILE_BYTES = 1024 * 1024;

// A missing field and one that is not a string end the same way.
std::string Address(const nlohmann::json& node, const std::string& field, const std::filesystem::path& file) {
  auto found = node.find(field);
  if (found != node.end() && found->is_string()) return found->get<std::string>();
  engine::Log::Warning(file.string() + ": " + field + " is not an address; that link stays closed");
  return "";
}

}  // namespace

const LinkSettings& LinkSettings::Get() {
  static const LinkSettings loaded = Load(ContentLibrary::AssetsDir() / FILE);
  return loaded;
}

LinkSettings LinkSettings::Load(const std::filesystem::path& file) {
  LinkSettings links;
  std::string error;
  auto text = engine::FileReader::Read(file, MAX_FILE_BYTES, error);
  // With exceptions off, broken JSON gives a discarded value, which fails the object test below
  // just as the null for an unreadable file does.
  nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!root.is_object()) {
    std::string why = text ? "" : " (it " + error + ")";
    engine::Log::Warning(file.string() + " cannot be read as a settings object" + why + "; every link stays closed");
    return links;
  }
  links.RateUs = Address(root, "rateUs", file);
  links.Discord = Address(root, "discord", file);
  // Tested first so that leaving out this optional entry logs no warning.
  if (root.contains("scores")) links.Scores = Address(root, "scores", file);
  auto promo = root.find("promo");
  if (promo == root.end() || !promo->is_object()) {
    engine::Log::Warning(file.string() + ": promo is not an object; the promoted apps' links stay closed");
    return links;
  }
  for (auto& entry : promo->items()) links.Promo[entry.key()] = Address(*promo, entry.key(), file);
  return links;
}

std::string LinkSettings::PromoPage(const std::string& app) const {
  auto found = Promo.find(app);
  return found == Promo.end() ? "" : found->second;
}

}  // namespace game
