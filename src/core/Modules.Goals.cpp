// The goal in use: its working members, its in-run panels.
#include "core/Modules.hpp"

#include <algorithm>

#include "core/ChallengeLetters.hpp"
#include "core/Goals.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

using platform::GameObject;

// Turns the stored mission text into the working members and sets this run's count back to 0. An
// empty text leaves those members as they were.
void Modules::ResetMissions() {
  if (dataMissionsUse.empty()) return;
  std::string why;
  const std::optional<MissionGoal> goal = Goals::ReadMission(dataMissionsUse, why);
  // A refused text is cleared and saved as empty, so it is not parsed and logged again on the next
  // call. The working members keep their earlier values.
  if (!goal) {
    platform::Log("missions: the mission in use is dropped: " + why);
    dataMissionsUse = "";
    SaveDataMissions();
    return;
  }
  indexItemMissions = goal->item;
  totalItemMissions = goal->count;
  indexBonusMissions = goal->prize;
  totalBonusMissions = goal->amount;
  runItemMissions = 0;
}

void Modules::ResetChallenge() {
  if (dataChallengeUse.empty()) return;
  std::string why;
  std::optional<ChallengeGoal> goal = Goals::ReadChallenge(dataChallengeUse, why);
  if (!goal) {
    platform::Log("challenge: the challenge in use is dropped: " + why);
    dataChallengeUse = "";
    SaveDataChallenge();
    return;
  }
  // The letters are moved rather than copied, which is why the goal is not const here.
  listTextRequire = std::move(goal->letters);
  // Must be emptied with the new word: UpdateValueChallenge colours letters by how many are in
  // this list.
  listTextColect.clear();
  indexBonusChallenge = goal->prize;
  // aside from the run's draws: a game with its content server plays the same track as one without
  totalBonusChallenge = platform::Random::RangeAside(goal->minimum, goal->maximum);
}

// Writes the mission's icon and a progress text such as "3/10" to the panel. Icon and text are
// looked up separately, so either may be absent. A negative item index turns into a huge unsigned
// number, so the one size comparison also catches it and clears the sprite.
void Modules::UpdateValueMissions() {
  GameObject* panel = panelMissions.get();
  if (!panel) return;
  if (GameObject* icon = panel->Find("IconMissions"))
    if (auto* image = icon->GetComponent<platform::Image>())
      image->sprite = static_cast<std::size_t>(indexItemMissions) < listMissions.size()
                          ? listMissions[static_cast<std::size_t>(indexItemMissions)].icon
                          : nullptr;
  if (GameObject* text = panel->Find("TextMissions/TextMissions"))
    if (auto* label = text->GetComponent<platform::Text>())
      label->text = std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions);
}

// Rebuilds the word with one label per letter. The child "Text" is kept for the first letter, and
// the later ones are built from the row's prefab.
void Modules::UpdateValueChallenge() {
  GameObject* panel = panelChallenge.get();
  GameObject* content = panel ? panel->Find("Content") : nullptr;
  GameObject* first = content ? content->Find("Text") : nullptr;
  if (!first) return;
  for (std::size_t i = 0; i < content->childCount(); ++i)
    if (GameObject* child = content->GetChild(i); child->name != "Text" && !child->destroyed())
      child->engine().Destroy(child);
  const auto* row = content->GetComponent<ChallengeLetters>();
  const platform::Color collected{1, 0.92f, 0.016f, 1}, waiting{0, 40 / 255.0f, 70 / 255.0f, 1};
  const std::size_t count = listTextRequire.size();
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* label = first;
    if (i > 0) {
      // Without a row component or its prefab only the first letter is shown.
      if (!row || !row->letter.build) break;
      label = content->engine().Instantiate(row->letter, content);
    }
    if (auto* text = label->GetComponent<platform::Text>()) {
      text->text = listTextRequire[i];
      // Colour goes by position: with two letters collected, labels 0 and 1 are yellow and the
      // rest dark.
      text->color = i < listTextColect.size() ? collected : waiting;
    }
    // Centres the row around x = 0: four letters sit at -1.5, -0.5, 0.5 and 1.5 steps, five at -2
    // to 2. The label's own height is kept.
    if (auto* rect = label->GetComponent<platform::RectTransform>(); rect && row)
      rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * row->step,
                                 rect->anchoredPosition().y});
  }
}
