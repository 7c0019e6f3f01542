// The game binary given faulty data: it says which file and field, and stops.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Paths.hpp"
#include "support/TempDir.hpp"

namespace {

// The exit code stays -1 when the game could not be started, and is also -1 when it ended by a
// signal.
struct Outcome {
  int exitCode = -1;
  std::string log;  // stderr
};

// A headless run on the data in `data`, its progress in `saves`.
Outcome RunOn(const TempDir& data, const TempDir& saves) {
  // The order of the redirections matters: stderr is first pointed at the pipe, then stdout alone
  // goes to /dev/null. Swapped, both would be thrown away and the log would be empty.
  const std::string command = "VELORA_DATA='" + data.path.string() + "' " + VELORA_BINARY +
                              " --headless --frames 5 --data-dir '" + saves.path.string() +
                              "' 2>&1 >/dev/null";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  // The last block can be short and the buffer has no terminator, so exactly n bytes are appended.
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    run.log.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The shipped data with `text` replaced by `with` in the file `name`.
void Spoil(const TempDir& data, const std::string& name, const std::string& text, const std::string& with) {
  namespace fs = std::filesystem;
  // Works on a copy, so the shipped data stays as it is.
  fs::copy(platform::DataRoot(), data.path,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path file = data.path / name;
  std::string content;
  {
    std::ifstream in(file);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Only the first occurrence is replaced; for the segment length that is the one the message
  // names as segments[0].
  const std::size_t at = content.find(text);
  ASSERT_NE(at, std::string::npos) << text;
  content.replace(at, text.size(), with);
  // The temporary stream is flushed and closed at the end of this statement, before the game reads
  // the file.
  std::ofstream(file) << content;
}

}  // namespace

TEST(DataFaults, TheGameStopsAtStartNamingTheFileAndTheField) {
  const struct {
    const char* file;
    const char* text;
    const char* with;
    const char* fault;
  } cases[] = {
      {"track/segments.json", R"("length": 48)", R"("length": 1e7)",
       "track/segments.json: segments[0].length: 1e7 is above 400"},
      {"track/track.json", R"("stepSpeedMove": 0.01)", R"("stepSpeedMove": -0.01)",
       "track/track.json: stepSpeedMove: -0.01 is below 0"},
      {"characters/characters.json", R"("gravity": 40)", R"("gravity": 1e308)",
       "characters/characters.json: gravity: 1e308 is above 200"},
      {"config.json", R"("saveCipherKey": "k7Rq2x")", R"("saveCipherKey": 7)",
       "config.json: saveCipherKey: must be a non-empty text"},
  };
  for (const auto& c : cases) {
    // New folders for each case, so that the data holds one fault at a time.
    TempDir data, saves;
    Spoil(data, c.file, c.text, c.with);
    const Outcome run = RunOn(data, saves);
    EXPECT_EQ(run.exitCode, 1) << c.file << "\n" << run.log;
    // The message quotes the number as the file spells it, 1e7 and not 10000000, next to the limit
    // it breaks.
    EXPECT_NE(run.log.find(c.fault), std::string::npos) << run.log;
  }
}
