/*
 * Rebuilds the language rows on each opening, so the list follows what AllLanguages supports at
 * that moment. A row carries its language index and this dialog's object; a choice comes in
 * through ChangeLanguage, which stores and saves the index, then refreshes the open dialogs and
 * the main page, and closes. The close button's call and the back key go through the same Close
 * without touching the setting.
 */
#include "ui/MessageListLanguage.hpp"

#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Animator.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Image.hpp"
#include "ui/ButtonLanguage.hpp"

namespace {

void Trigger(platform::GameObject& dialog, const char* trigger) {
  if (auto* animator = dialog.GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

void MessageListLanguage::StartShowMessage() {
  const int language = Modules::indexLanguage;
  if (platform::Text* title = textTitle.get()) {
    title->font = AllLanguages::FontA(language);
    title->text = AllLanguages::Get(AllLanguages::menuLanguage(), language);
  }
  platform::GameObject* list = contentList.get();
  if (!list) return;
  platform::GameObject* item = list->Find("Item");
  // The rows of an earlier opening go, except the child named Item, which is kept to serve as the
  // row of language 0; without this, rows would pile up with each opening.
  for (std::size_t i = 0; i < list->childCount(); ++i)
    if (platform::GameObject* child = list->GetChild(i); child != item) engine().Destroy(child);
  if (!item) item = engine().Instantiate(rowTemplate, list);
  for (int i = 0; i < AllLanguages::languageCount; ++i) {
    if (!AllLanguages::Supported(i)) continue;
    platform::GameObject* row = i == 0 ? item : engine().Instantiate(rowTemplate, list);
    // The icon list may be shorter than the language count; a row past its end keeps the sprite it
    // was built with.
    if (platform::GameObject* avatar = row->Find("Avatar"))
      if (auto* image = avatar->GetComponent<platform::Image>();
          image && static_cast<std::size_t>(i) < AllLanguages::listIconLang.size())
        image->sprite = AllLanguages::listIconLang[static_cast<std::size_t>(i)];
    if (platform::GameObject* name = row->Find("Name"))
      if (auto* text = name->GetComponent<platform::Text>()) {
        // Font and name use the row's own index i, not the current language, so a name stays
        // readable to someone who can't read the language now set.
        text->font = AllLanguages::FontA(i);
        text->text = AllLanguages::Get(AllLanguages::listLanguage(), i);
      }
    if (auto* button = row->GetComponent<ButtonLanguage>()) {
      button->indexLang = i;
      button->listLanguageBox = &gameObject();
    }
  }
  gameObject().SetActive(true);
  Trigger(gameObject(), "TriOpen");
}

void MessageListLanguage::ChangeLanguage(int index) {
  if (!AllLanguages::Supported(index)) return;
  // The index has to be stored before the refreshes below, because the dialogs read
  // Modules::indexLanguage when they fill their texts.
  Modules::indexLanguage = index;
  Modules::SaveSettingValue();
  // A closed dialog needs no call here: it fills its texts from the stored index when it is next
  // opened.
  if (platform::GameObject* box = settingBox.get(); box && box->activeInHierarchy())
    platform::SendCall(*box, "StartShowMessage");
  if (platform::GameObject* box = pauseBox.get(); box && box->activeInHierarchy())
    platform::SendCall(*box, "UpdateLanguages");
  if (MainPageBase* page = Modules::MainPage()) page->ChangeAllLanguage();
  Close();
}

void MessageListLanguage::CloseListLanguage() { Close(); }

// Sets the trigger and plays the button sound; it does not deactivate the object itself.
void MessageListLanguage::Close() {
  Trigger(gameObject(), "TriClose");
  Modules::PlayAudioClipFree(Modules::audioButton);
}

// ChangeLanguage is accepted only with an int; with another kind of argument it falls through to
// false, as an unknown operation does.
bool MessageListLanguage::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  if (operation == "StartShowMessage") {
    StartShowMessage();
  } else if (operation == "CloseListLanguage") {
    CloseListLanguage();
  } else if (operation == "ChangeLanguage" && std::holds_alternative<int>(argument)) {
    ChangeLanguage(std::get<int>(argument));
  } else {
    return false;
  }
  return true;
}

void MessageListLanguage::Update() {
  for (const platform::InputEvent& event : platform::Input::events)
    if (event.kind == platform::InputEvent::Kind::back) {
      CloseListLanguage();
      // Leaving at the first back event keeps two in one frame from closing the dialog twice.
      return;
    }
}
