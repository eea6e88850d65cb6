// Whether the machine has a network to reach, read from its interfaces; nothing is sent.
#pragma once

#include "engine/platform/Reachability.h"

struct ifaddrs;

namespace engine {

class NetworkStatus {
 public:
  static Reachability Current();
  // What a list of interfaces as getifaddrs gives it shows: reachable when an interface other
  // than loopback is up and running with an IPv4 or IPv6 address beyond link-local.
  static Reachability FromInterfaces(const ifaddrs* interfaces);
};

}  // namespace engine
