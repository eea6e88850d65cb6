// The main of the benchmarks that draw: Mesa's CPU rasteriser gets the target machine's two
// cores unless LP_NUM_THREADS already says otherwise, so frame times compare across machines.
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("LP_NUM_THREADS", "2", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
