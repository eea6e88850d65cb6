// The external pages the screens open, from assets/settings/links.json: the game's store page
// (rate button), the invite to the game's Discord server, and the store page of each
// promoted app by its name, and the leaderboard's scores server, which only a player sets. A
// missing or broken file or entry is logged and reads as an empty address, which the platform
// refuses to open; no scores entry means no server.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace game {

class LinkSettings {
 public:
  static constexpr const char* FILE = "settings/links.json";

  std::string RateUs;
  std::string Discord;
  // The scores server's http(s) address; empty when none is set.
  std::string Scores;
  // App name → store page.
  std::map<std::string, std::string> Promo;

  // The assets' file, read on first use.
  static const LinkSettings& Get();
  static LinkSettings Load(const std::filesystem::path& file);

  // The app's store page, empty when the file names none.
  std::string PromoPage(const std::string& app) const;
};

}  // namespace game
