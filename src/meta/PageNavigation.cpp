/*
 * Switches full-screen pages by hiding one container and showing another. Open also starts the
 * controller of the page it shows, while Play and Home share ShowMain, which decides between
 * rebuilding the main page, starting a run and leaving it alone; Return skips that decision.
 */
#include "meta/PageNavigation.hpp"

#include "core/Modules.hpp"
#include "core/PageController.hpp"
#include "platform/Input.hpp"
#include "ui/PageMainGame.hpp"

void PageNavigation::Open(const ObjectRef& from, const ObjectRef& to) {
  if (!to) return;
  // The target is checked first, so a missing page leaves the current one on screen.
  if (from) from->SetActive(false);
  to->SetActive(true);
  if (platform::GameObject* camera = to->Find("MainCamera"))
    if (auto* page = camera->GetComponent<PageController>()) page->CallStart();
}

void PageNavigation::Play(const ObjectRef& from) {
  Modules::PlayAudioClipFree(Modules::audioTapPlay);
  // Set before ShowMain, because ResetGame reads it to decide whether to start the run.
  Modules::autoTapPlay = true;
  ShowMain(from, true);
}

void PageNavigation::Home(const ObjectRef& from) {
  Modules::PlayAudioClipFree(Modules::audioButton);
  ShowMain(from, false);
}

void PageNavigation::ShowMain(const ObjectRef& from, bool play) {
  if (from) from->SetActive(false);
  if (Modules::containMainGame) Modules::containMainGame->SetActive(true);
  auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage());
  if (!page) return;
  if (Modules::statusGame == StatusGame::over || menuNeedsReset) {
    // Cleared here, past the page check, so a return that finds no PageMainGame keeps the request
    // for the next one.
    menuNeedsReset = false;
    page->ResetGame();  // it starts the run itself when autoTapPlay is set
  } else if (play) {
    page->CheckTapNow();
  }
}

void PageNavigation::Return(const ObjectRef& from) {
  if (from) from->SetActive(false);
  if (Modules::containMainGame) Modules::containMainGame->SetActive(true);
}

bool PageNavigation::BackPressed() {
  // the event system claims it for the modal page in front, so the main page does not take it again
  for (const platform::InputEvent& event : platform::Input::events)
    if (event.kind == platform::InputEvent::Kind::back) return true;
  return false;
}
