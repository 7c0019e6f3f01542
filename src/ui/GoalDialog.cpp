/*
 * Carries a goal from fetch to offer to use, for dialogs that name their storage, texts and
 * functions through kind(). StartShowMessage shows a goal already in use or starts GetValue, which
 * checks the server's answer and offers it. GetNew turns the offer into the goal in use, either
 * from the button or straight after a fetch while autoGet is set. The flag cancel_ decides what
 * the button does, and fetch_ lets a newer fetch overrule an older one.
 */
#include "ui/GoalDialog.hpp"

#include <algorithm>
#include <chrono>

#include "core/Modules.hpp"
#include "platform/Animator.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/web/WebRequest.hpp"

void GoalDialog::StartShowMessage(bool updateLanguages) {
  if (updateLanguages) UpdateLanguage();
  // The no-goal state comes first and stays until a fetch brings an offer; a goal in use replaces
  // it below.
  HandleFailLoad();
  const Kind& k = kind();
  if (k.use->empty()) {
    StartCoroutine(GetValue());
    return;
  }
  ++fetch_;  // a fetch still running has nothing to offer now
  *k.autoGet = false;
  ShowContent();
  SetValueContent(*k.use);
  ShowButton(true);
  k.reset();
}

void GoalDialog::UpdateLanguage() {
  const int language = Modules::indexLanguage;
  const Kind& k = kind();
  const std::pair<platform::Text*, const AllLanguages::Texts*> texts[] = {
      {textTitle.get(), k.title},
      {textInfo.get(), k.info},
      {textNote.get(), k.note},
      {textNoContent.get(), k.noContent},
      {textApplyCancel.get(), cancel_ ? &AllLanguages::menuCancel() : &AllLanguages::menuApply()},
  };
  // A text that isn't set is skipped, so a dialog may do without some of them.
  for (const auto& [text, key] : texts)
    if (text) {
      text->text = AllLanguages::Get(*key, language);
      const bool b = text == textInfo.get() || text == textNote.get();
      text->font = b ? AllLanguages::FontB(language) : AllLanguages::FontA(language);
    }
}

void GoalDialog::ButtonCloseClick() {
  kind().save();
  Modules::PlayAudioClipFree(Modules::audioButton);
  if (platform::GameObject* box = messageBox.get())
    if (auto* animator = box->GetComponent<platform::Animator>()) animator->SetTrigger("TriClose");
}

void GoalDialog::ButtonApplyCancelClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  const Kind& k = kind();
  if (cancel_) {
    ShowButton(false);
    *k.use = "";
    k.save();
    // The goal was emptied and saved before this, so the abandoned goal is no longer in use while
    // the new fetch runs.
    StartCoroutine(GetValue());
  } else if (platform::Text* none = textNoContent.get(); none && !none->gameObject().activeSelf()) {
    GetNew();
  } else {
    ButtonCloseClick();
  }
}

void GoalDialog::HandleFailLoad() {
  ShowButton(false);
  if (platform::Text* none = textNoContent.get()) none->gameObject().SetActive(true);
}

bool GoalDialog::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // A call that carries an argument is refused before its name is looked at.
  if (!std::holds_alternative<std::monostate>(argument)) return false;
  if (operation == "StartShowMessage") {
    StartShowMessage(false);
  } else if (operation == "UpdateLanguage") {
    UpdateLanguage();
  } else {
    return false;
  }
  return true;
}

// Clearing autoGet at the end means a later fetch only makes an offer, unless the flag has been
// set again.
void GoalDialog::GetNew() {
  const Kind& k = kind();
  ShowButton(true);
  *k.use = *k.offered;
  k.save();
  k.reset();
  *k.autoGet = false;
}

platform::Routine GoalDialog::GetValue() {
  const Kind& k = kind();
  // If fetch 1 is still waiting when Cancel starts fetch 2, fetch_ becomes 2 and fetch 1 ends
  // after its wait without changing the dialog.
  const int fetch = ++fetch_;
  std::string answer;
  if (!Modules::linkServer.empty()) {
    platform::WebOptions options;
    options.totalTimeout = std::chrono::milliseconds(static_cast<long long>(maxTime * 1000));
    // Connecting may not take longer than the whole request: with maxTime at 10, both are held to
    // 10000 ms.
    options.connectTimeout = std::min(options.connectTimeout, options.totalTimeout);
    options.maxAnswerBytes = 4096;
    platform::WebRequest request =
        platform::WebRequest::Post(Modules::linkServer + "/" + *k.link, {{"table", k.table}}, options);
    // The wait adds up the steps asked for, not measured time; 10 s in steps of 0.1 s is about 100
    // polls, with the game running in between.
    for (float waited = 0; !request.isDone() && waited < maxTime; waited += requestTime)
      co_await platform::WaitForSeconds(requestTime);
    if (fetch != fetch_) co_return;  // a later fetch has started; its answer counts
    if (!request.isDone())
      platform::Log(std::string(k.name) + ": no answer within " + std::to_string(static_cast<int>(maxTime)) +
                    " s");
    else if (request.error().empty())
      answer = request.text();
    else
      platform::Log(std::string(k.name) + ": the request failed: " + request.error());
  }
  std::string why;
  // A timeout, a failed request and an empty server address all leave the answer empty and end
  // here, as does the literal text "null".
  if (answer.empty() || answer == "null") {
    HandleFailLoad();
  } else if (!k.readable(answer, why)) {
    platform::Log(std::string(k.name) + ": the server's goal is refused: " + why);
    HandleFailLoad();
  } else if (!*k.isNew && answer == *k.old) {
    HandleFailLoad();  // completed today already
  } else {
    *k.offered = answer;
    // The content is filled before adoption because GetNew changes only the button and the stored
    // goal. It also turns the Apply button set here into Cancel.
    ShowContent();
    SetValueContent(answer);
    ShowButton(false);
    if (*k.autoGet) GetNew();
  }
}

void GoalDialog::ShowButton(bool cancel) {
  cancel_ = cancel;
  if (platform::Text* caption = textApplyCancel.get())
    caption->text = AllLanguages::Get(cancel ? AllLanguages::menuCancel() : AllLanguages::menuApply(),
                                      Modules::indexLanguage);
  if (platform::Image* image = imageButApplyCancel.get()) {
    const platform::Color& color = cancel ? colorCancel : colorApply;
    image->color = color;
    // a button tints its picture's own colour by its state
    if (auto* button = image->gameObject().GetComponent<platform::Selectable>()) button->SetBaseColor(color);
  }
}

void GoalDialog::ShowContent() {
  if (platform::Text* none = textNoContent.get()) none->gameObject().SetActive(false);
  if (platform::GameObject* content = parentContent.get()) content->SetActive(true);
}
