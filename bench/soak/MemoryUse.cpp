/*
 * Takes one snapshot from the kernel's page counts and glibc's allocator statistics; if statm
 * can't be read, ResidentKb stays 0.
 */
#include "bench/soak/MemoryUse.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace bench {

MemoryUse MemoryUse::Now() {
  MemoryUse use;
  long totalPages = 0;
  long residentPages = 0;
  if (std::ifstream("/proc/self/statm") >> totalPages >> residentPages)
    use.ResidentKb = residentPages * (::sysconf(_SC_PAGESIZE) / 1024);
  struct mallinfo2 heap = ::mallinfo2();
  use.HeapBytes = heap.uordblks + heap.hblkhd;
  return use;
}

}  // namespace bench
