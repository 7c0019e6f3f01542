// Every benchmark reads the data folder the game ships ($VELORA_DATA, else found
// beside the executable).
#include <benchmark/benchmark.h>

#include "platform/Paths.hpp"

int main(int argc, char** argv) {
  platform::SetDataRoot(platform::FindDataRoot());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
