/*
 * Decides a race on this device and shows its outcome. ResetView readies the panel for a new race;
 * StartView then books the first result it is given, pays any milestone, plays the effect and,
 * after effectSeconds, has HideEffect stop the run and open the result dialog. The outcome, the
 * title and the coins wait in members between the two. Modules::startViewOnline stays true until
 * HideEffect ends, so the room code regards the race as on while the effect plays.
 */
#include "online/RunEffectViewEnemy.hpp"

#include "core/Modules.hpp"
#include "core/SaveLoadData.hpp"
#include "localization/AllLanguages.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/Animator.hpp"
#include "platform/Log.hpp"
#include "runner/HeroController.hpp"
#include "ui/PageMainGame.hpp"

namespace {

// A line without text is switched off rather than left blank, and a child that was not found is
// skipped.
void SetText(platform::GameObject* object, const std::string& text, platform::Color color) {
  if (!object) return;
  object->SetActive(!text.empty());
  if (auto* label = object->GetComponent<platform::Text>()) {
    label->text = text;
    label->color = color;
    label->font = AllLanguages::FontA(Modules::indexLanguage);
  }
}

}  // namespace

// Pays every level above bonusWin up to the one reached. With 10 wins and level 1 paid, level 2
// gives 5000; with 30 wins and nothing paid, it is 1000 + 5000 + 10000 = 16000. When nothing new
// is reached the coins are 0 and the level stays as it was.
RunEffectViewEnemy::Milestone RunEffectViewEnemy::BonusForWin(int totalWin, int bonusWin) {
  // the coins of each milestone; one skipped is paid with the next
  static constexpr int coins[] = {0, 1000, 5000, 10000};
  const int level = totalWin >= 30 ? 3 : totalWin >= 10 ? 2 : totalWin >= 3 ? 1 : 0;
  if (level <= bonusWin) return {0, bonusWin, 0};
  Milestone milestone{0, level, level == 3 ? 30 : level == 2 ? 10 : 3};
  // A negative paid level counts as 0, which keeps the index within the table.
  for (int paid = std::max(bonusWin, 0) + 1; paid <= level; ++paid) milestone.coins += coins[paid];
  return milestone;
}

void RunEffectViewEnemy::ResetView() {
  if (platform::Image* avatar = avatarEnemy.get())
    avatar->sprite = Modules::fbEnemyAvatar ? Modules::fbEnemyAvatar : Modules::iconAvatarNull;
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
    // A result trigger still pending from the last race would compete with the closing one.
    animator->ResetTrigger("TriWin");
    animator->ResetTrigger("TriLose");
    animator->SetTrigger("TriClose");
  }
  if (platform::Image* picture = imageCheck.get()) picture->sprite = nullptr;
  if (platform::GameObject* loading = imageLoading.get()) loading->SetActive(true);
  if (platform::Text* text = textMessage.get()) text->text.clear();
  // Lets StartView accept a result again; without this the next race's outcome would be ignored.
  statusRun = false;
}

void RunEffectViewEnemy::StartView(bool gameWin) {
  // The first result stands: a win by the opponent's leaving is followed by a loss from ResetRoom,
  // which ends here.
  if (statusRun) return;
  statusRun = true;
  // Copied because the shared name is cleared below, before the tally and the log use it.
  const std::string opponent = Modules::raceOpponent;
  // the result and the milestone it pays are saved together, at once: quitting loses neither
  const auto saves = SaveLoadData::SaveTogether();
  platform::Text* text = textMessage.get();
  const int language = Modules::indexLanguage;
  stringTitle.clear();
  bonusCoins = 0;
  if (!gameWin) {
    if (text) {
      text->text = AllLanguages::Get(AllLanguages::playLoseTop(), language) + "\n" +
                   AllLanguages::Get(AllLanguages::playLoseDown(), language);
      text->color = colorLose;
    }
    Modules::loseNow = Modules::AddClamped(Modules::loseNow, 1);
    mesWin = false;
  } else {
    if (text) {
      text->text = AllLanguages::Get(AllLanguages::playWinTop(), language) + "\n" +
                   AllLanguages::Get(AllLanguages::playWinDown(), language);
      text->color = colorWin;
    }
    Modules::winNow = Modules::AddClamped(Modules::winNow, 1);
    mesWin = true;
    // The count of wins that earn milestones stops at 100, well past the last one at 30; winNow
    // goes on counting.
    if (Modules::totalWin < 100) {
      ++Modules::totalWin;
      const Milestone milestone = BonusForWin(Modules::totalWin, Modules::bonusWin);
      if (milestone.coins > 0) {
        bonusCoins = milestone.coins;
        // The level is raised together with the payment, so the next win does not pay the same
        // milestone again.
        Modules::bonusWin = milestone.level;
        stringTitle = AllLanguages::Get(AllLanguages::playWinXTimes(), language);
        // The first "?" in the translated title takes the number of wins, such as 10; a title
        // without one is shown as it is.
        if (const std::size_t at = stringTitle.find('?'); at != std::string::npos)
          stringTitle.replace(at, 1, std::to_string(milestone.wins));
        Modules::totalCoin = Modules::AddClamped(Modules::totalCoin, bonusCoins);
        Modules::SaveCoin();
      }
      // Saved for each counted win, not just a paid one, because totalWin has changed either way.
      Modules::SaveBonusWinFirst();
    }
  }
  Modules::raceOpponent.clear();
  Modules::SaveRaceOpen();
  Modules::SaveRaceResults();
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
    animator->ResetTrigger(gameWin ? "TriLose" : "TriWin");
    animator->ResetTrigger("TriClose");
    animator->SetTrigger(gameWin ? "TriWin" : "TriLose");
  }
  NetworkMagnager::lastRace = {gameWin ? "won" : "lost", opponent};
  platform::Log(std::string("velora: race: ") + (gameWin ? "won" : "lost") + " against " +
                platform::Printable(opponent) +
                (bonusCoins > 0 ? ", " + std::to_string(bonusCoins) + " coins" : ""));
  Modules::PlayAudioClipFree(gameWin ? Modules::audioButton : Modules::audioColliderDie);
  Invoke("HideEffect", effectSeconds, [this] { HideEffect(); });
}

// Only a win stops the hero here. A loss passes on no title and no coins, so the banner shows just
// its first line.
void RunEffectViewEnemy::HideEffect() {
  gameObject().SetActive(false);
  if (mesWin)
    if (platform::GameObject* hero = Modules::mainCharacter.get())
      if (auto* controller = hero->GetComponent<HeroController>()) controller->SetStopGame();
  if (auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage()))
    if (platform::GameObject* controls = page->scene.containUIPlay.get()) controls->SetActive(false);
  ShowMessageWinLose(mesWin ? 0 : 1, mesWin ? stringTitle : std::string(), mesWin ? bonusCoins : 0);
  if (platform::GameObject* parent = Modules::parentResultOnline.get()) parent->SetActive(true);
  if (platform::GameObject* box = resultBox.get()) {
    box->SetActive(true);
    if (auto* animator = box->GetComponent<platform::Animator>()) animator->SetTrigger("TriOpen");
    platform::SendCall(*box, "ShowMessageBox");
  }
  Modules::startViewOnline = false;
}

void RunEffectViewEnemy::ShowMessageWinLose(int typeMessage, const std::string& title, int bonus) {
  platform::GameObject* panel = Modules::panelTextEffectWinLose.get();
  if (!panel) return;
  panel->SetActive(true);
  const int language = Modules::indexLanguage;
  platform::GameObject* lines = panel->Find("Lines");
  if (!lines) return;
  const bool won = typeMessage == 0;
  SetText(lines->Find("First"),
          AllLanguages::Get(won ? AllLanguages::playYouWin() : AllLanguages::playYouLose(), language),
          won ? platform::Color{0.3f, 1, 0.3f, 1} : platform::Color{1, 0.3f, 0.25f, 1});
  // The second and third lines need both a title and at least one coin; otherwise both are hidden,
  // which also removes those of an earlier race.
  const bool withBonus = !title.empty() && bonus >= 1;
  // the coins themselves were paid and saved with the win that earned them
  SetText(lines->Find("Second"), withBonus ? title : std::string(), {1, 1, 1, 1});
  SetText(lines->Find("Third"),
          withBonus
              ? "+" + std::to_string(bonus) + " " + AllLanguages::Get(AllLanguages::playCoins(), language)
              : std::string(),
          {1, 0.85f, 0.2f, 1});
  if (auto* animator = panel->GetComponent<platform::Animator>())
    animator->SetTrigger("TextEffectWinLoseRun");
}

bool RunEffectViewEnemy::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  if (operation != "ResetView" || !std::holds_alternative<std::monostate>(argument)) return false;
  ResetView();
  return true;
}
