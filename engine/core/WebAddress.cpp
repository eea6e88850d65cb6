/*
 * Decides whether a URL may be opened and gives the reason when it may not. Refusal checks every
 * character first, then the scheme, then the host and port, so the helpers work on printable ASCII
 * only.
 */
#include "engine/core/WebAddress.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsHostCharacter(char c, bool bracketed) {
  // strchr also matches the terminating zero, so a NUL would pass here; Refusal has turned it away
  // before.
  return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~%", c) ||
         (bracketed && c == ':');
}

bool IsPort(std::string_view port) {
  // No port at all and a lone ":" both pass; the number's range is not checked.
  if (port.empty()) return true;
  if (port.front() != ':') return false;
  for (char c : port.substr(1))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The authority is [user@]host[:port], with an IPv6 host in brackets.
bool HasHost(std::string_view authority) {
  constexpr size_t NONE = std::string_view::npos;
  // Cuts at the last '@', so an earlier one counts as part of the user name.
  if (size_t at = authority.rfind('@'); at != NONE) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  const bool bracketed = authority.starts_with('[');
  if (bracketed) {
    size_t close = authority.find(']');
    if (close == NONE) return false;
    host = authority.substr(1, close - 1);
    // "[::1]:80" gives host "::1" and port ":80"; other text after the bracket fails in IsPort for
    // want of a colon.
    port = authority.substr(close + 1);
  } else if (size_t colon = authority.rfind(':'); colon != NONE) {
    host = authority.substr(0, colon);
    port = authority.substr(colon);
  }
  if (host.empty() || !IsPort(port)) return false;
  for (char c : host)
    if (!IsHostCharacter(c, bracketed)) return false;
  return true;
}

}  // namespace

std::string WebAddress::Refusal(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return "it holds a space, a control or a non-ASCII character";
  size_t start = 0;
  if (StartsWithNoCase(url, "http://")) start = 7;
  else if (StartsWithNoCase(url, "https://")) start = 8;
  else return "only http and https URLs are opened";
  // The authority ends at the first '/', '?' or '#'. When there is none, the count is larger than
  // what remains and substr takes the rest.
  if (!HasHost(url.substr(start, url.find_first_of("/?#", start) - start)))
    return "it has no valid host";
  return {};
}

}  // namespace engine
