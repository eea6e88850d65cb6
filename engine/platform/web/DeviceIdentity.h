// A stable identifier of this browser profile for the game's site: a random one, kept in the
// browser's storage, since a page can read nothing of the machine.
#pragma once

#include <string>

namespace engine {

class DeviceIdentity {
 public:
  // 32 lowercase hex digits, the same on every visit while the site's storage is kept; a
  // browser that keeps nothing gets a new one each visit.
  static std::string UniqueIdentifier();
};

}  // namespace engine
