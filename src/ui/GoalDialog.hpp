#pragma once
#include <string>
#include <string_view>

#include "localization/AllLanguages.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// What the missions and challenge dialogs share: the goal of the day fetched
// from the content server, offered, adopted (at once on the first fetch after
// start), abandoned and fetched again, and the one Apply/Cancel button. The
// component sits beside the main page, which is always active, so its fetch
// runs while the dialog is hidden.
class GoalDialog : public platform::Component, public platform::CallTarget {
 public:
  platform::Ref<platform::GameObject> messageBox;     // the dialog; its animation understands "TriClose"
  platform::Ref<platform::GameObject> parentContent;  // the block that shows the goal
  platform::Ref<platform::Image> imageButApplyCancel;
  platform::Color colorApply{0.2f, 0.7f, 0.3f, 1};
  platform::Color colorCancel{0.92f, 0.36f, 0.32f, 1};
  float requestTime = 0.1f;  // polling step of the fetch
  float maxTime = 10;        // the fetch gives up after this long
  platform::Ref<platform::Text> textTitle, textInfo, textNote, textNoContent, textApplyCancel;

  // Prepares the dialog and the goal for a new run (the main page's reset).
  void StartShowMessage(bool updateLanguages);
  // Captions and fonts in the current language.
  void UpdateLanguage();
  void ButtonCloseClick();
  void ButtonApplyCancelClick();
  // Shows that there is no goal on offer.
  void HandleFailLoad();
  // The button abandons the goal in use (Cancel) rather than adopting one (Apply).
  bool showsCancel() const { return cancel_; }

  // "StartShowMessage" (with updateLanguages false) and "UpdateLanguage".
  bool ReceiveCall(std::string_view operation, const platform::CallArgument& argument) override;

 protected:
  // The Modules members and texts of one kind of goal.
  struct Kind {
    const char* name;  // in log lines
    const char* table;
    std::string* use;
    std::string* offered;
    const std::string* old;
    const bool* isNew;
    bool* autoGet;
    const std::string* link;
    void (*save)();
    void (*reset)();
    bool (*readable)(std::string_view text, std::string& why);
    const AllLanguages::Texts* title;
    const AllLanguages::Texts* info;
    const AllLanguages::Texts* note;
    const AllLanguages::Texts* noContent;
  };
  virtual const Kind& kind() const = 0;
  // Fills the content block from a goal text the game can read.
  virtual void SetValueContent(const std::string& text) = 0;

  // Adopts the goal on offer.
  void GetNew();
  // The fetch; the answer of the latest one started wins.
  platform::Routine GetValue();

 private:
  void ShowButton(bool cancel);
  void ShowContent();

  bool cancel_ = false;
  int fetch_ = 0;  // the number of the latest fetch
};
