#pragma once
#include <string>
#include <vector>

#include "core/StatusGame.hpp"
#include "platform/Component.hpp"

// Keeps the tally of a session's runs for the headless summary: runs started,
// each death with its kind and the distance of its run, the best score.
class RunRecorder : public platform::Component {
 public:
  struct Death {
    int run = 0;
    std::string kind;  // the TypeFalling name, "caught" (by the chaser after a stumble) or "outOfWorld"
    double distance = 0;
  };

  int runs = 0;
  std::vector<Death> deaths;
  float scoreBest = 0;

  void LateUpdate() override;

 private:
  StatusGame last_ = StatusGame::menu;
  double runStart_ = 0;
};
