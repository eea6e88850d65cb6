// Reachability from the network interfaces of this machine.
#include "engine/platform/posix/NetworkStatus.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr uint32_t IPV4_LINK_LOCAL_PREFIX = 0xa9fe;  // 169.254.0.0/16

// A link-local address comes up on any connected interface, even one with no network behind it.
bool IsBeyondLinkLocal(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
    return (ip >> 16) != IPV4_LINK_LOCAL_PREFIX;
  }
  if (address->sa_family == AF_INET6)
    return !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  // Other families, such as the packet entries Linux lists for its interfaces, carry no IP address
  // and prove no network.
  return false;
}

}  // namespace

Reachability NetworkStatus::Current() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) {
    Log::Warning(std::string("cannot read the network interfaces: ") + std::strerror(errno));
    return Reachability::NotReachable;
  }
  Reachability reachability = FromInterfaces(interfaces);
  freeifaddrs(interfaces);
  return reachability;
}

Reachability NetworkStatus::FromInterfaces(const ifaddrs* interfaces) {
  constexpr unsigned LIVE = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // Both flags have to be set, since an interface can be up with no cable or carrier. getifaddrs
    // may leave ifa_addr null, so that is ruled out before IsBeyondLinkLocal reads it.
    if ((i->ifa_flags & LIVE) != LIVE || (i->ifa_flags & IFF_LOOPBACK) || !i->ifa_addr) continue;
    if (IsBeyondLinkLocal(i->ifa_addr)) return Reachability::ReachableViaLocalAreaNetwork;
  }
  return Reachability::NotReachable;
}

}  // namespace engine
