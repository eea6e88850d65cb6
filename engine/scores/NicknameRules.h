// What a leaderboard nickname may hold, the one rule set of the game's nickname panel and of
// the scores server: well-formed UTF-8 without control characters, surrogates or the
// non-characters U+FFFE and U+FFFF (what an XML progress record can carry), not blank, at most
// MAX_LENGTH code points.
//
// Design note: header-only, so that the scores server takes the very same rules without
// linking the engine's library and its window, physics and GL dependencies.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class NicknameRules {
 public:
  // In code points; the nickname field cuts typing at this length.
  static constexpr int MAX_LENGTH = 24;

  // `text` without control characters, invalid UTF-8 and the non-characters U+FFFE and U+FFFF.
  static std::string Storable(std::string_view text) {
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

  // Empty, or white space only (Unicode spaces included).
  static bool IsBlank(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
      char32_t code = 0;
      size_t length = SequenceLength(text, at, code);
      if (length == 0 || std::find(WHITE_SPACE.begin(), WHITE_SPACE.end(), code) == WHITE_SPACE.end()) return false;
      at += length;
    }
    return true;
  }

  // Code points of well-formed UTF-8; a byte that starts no sequence counts as one.
  static int Length(std::string_view text) {
    int count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
      char32_t code = 0;
      at += std::max<size_t>(SequenceLength(text, at, code), 1);
    }
    return count;
  }

  // Storable and cut to MAX_LENGTH code points: what a client may send of a stored name.
  static std::string Fit(std::string_view text) {
    std::string kept = Storable(text);
    size_t at = 0;
    for (int count = 0; at < kept.size() && count < MAX_LENGTH; ++count) {
      char32_t code = 0;
      at += SequenceLength(kept, at, code);
    }
    return kept.substr(0, at);
  }

  // Why `name` is refused, or empty when it is taken as it stands.
  static std::string Refusal(std::string_view name) {
    if (Storable(name) != name) return "the nickname holds control characters or is not UTF-8";
    if (IsBlank(name)) return "the nickname is empty or only white space";
    if (Length(name) > MAX_LENGTH) return "the nickname is longer than " + std::to_string(MAX_LENGTH) + " characters";
    return "";
  }

 private:
  // The white space of a blank name: ASCII's and Unicode's space separators.
  static constexpr std::array<char32_t, 25> WHITE_SPACE = {
      U' ',      U'\t',     U'\n',     U'\v',     U'\f',     U'\r',     U'\u0085', U'\u00A0', U'\u1680',
      U'\u2000', U'\u2001', U'\u2002', U'\u2003', U'\u2004', U'\u2005', U'\u2006', U'\u2007', U'\u2008',
      U'\u2009', U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'};

  static bool IsStorable(char32_t c) {
    bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return !control && !surrogate && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
  }

  // The length of the well-formed UTF-8 sequence at `at`, or 0 for a byte that starts none.
  static size_t SequenceLength(std::string_view text, size_t at, char32_t& code) {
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
};

}  // namespace engine
