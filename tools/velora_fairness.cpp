// velora_fairness [DATA_ROOT]: proves every segment and every chain of
// positions around every scene's loop can be run through at every speed, and
// every landing after a flight; names the segment, lane and place where one cannot. Exit status 1 when any
// cannot, 2 when the data cannot be checked.
#include <cstdio>

#include "platform/Paths.hpp"
#include "tools/FairnessChecker.hpp"

int main(int argc, char** argv) {
  platform::SetDataRoot(argc > 1 ? std::filesystem::path(argv[1]) : platform::FindDataRoot());
  const std::string root = platform::DataRoot().string();
  std::vector<std::string> errors;
  const fairness::Report report = fairness::CheckData(root, {}, nullptr, errors);
  for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!errors.empty()) return 2;
  const fairness::HeroTiming& m = report.measured;
  std::printf(
      "hero at top speed: lane change %d frames, jump %d frames (apex %.2f), roll %d frames, fall from a lift of "
      "%.0f %d frames\n",
      m.laneChangeFrames, m.jumpFrames, static_cast<double>(m.jumpApex), m.rollFrames,
      static_cast<double>(m.liftHeight), m.fallFrames);
  for (const std::string& error : report.errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!report.errors.empty()) return 2;
  std::printf(
      "checked %d segments, %d scene loops and %d landings after flights at %d speeds; played %d plans on the real "
      "hero\n",
      report.segmentsChecked, report.chainsChecked, report.landingsChecked, report.speedsChecked,
      report.replays);
  for (const std::string& note : report.notes) std::printf("note: %s\n", note.c_str());
  for (const std::string& problem : report.problems) std::printf("unfair: %s\n", problem.c_str());
  std::printf("%s\n", report.problems.empty() ? "fair" : "unfair");
  return report.problems.empty() ? 0 : 1;
}
