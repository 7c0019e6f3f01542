#pragma once
#include "ui/GoalDialog.hpp"

// The challenge dialog: collect the letters of a word in order in one run for a
// random amount of a prize.
class ChallengeController : public GoalDialog {
 public:
  platform::Ref<platform::Text> textValueText;  // the word

  void GetNewChallenge() { GetNew(); }
  platform::Routine GetValueChallenge() { return GetValue(); }
  void SetValueContent(const std::string& text) override;

 protected:
  const Kind& kind() const override;
};
