// How the device reaches the network, as game code asks it; each platform's NetworkStatus tells.
#pragma once

namespace engine {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

}  // namespace engine
