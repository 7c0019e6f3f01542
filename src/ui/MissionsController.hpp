#pragma once
#include "ui/GoalDialog.hpp"

// The missions dialog: collect a number of one mission item in one run for a
// fixed prize.
class MissionsController : public GoalDialog {
 public:
  platform::Ref<platform::Image> iconRequire, iconResult;
  platform::Ref<platform::Text> numRequire, numResult;  // "x" and the count, "x" and the amount

  void GetNewMissions() { GetNew(); }
  platform::Routine GetValueMissions() { return GetValue(); }
  void SetValueContent(const std::string& text) override;

 protected:
  const Kind& kind() const override;
};
