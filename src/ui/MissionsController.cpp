/*
 * Supplies the mission-specific half of the goal dialog: the table of data and captions that
 * describes missions to GoalDialog, and the drawing of one mission's icons and numbers.
 */
#include "ui/MissionsController.hpp"

#include "core/Goals.hpp"
#include "core/Modules.hpp"

// Parses the text first and returns on failure, so an unreadable mission leaves the dialog's icons
// and numbers as they were.
void MissionsController::SetValueContent(const std::string& text) {
  std::string why;
  const std::optional<MissionGoal> goal = Goals::ReadMission(text, why);
  if (!goal) return;
  if (platform::Image* icon = iconRequire.get())
    icon->sprite = Modules::listMissions[static_cast<std::size_t>(goal->item)].icon;
  if (platform::Text* count = numRequire.get()) count->text = "x" + std::to_string(goal->count);
  if (platform::Image* icon = iconResult.get())
    icon->sprite = static_cast<std::size_t>(goal->prize) < Modules::listIconBonus.size()
                       ? Modules::listIconBonus[static_cast<std::size_t>(goal->prize)]
                       : nullptr;
  if (platform::Text* amount = numResult.get()) amount->text = "x" + std::to_string(goal->amount);
}

// Built once, on the first call. The entries are matched to Kind's fields by position, and the
// pointers lead to Modules' live data rather than copies.
const GoalDialog::Kind& MissionsController::kind() const {
  static const Kind missions{
      "missions",
      "MissionsZest",
      &Modules::dataMissionsUse,
      &Modules::dataMissionsNew,
      &Modules::dataMissionsOld,
      &Modules::newMissions,
      &Modules::autoGetMissions,
      &Modules::linkGetMissions,
      &Modules::SaveDataMissions,
      &Modules::ResetMissions,
      [](std::string_view text, std::string& why) { return Goals::ReadMission(text, why).has_value(); },
      &AllLanguages::menuMissions(),
      &AllLanguages::menuTitleMissions(),
      &AllLanguages::menuNoteMissions(),
      &AllLanguages::menuNoMissions(),
  };
  return missions;
}
