// The soak command: plays the game headless for many attempts (autopilot and random presses)
// and fails when memory grew between two attempts by more than the tolerance.
//   Soak [--attempts 500] [--from 50] [--seed 1] [--samples FILE.csv] [--log FILE]
//        [--heap-tolerance-kb 1024] [--resident-tolerance-kb 8192]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "bench/soak/SoakRun.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// The values here hold for options that are not given. An empty Samples path means no CSV is
// written, and Run.DataDir comes from main, not from the command line.
struct Arguments {
  bench::SoakRun::Settings Run;
  int From = 50;
  long HeapToleranceKb = 1024;
  long ResidentToleranceKb = 8192;
  fs::path Samples;
};

// Reads name and value pairs into a map, so the last of a repeated option wins. Returns false for
// an unknown name, a value that does not convert or a range that can't be compared.
bool Parse(int argc, char** argv, Arguments& args) {
  std::map<std::string, std::string> values;
  for (int i = 1; i + 1 < argc; i += 2) values[argv[i]] = argv[i + 1];
  // argc counts the program name, so complete pairs make it odd: "Soak --seed 7" gives 3, while
  // "Soak --seed" gives 2 and is refused.
  if (argc % 2 == 0) return false;
  try {
    for (const auto& [name, value] : values) {
      if (name == "--attempts")
        args.Run.Attempts = std::stoi(value);
      else if (name == "--from")
        args.From = std::stoi(value);
      else if (name == "--seed")
        args.Run.Seed = std::stoull(value);
      else if (name == "--samples")
        args.Samples = value;
      else if (name == "--log")
        args.Run.LogFile = value;
      else if (name == "--heap-tolerance-kb")
        args.HeapToleranceKb = std::stol(value);
      else if (name == "--resident-tolerance-kb")
        args.ResidentToleranceKb = std::stol(value);
      else
        return false;
    }
  } catch (const std::exception&) {
    // std::stoi and its relatives throw for text that is no number and for one out of range; both
    // end up as a usage error.
    return false;
  }
  // Attempts are numbered from 1, and the first sample compared must come before the last attempt,
  // or there would be no span to measure growth over.
  return args.From >= 1 && args.From < args.Run.Attempts;
}

// The header line and the fields below it must keep the same order.
void WriteSamples(const bench::SoakRun::Report& report, const fs::path& file) {
  std::ofstream out(file);
  out << "attempt,frame,pattern,resident_kb,heap_bytes,log_lines,log_bytes\n";
  for (const auto& s : report.Samples)
    out << s.Attempt << ',' << s.Frame << ',' << s.Pattern << ',' << s.Memory.ResidentKb << ',' << s.Memory.HeapBytes << ','
        << s.LogLines << ',' << s.LogBytes << '\n';
}

}  // namespace

// Exit code 0 means the soak passed, 1 that it ended early or memory grew too much, and 2 that the
// arguments were wrong.
int main(int argc, char** argv) {
  Arguments args;
  if (!Parse(argc, argv, args)) {
    std::cerr << "usage: Soak [--attempts N] [--from M] [--seed S] [--samples FILE] [--log FILE]\n"
                 "            [--heap-tolerance-kb K] [--resident-tolerance-kb K]\n";
    return 2;
  }
  // Must outlive the run, which keeps its data in this folder.
  engine::TemporaryFolder dataDir("towline-soak");
  args.Run.DataDir = dataDir.Path();
  auto report = bench::SoakRun::Run(args.Run);
  // Written before the verdict, so a run that fails still leaves its samples to look at.
  if (!args.Samples.empty()) WriteSamples(report, args.Samples);
  int attempts = report.Samples.empty() ? 0 : report.Samples.back().Attempt;
  std::printf("%d attempts, %ld frames in %.1f s wall, %ld random bursts, %d stalls, exit code %d\n", attempts,
              report.Frames, report.WallSeconds, report.Bursts, report.Stalls, report.ExitCode);
  // Past this check the samples reach the last attempt, so the lookup of From below finds its
  // sample.
  if (report.ExitCode != 0 || attempts < args.Run.Attempts) {
    std::printf("FAIL: the run ended before attempt %d\n", args.Run.Attempts);
    return 1;
  }
  if (!bench::MemoryUse::IsMeasured()) {
    std::printf("PASS (memory not measured under AddressSanitizer; its leak check runs at exit)\n");
    return 0;
  }
  const auto& first = report.At(args.From);
  auto growth = report.Between(args.From, args.Run.Attempts);
  // growth.To can be lower than the number of attempts, because Between ends on a sample with the
  // same pattern as the first.
  const auto& last = report.At(growth.To);
  std::printf("attempt %d: resident %ld KB, heap %zu B, log %zu lines\n", first.Attempt, first.Memory.ResidentKb,
              first.Memory.HeapBytes, first.LogLines);
  std::printf("attempt %d: resident %ld KB, heap %zu B, log %zu lines\n", last.Attempt, last.Memory.ResidentKb,
              last.Memory.HeapBytes, last.LogLines);
  std::printf("growth: resident %+ld KB (peak %ld KB), heap %+lld B, heap beside the in-memory log %+lld B\n",
              growth.ResidentKb, growth.PeakResidentKb, growth.HeapBytes, growth.HeapBytesBesideLog);
  // The tolerance is in kilobytes and the growth in bytes, so 1024 allows 1048576 bytes. Growth of
  // the in-memory log is left out, and memory that shrank gives a negative figure, which passes.
  bool heapOk = growth.HeapBytesBesideLog <= args.HeapToleranceKb * 1024;
  bool residentOk = growth.ResidentKb <= args.ResidentToleranceKb;
  std::printf("%s (tolerances: heap %ld KB, resident %ld KB)\n", heapOk && residentOk ? "PASS" : "FAIL",
              args.HeapToleranceKb, args.ResidentToleranceKb);
  return heapOk && residentOk ? 0 : 1;
}
