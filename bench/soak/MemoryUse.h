// What the process holds in memory right now: resident pages and live heap bytes.
#pragma once

#include <cstddef>

namespace bench {

struct MemoryUse {
  long ResidentKb = 0;   // resident set, kilobytes (/proc/self/statm)
  size_t HeapBytes = 0;  // bytes handed out by malloc and not yet freed, mapped blocks included

  static MemoryUse Now();
  // False under AddressSanitizer: its allocator keeps freed blocks in quarantine and malloc's
  // own counts stay empty, so the figures say nothing (its leak check at exit says more).
  static constexpr bool IsMeasured() { return !UNDER_ADDRESS_SANITIZER; }

 private:
  static constexpr bool UNDER_ADDRESS_SANITIZER =
#if defined(__SANITIZE_ADDRESS__)  // gcc
      true;
#elif defined(__has_feature)  // clang
#if __has_feature(address_sanitizer)
      true;
#else
      false;
#endif
#else
      false;
#endif
};

}  // namespace bench
