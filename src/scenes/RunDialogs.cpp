/*
 * Builds what a run needs on screen: the pause button, the pause dialog with its countdown, and
 * the dialog that offers a revive. Presses take two ways. Buttons that concern a dialog send it an
 * operation by name, while the pause and settings buttons look up the main page at the moment of
 * the press and call it directly. The finished objects go into `refs`. Build expects the play
 * interface to be in `refs` already, and the settings and language dialogs too if they exist.
 */
#include "scenes/RunDialogs.hpp"

#include <glm/common.hpp>

#include "core/Modules.hpp"
#include "platform/Animator.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Font.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"
#include "ui/MessagePauseGame.hpp"
#include "ui/MessageSaveMe.hpp"
#include "ui/MessageTimeCount.hpp"
#include "ui/UpdateCountTime.hpp"

using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using UiParts::Dialog;
using UiParts::Group;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

constexpr platform::Color ink{0.12f, 0.18f, 0.35f, 1};

// A button that sends `operation` to `dialog` (which plays its own sound).
platform::Button* SendsTo(GameObject& button, GameObject& dialog, const char* operation) {
  // The dialog is held through a Ref, so a press after it has been destroyed finds null and does
  // nothing. `operation` is kept as a bare pointer and has to outlive the button, as a string
  // literal does. The compiler does not check it: renaming a method in the dialog means changing
  // the text here.
  auto* press = button.AddComponent<platform::Button>();
  press->playClickSound = false;
  platform::Ref<GameObject> target = &dialog;
  press->onClick = [target, operation] {
    if (GameObject* d = target.get()) platform::SendCall(*d, operation);
  };
  return press;
}

// A wide rounded button with an icon at its left and a caption.
platform::Text* WideButton(Engine& engine, const std::string& name, GameObject* parent,
                           platform::Vector2 position, std::shared_ptr<platform::Sprite> icon,
                           platform::Color color, GameObject*& button) {
  // Makes only the look and returns the object through `button`; without a Button added by the
  // caller it does not react. The icon takes 18 to 70 and the caption 84 to 284 of the 300 units.
  button = Rect(engine, name, parent, {0.5f, 0.5f}, position, {300, 76});
  auto* back = Picture(*button, nullptr, color);
  back->cornerRadius = 22;
  back->shadowColor = {0, 0, 0, 0.3f};
  Picture(*Rect(engine, "Icon", button, {0, 0.5f}, {18, 0}, {52, 52}), std::move(icon), {1, 1, 1, 1});
  return HudText(engine, "Caption", button, {0, 0.5f}, {84, 0}, {200, 70}, 34, TextAnchor::middleLeft);
}

// The HUD's pause button at the top left.
void PauseButton(Engine& engine, GameObject& play, PageMainGame::SceneReferences& refs) {
  GameObject* tile = Rect(engine, "ButtonPause", &play, {0, 1}, {16, -16}, {72, 72});
  auto* back = Picture(*tile, nullptr, {1, 1, 1, 0.92f});
  back->cornerRadius = 18;
  back->shadowColor = {0, 0, 0, 0.3f};
  Picture(*Rect(engine, "Icon", tile, {0.5f, 0.5f}, {0, 0}, {52, 52}), UiArt::Pause(), ink);
  auto* button = tile->AddComponent<platform::Button>();
  button->playClickSound = false;  // the page plays it
  // The page is looked up at each press, so it need not exist yet when the button is built. If
  // there is no main page, or it is of another type, the cast gives null and the press does
  // nothing.
  button->onClick = [] {
    if (auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage())) page->ButtonPauseGameClick();
  };
  refs.buttonPause = button;
}

// Covers the whole canvas without a panel, so the run can be seen through the light shade while
// the numbers count.
GameObject* CountdownDialog(Engine& engine, GameObject& canvas) {
  GameObject* dialog = Group(engine, "MessageTimeCount", &canvas);
  Picture(*dialog, nullptr, {0.02f, 0.04f, 0.12f, 0.3f});
  auto* count = dialog->AddComponent<MessageTimeCount>();
  count->textStartIn =
      HudText(engine, "TextStartIn", dialog, {0.5f, 0.5f}, {0, 90}, {440, 70}, 44, TextAnchor::middleCenter);
  dialog->SetActive(false);
  return dialog;
}

// Also builds the countdown that follows a pause, because the dialog needs a reference to it.
void PauseDialog(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  GameObject* panel = nullptr;
  GameObject* dialog = Dialog(engine, "MessagePauseGame", canvas, {380, 470}, panel);
  auto* pause = dialog->AddComponent<MessagePauseGame>();
  GameObject* resume = Rect(engine, "ButtonResume", panel, {0.5f, 0.5f}, {0, 110}, {170, 170});
  auto* round = Picture(*resume, nullptr, {0.25f, 0.75f, 0.35f, 1});
  // Half of the side of 170, which turns the square into a circle.
  round->cornerRadius = 85;
  round->shadowColor = {0, 0, 0, 0.3f};
  Picture(*Rect(engine, "Icon", resume, {0.5f, 0.5f}, {8, 0}, {110, 110}), UiArt::Resume(), {1, 1, 1, 1});
  SendsTo(*resume, *dialog, "ButtonCloseClick");
  // Without a settings dialog the button is left out, and textSetting and settingBox stay unset;
  // the home button keeps its place either way.
  if (refs.mesSetting) {
    GameObject* settings = nullptr;
    pause->textSetting =
        WideButton(engine, "ButtonSetting", panel, {0, -52}, UiArt::Gear(), {0.55f, 0.4f, 0.9f, 1}, settings);
    auto* button = settings->AddComponent<platform::Button>();
    button->playClickSound = false;  // the page plays it
    button->onClick = [] {
      if (auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage())) page->ButtonSettingClick();
    };
    pause->settingBox = refs.mesSetting;
  }
  GameObject* home = nullptr;
  pause->textGoHome =
      WideButton(engine, "ButtonHome", panel, {0, -150}, UiArt::Home(), {0.2f, 0.45f, 0.95f, 1}, home);
  // Written out instead of using SendsTo, which would turn the click sound off; here the button
  // keeps its own.
  home->AddComponent<platform::Button>()->onClick = [target = platform::Ref<GameObject>(dialog)] {
    if (GameObject* d = target.get()) platform::SendCall(*d, "ButtonHomeClick");
  };
  GameObject* countdown = CountdownDialog(engine, canvas);
  // The same object goes to the pause dialog and, below, into `refs`, so both work on one
  // countdown.
  pause->countTimeResume = countdown;
  pause->effectCount = RunDialogs::CountNumber();
  refs.mesPauseGame = dialog;
  refs.mesCountTime = countdown;
}

// The large round button carries its own timer: the ring is its child and has the same size, so it
// runs along the rim.
void SaveMeDialog(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  GameObject* panel = nullptr;
  GameObject* dialog = Dialog(engine, "MessageSaveMe", canvas, {400, 420}, panel);
  auto* box = dialog->AddComponent<MessageSaveMe>();
  // The component gets the panel besides its own object, so it can move or scale the box without
  // the backdrop.
  box->panel = panel->GetComponent<platform::RectTransform>();
  box->textSaveMe =
      HudText(engine, "TextSaveMe", panel, {0.5f, 1}, {0, -18}, {380, 70}, 48, TextAnchor::middleCenter);
  box->textSaveMe->color = {1, 0.85f, 0.2f, 1};
  GameObject* button = Rect(engine, "ButtonSaveMe", panel, {0.5f, 0.5f}, {0, 10}, {210, 210});
  auto* round = Picture(*button, nullptr, {0.2f, 0.45f, 0.95f, 1});
  round->cornerRadius = 105;
  round->shadowColor = {0, 0, 0, 0.3f};
  GameObject* ring = Rect(engine, "IconCooldown", button, {0.5f, 0.5f}, {0, 0}, {210, 210});
  box->iconCooldown = Picture(*ring, UiArt::Ring(), {1, 0.85f, 0.2f, 1});
  // Lets the ring be emptied around the circle by one amount between 0 and 1.
  box->iconCooldown->fillMethod = platform::FillMethod::radial360;
  Picture(*Rect(engine, "IconKey", button, {0.5f, 0.5f}, {0, 30}, {80, 80}), UiArt::Key(),
          {1, 0.85f, 0.2f, 1});
  box->textKey =
      HudText(engine, "TextKey", button, {0.5f, 0.5f}, {0, -38}, {180, 70}, 56, TextAnchor::middleCenter);
  SendsTo(*button, *dialog, "ButtonSaveMeClick");
  GameObject* owned = Rect(engine, "TotalKey", panel, {0.5f, 0}, {0, 24}, {200, 56});
  Picture(*Rect(engine, "Icon", owned, {0, 0.5f}, {30, 0}, {48, 48}), UiArt::Key(), {1, 0.85f, 0.2f, 1});
  box->totalTextKey =
      HudText(engine, "TextTotalKey", owned, {0, 0.5f}, {86, 0}, {110, 56}, 36, TextAnchor::middleLeft);
  box->totalTextKey->color = ink;
  box->totalTextKey->outlineColor = {0, 0, 0, 0};
  refs.mesSaveMeBox = dialog;
}

}  // namespace

namespace RunDialogs {

// The number drives itself: the animator scales it, and an event at the end of the count calls
// UpdateCountTime for the next value. Whoever makes one only has to give it its start.
platform::Prefab CountNumber() {
  return {"EffectCount", [](GameObject& root) {
            auto* rect = root.AddComponent<platform::RectTransform>();
            rect->sizeDelta = {200, 200};
            auto* text = root.AddComponent<platform::Text>();
            text->font = platform::Font::Create("Noto Sans", true);
            text->fontSize = 150;
            text->alignment = TextAnchor::middleCenter;
            text->color = {1, 0.85f, 0.2f, 1};
            text->outlineColor = {0.05f, 0.05f, 0.15f, 0.95f};
            text->outlineWidth = 5;
            auto* number = root.AddComponent<UpdateCountTime>();
            number->myText = text;
            auto* animator = root.AddComponent<platform::Animator>();
            // Keeps the count running while the game's own time is stopped, as it is in a pause.
            animator->unscaledTime = true;
            GameObject* self = &root;
            platform::AnimatorState count{"Count", 1, true};
            count.curve = [self](float t) {
              // The number shrinks during the first quarter and then rests: the scale is 1.4 at t
              // = 0, 1.2 at t = 0.125 and 1 from t = 0.25 on. Without the limit of 1 it would go
              // on shrinking.
              const float scale = glm::mix(1.4f, 1.0f, std::min(t * 4, 1.0f));
              // A plain pointer is enough here, because the curve belongs to an animator on this
              // same object.
              self->transform().localScale = {scale, scale, 1};
            };
            platform::Ref<UpdateCountTime> target = number;
            count.events.push_back({1, [target] {
                                      if (UpdateCountTime* n = target.get()) n->UpdateValueCount();
                                    }});
            // The state is moved away, so its curve and its event have to be in place before this.
            animator->AddState(std::move(count));
          }};
}

// The play interface is used without a test and has to be set. The loop at the end may meet empty
// references and skips them. Its order matters, because each dialog is moved to the last place:
// with nine children the settings go to index 8, then the language list takes 8 and pushes them to
// 7, which leaves the list on top.
void Build(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  GameObject& play = *refs.containUIPlay;
  PauseButton(engine, play, refs);
  SaveMeDialog(engine, canvas, refs);
  // Built after the revive dialog, so the pause dialog and its countdown lie over it.
  PauseDialog(engine, canvas, refs);
  // the settings open over the pause dialog, and the language list over the settings
  for (const platform::Ref<GameObject>& over : {refs.mesSetting, refs.listLanguageBox})
    if (GameObject* dialog = over.get()) dialog->SetSiblingIndex(canvas.childCount() - 1);
}

}  // namespace RunDialogs
