#include <array>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzInput.hpp"
#include "track/LevelData.hpp"

namespace {

constexpr std::array<const char*, 4> names = {"track.json", "obstacles.json", "segments.json", "scenes.json"};

// The shipped level files, read on the first input.
const std::array<std::string, 4>& Shipped() {
  static const std::array<std::string, 4> texts = [] {
    std::array<std::string, 4> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::ifstream in(std::string(VELORA_TEST_DATA) + "/track/" + names[i]);
      out[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
  }();
  return texts;
}

}  // namespace

// The first byte picks the file the rest of the input replaces ('0' to '3':
// track, obstacles, segments, scenes); the other three are the shipped ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t replaced = data[0] % names.size();
  std::vector<std::string> errors;
  std::array<std::optional<platform::DataFile>, 4> files;
  for (std::size_t i = 0; i < names.size(); ++i)
    files[i] = i == replaced ? ParseInput(data + 1, size - 1, names[i], errors)
                             : platform::DataFile::Parse(Shipped()[i], names[i], errors);
  if (!files[0] || !files[1] || !files[2] || !files[3]) return 0;
  const auto level = LevelData::Read(*files[0], *files[1], *files[2], *files[3]);
  CheckVerdict(level, errors);
  if (level) {
    std::size_t positions = 0;
    for (const SceneData& scene : level->scenes) positions += scene.codes.size();
    if (positions > LevelData::maxPoolSegments || level->segments.size() > LevelData::maxSegments)
      std::abort();
  }
  return 0;
}
