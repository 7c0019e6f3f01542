/*
 * Supplies the challenge's side of the shared goal dialog: the members and texts the base class
 * works through, and the goal's letters joined into one word.
 */
#include "ui/ChallengeController.hpp"

#include "core/Goals.hpp"
#include "core/Modules.hpp"

void ChallengeController::SetValueContent(const std::string& text) {
  std::string why;
  const std::optional<ChallengeGoal> goal = Goals::ReadChallenge(text, why);
  // A text that can't be read leaves the word already shown in place.
  if (!goal) return;
  std::string word;
  for (const std::string& letter : goal->letters) word += letter;
  if (platform::Text* value = textValueText.get()) value->text = word;
}

const GoalDialog::Kind& ChallengeController::kind() const {
  // Built once and kept, so the base class may hold a reference to it while its fetch is
  // suspended.
  static const Kind challenge{
      "challenge",
      "ChallengeZest",
      &Modules::dataChallengeUse,
      &Modules::dataChallengeNew,
      &Modules::dataChallengeOld,
      &Modules::newChallenge,
      &Modules::autoGetChallenge,
      &Modules::linkGetChallenge,
      &Modules::SaveDataChallenge,
      &Modules::ResetChallenge,
      [](std::string_view text, std::string& why) { return Goals::ReadChallenge(text, why).has_value(); },
      &AllLanguages::menuChallenge(),
      &AllLanguages::menuTitleChallenge(),
      &AllLanguages::menuNoteChallenge(),
      &AllLanguages::menuNoChallenge(),
  };
  return challenge;
}
