// The nickname field: a generated first name, validation, cleaning and the banned lock.
#include "game/services/PanelLeaderboardName.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/InputField.h"
#include "game/core/Progress.h"
#include "game/services/Leaderboard.h"

namespace game {

namespace {

// The white space of a blank name: ASCII's and Unicode's space separators.
constexpr std::array<char32_t, 25> WHITE_SPACE = {
    U' ',      U'\t',     U'\n',     U'\v',     U'\f',     U'\r',     U'\u0085', U'\u00A0', U'\u1680',
    U'\u2000', U'\u2001', U'\u2002', U'\u2003', U'\u2004', U'\u2005', U'\u2006', U'\u2007', U'\u2008',
    U'\u2009', U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'};

bool IsStorable(char32_t c) {
  bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
  bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  return !control && !surrogate && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 for a byte that starts none.
size_t SequenceLength(std::string_view text, size_t at, char32_t& code) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || at + length > text.size()) return 0;
  code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  static constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
  return code < SHORTEST[length] ? 0 : length;
}

}  // namespace

std::string PanelLeaderboardName::StorableNickname(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    size_t length = SequenceLength(text, at, code);
    if (length == 0) {
      ++at;
      continue;
    }
    if (IsStorable(code)) kept.append(text.substr(at, length));
    at += length;
  }
  return kept;
}

bool PanelLeaderboardName::IsBlank(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    size_t length = SequenceLength(text, at, code);
    if (length == 0 || std::find(WHITE_SPACE.begin(), WHITE_SPACE.end(), code) == WHITE_SPACE.end()) return false;
    at += length;
  }
  return true;
}

bool PanelLeaderboardName::IsBanned() {
  return Leaderboard::LoadedNickName.find(Leaderboard::BANNED_MARK) != std::string::npos;
}

void PanelLeaderboardName::Awake() {
  engine::Ref<PanelLeaderboardName> self(this);
  Leaderboard::Instance()->LoadNickName([self](const std::string& name) { self->OnNicknameLoaded(name); });
}

void PanelLeaderboardName::OnEnable() { ShowNickname(); }

void PanelLeaderboardName::OnDisable() { InputUserName->OnEndEdit().Remove(endEditListener); }

void PanelLeaderboardName::OnNicknameLoaded(const std::string& /*name*/) { ShowNickname(); }

void PanelLeaderboardName::ShowNickname() {
  Progress::Game& game = Progress::game();
  if (game.UserName == NO_NAME)
    game.UserName = GENERATED_PREFIX + std::to_string(engine::Random::Range(GENERATED_MIN, GENERATED_MAX + 1));
  engine::Log::Info("User Name =" + game.UserName);
  bool loaded = Leaderboard::LoadedNickName != Leaderboard::EMPTY_NICKNAME;
  InputUserName->SetText(loaded ? Leaderboard::LoadedNickName : game.UserName);
  if (IsBanned()) {
    InputUserName->SetInteractable(false);
    return;
  }
  InputUserName->OnEndEdit().RemoveAllListeners();
  engine::Ref<PanelLeaderboardName> self(this);
  endEditListener = InputUserName->OnEndEdit().Add([self](const std::string& text) { self->OnEndEdit(text); });
}

void PanelLeaderboardName::OnEndEdit(const std::string& text) {
  std::string nickname = StorableNickname(text);
  if (IsBlank(nickname) || IsBanned()) {
    InputUserName->SetText(Progress::game().UserName);
    return;
  }
  if (nickname != text) InputUserName->SetText(nickname);
  Leaderboard::LoadedNickName = nickname;
  Progress::game().UserName = nickname;
  Leaderboard::Instance()->SaveUserScore();
}

}  // namespace game
