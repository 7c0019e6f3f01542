/*
 * Shows who is in a two-player room and passes the kick, start and close buttons on to
 * NetworkMagnager. UpdateStatus reads the shared name list and the master role afresh on each
 * call, so the dialog holds no room state of its own; it falls back to ResetDefault while the
 * second name is not there.
 */
#include "online/MessageRoom.hpp"

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"

void MessageRoom::CallStart() {
  const int language = Modules::indexLanguage;
  const std::pair<platform::Text*, const AllLanguages::Texts*> texts[] = {
      {textKick.get(), &AllLanguages::onlineKick()}, {textStart.get(), &AllLanguages::onlineStart()}};
  for (const auto& [text, key] : texts)
    if (text) {
      text->text = AllLanguages::Get(*key, language);
      text->font = AllLanguages::FontA(language);
    }
  UpdateStatus();
}

void MessageRoom::ResetDefault() {
  const NetworkMagnager* manager = NetworkMagnager::Instance();
  const std::string room = manager ? manager->roomName() : std::string();
  if (platform::Text* title = textTitleMessage.get()) title->text = room + " (1/2)";
  if (platform::Text* competitor = nameCompetitor.get()) {
    competitor->text = AllLanguages::Get(AllLanguages::onlineCompetitor(), Modules::indexLanguage);
    competitor->font = AllLanguages::FontA(Modules::indexLanguage);
  }
  // Alone in the room there is nobody to kick or race, so both buttons are off even for the
  // master.
  if (platform::ButtonStatus* kick = butKick.get()) kick->Disable();
  if (platform::ButtonStatus* start = butStart.get()) start->Disable();
}

// The list has the room's creator first and the joiner second, so with {"Ann", "Bob"} the master
// sees "Bob" and the other player "Ann". The count follows this list, not the service's players,
// so it stays at (1/2) until the names have been exchanged.
void MessageRoom::UpdateStatus() {
  const NetworkMagnager* manager = NetworkMagnager::Instance();
  const Modules::TextList& names = Modules::listNamePlayer;
  if (!manager || names.size() < 2) {
    ResetDefault();
    return;
  }
  if (platform::Text* title = textTitleMessage.get()) title->text = manager->roomName() + " (2/2)";
  const bool master = manager->isMaster();
  if (platform::Text* competitor = nameCompetitor.get()) competitor->text = master ? names[1] : names[0];
  if (platform::ButtonStatus* kick = butKick.get()) master ? kick->Enable() : kick->Disable();
  if (platform::ButtonStatus* start = butStart.get()) master ? start->Enable() : start->Disable();
}

void MessageRoom::ButtonKickClick() {
  if (NetworkMagnager* manager = NetworkMagnager::Instance()) manager->KickPlayer();
  Modules::PlayAudioClipFree(Modules::audioButton);
}

// The dialog stays up here: StartRace hides it once the handshake is through.
void MessageRoom::ButtonStartClick() {
  if (NetworkMagnager* manager = NetworkMagnager::Instance()) manager->StartGame();
}

void MessageRoom::ButtonCloseClick() {
  if (NetworkMagnager* manager = NetworkMagnager::Instance()) manager->CancelRoom();
  Modules::PlayAudioClipFree(Modules::audioButton);
  Hide();
}

// ResetRoom and StartRace call this whether or not the dialog is open, so a closed one is left
// alone.
void MessageRoom::Hide() {
  if (!gameObject().activeSelf()) return;
  if (auto* animator = gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
}

bool MessageRoom::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  if (!std::holds_alternative<std::monostate>(argument)) return false;
  if (operation == "CallStart") {
    CallStart();
    return true;
  }
  if (operation == "UpdateStatus") {
    UpdateStatus();
    return true;
  }
  return false;
}
