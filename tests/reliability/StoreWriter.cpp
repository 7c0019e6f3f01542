// Writes protected values, printing each index once its write is committed: without
// end, or COUNT of them. The crash test kills it at random moments; the launch test
// starts several at once.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/SaveLoadData.hpp"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: velora_store_writer DATA_DIR KEYS START [COUNT]\n");
    return 2;
  }
  const int keys = std::atoi(argv[2]);
  long long index = std::atoll(argv[3]);
  const long long count = argc == 5 ? std::atoll(argv[4]) : -1;
  if (keys < 1) return 2;
  SaveLoadData::Open(argv[1]);
  SaveLoadData::khoaBiMat = "crash";
  for (long long n = 0; count < 0 || n < count; ++n, ++index) {
    SaveLoadData::SaveData("Key" + std::to_string(index % keys), "V" + std::to_string(index), true);
    std::printf("%lld\n", index);
    std::fflush(stdout);
  }
  SaveLoadData::Close();
}
