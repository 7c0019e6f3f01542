/*
 * Compares the run's state with the note's visibility each frame, switches the note when the two
 * differ, and fills in the score and tap hint as it appears.
 */
#include "ui/GameOverNote.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "track/TerrainController.hpp"

void GameOverNote::Update() {
  platform::GameObject* note = panel.get();
  if (!note) return;
  // a page opened after the run (the result page) hides the main page and says it all itself
  const bool shown = Modules::statusGame == StatusGame::over && Modules::showScorePlay &&
                     Modules::containMainGame && Modules::containMainGame->activeInHierarchy();
  // Getting past this line means the state has just flipped, so the texts are built once per
  // showing, not once per frame.
  if (shown == note->activeSelf()) return;
  note->SetActive(shown);
  if (!shown) return;
  const int language = Modules::indexLanguage;
  if (platform::Text* score = textScore.get()) {
    score->font = AllLanguages::FontA(language);
    score->text = AllLanguages::Get(AllLanguages::topScore(), language) + "\n" +
                  TerrainController::ScoreText(Modules::scorePlayer);
  }
  if (platform::Text* tap = textTapContinue.get()) {
    tap->font = AllLanguages::FontA(language);
    tap->text = AllLanguages::Get(AllLanguages::otherTapContinue(), language);
  }
}
