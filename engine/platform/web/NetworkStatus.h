// Whether the browser has a network to reach, as it reports itself; nothing is sent.
#pragma once

#include "engine/platform/Reachability.h"

namespace engine {

class NetworkStatus {
 public:
  // Offline when the browser says so; a mobile connection where it names one (not every
  // browser does), else a local network.
  static Reachability Current();
};

}  // namespace engine
