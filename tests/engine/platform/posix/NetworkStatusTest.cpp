// Tests of reachability over made-up interface lists, as getifaddrs would give them.
#include "engine/platform/posix/NetworkStatus.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <deque>
#include <vector>

namespace engine {
namespace {

// Both flags are needed: IFF_UP says the interface is switched on, IFF_RUNNING that its link is
// working. The cases drop one or both to get an unreachable interface.
constexpr unsigned LIVE = IFF_UP | IFF_RUNNING;

struct Interface {
  const char* name;
  unsigned flags;
  const char* address;  // IPv4 or IPv6 text; null for an entry without an address
};

// Links the entries into a list that lives as long as this object.
class InterfaceList {
 public:
  explicit InterfaceList(const std::vector<Interface>& interfaces) {
    for (const auto& interface : interfaces) {
      // emplace_back() zeroes the new entry, so an entry without an address keeps a null ifa_addr
      // and the last one a null ifa_next.
      ifaddrs& entry = entries.emplace_back();
      // ifa_name is not const in the system's struct. The name is borrowed, not copied, so it must
      // outlive the list.
      entry.ifa_name = const_cast<char*>(interface.name);
      entry.ifa_flags = interface.flags;
      if (interface.address) entry.ifa_addr = Address(interface.address);
    }
    // Starting at 1 links each entry from the one before it and does nothing for an empty list or
    // a single entry.
    for (size_t i = 1; i < entries.size(); ++i) entries[i - 1].ifa_next = &entries[i];
  }
  const ifaddrs* Head() const { return entries.empty() ? nullptr : &entries.front(); }

 private:
  sockaddr* Address(const char* text) {
    sockaddr_storage& storage = addresses.emplace_back();
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, text, &v4->sin_addr) == 1) v4->sin_family = AF_INET;
    else if (inet_pton(AF_INET6, text, &v6->sin6_addr) == 1) v6->sin6_family = AF_INET6;
    else storage.ss_family = AF_PACKET;  // a link-layer entry
    return reinterpret_cast<sockaddr*>(&storage);
  }

  // Deques, because growing one at the end leaves its elements where they are. The ifa_addr
  // pointers are taken while later addresses are still being added, and a vector could move them.
  std::deque<ifaddrs> entries;
  std::deque<sockaddr_storage> addresses;
};

struct ReachabilityCase {
  const char* what;
  std::vector<Interface> interfaces;
  Reachability expected;
};

TEST(NetworkStatusTest, ReadsReachabilityFromTheInterfaces) {
  constexpr auto NONE = Reachability::NotReachable;
  constexpr auto LAN = Reachability::ReachableViaLocalAreaNetwork;
  const ReachabilityCase cases[] = {
      {"no interfaces at all", {}, NONE},
      {"loopback only", {{"lo", LIVE | IFF_LOOPBACK, "127.0.0.1"}, {"lo", LIVE | IFF_LOOPBACK, "::1"}}, NONE},
      {"wired IPv4", {{"eth0", LIVE, "192.168.1.20"}}, LAN},
      {"wireless IPv6", {{"wlan0", LIVE, "2001:db8::5"}}, LAN},
      {"up but no cable", {{"eth0", IFF_UP, "192.168.1.20"}}, NONE},
      {"switched off", {{"eth0", 0, "192.168.1.20"}}, NONE},
      {"link layer only", {{"eth0", LIVE, "packet"}}, NONE},
      {"no address", {{"eth0", LIVE, nullptr}}, NONE},
      {"link-local addresses only", {{"eth0", LIVE, "169.254.3.4"}, {"eth0", LIVE, "fe80::1"}}, NONE},
      {"a later interface is connected",
       {{"lo", LIVE | IFF_LOOPBACK, "127.0.0.1"}, {"eth0", IFF_UP, "10.0.0.2"}, {"wlan0", LIVE, "10.0.0.3"}},
       LAN},
  };
  // The temporary list lives until the end of the whole EXPECT_EQ argument, so the pointer from
  // Head() stays valid throughout the call.
  for (const auto& test : cases)
    EXPECT_EQ(NetworkStatus::FromInterfaces(InterfaceList(test.interfaces).Head()), test.expected)
        << test.what;
}

}  // namespace
}  // namespace engine
