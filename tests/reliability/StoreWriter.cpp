// Writes protected values without end, printing each index once its write is
// committed. The crash test kills it at random moments.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/SaveLoadData.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: velora_store_writer DATA_DIR KEYS START\n");
    return 2;
  }
  const int keys = std::atoi(argv[2]);
  long long index = std::atoll(argv[3]);
  if (!SaveLoadData::Open(argv[1]) || keys < 1) return 1;
  SaveLoadData::khoaBiMat = "crash";
  for (;; ++index) {
    SaveLoadData::SaveData("Key" + std::to_string(index % keys), "V" + std::to_string(index), true);
    std::printf("%lld\n", index);
    std::fflush(stdout);
  }
}
