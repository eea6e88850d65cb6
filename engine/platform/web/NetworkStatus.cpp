/*
 * Asks the browser for its connection state as a small number and maps it to Reachability; a
 * browser without navigator.connection counts as a local network.
 */
#include "engine/platform/web/NetworkStatus.h"

#include <emscripten.h>

namespace engine {

Reachability NetworkStatus::Current() {
  int state = EM_ASM_INT({
    if (!navigator.onLine) return 0;
    var connection = navigator.connection;
    return connection && connection.type === 'cellular' ? 1 : 2;
  });
  switch (state) {
    case 0: return Reachability::NotReachable;
    case 1: return Reachability::ReachableViaCarrierDataNetwork;
    default: return Reachability::ReachableViaLocalAreaNetwork;
  }
}

}  // namespace engine
