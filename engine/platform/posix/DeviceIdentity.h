// A stable identifier of this machine and user that does not reveal the machine id.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class DeviceIdentity {
 public:
  // 32 lowercase hex digits, the same on every run for this machine and user.
  static std::string UniqueIdentifier();
  // The identifier of a machine id and user id: HMAC-SHA256 under this game's own key, cut to
  // 128 bits, so that it cannot be traced back to the machine id or matched with other programs.
  static std::string IdentifierFor(std::string_view machineId, unsigned userId);
};

}  // namespace engine
