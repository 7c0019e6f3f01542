/*
 * Builds the settings and rate dialogs out of UiParts pieces and hands their widgets to the
 * MessageSetting and MessageRate components. Each builder makes the frame first, then adds the
 * component to the dialog, and then creates rows or buttons, storing every label in the component
 * and binding clicks to its methods. The row, pill, foot button and slider helpers keep the layout
 * numbers in one place. LinkLanguageList runs once both the settings box and the language list
 * exist.
 */
#include "scenes/DialogArt.hpp"

#include <functional>
#include <string>

#include "platform/Ref.hpp"
#include "platform/ui/AutoScaleUILabel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ButtonStatus.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"
#include "ui/MessageListLanguage.hpp"
#include "ui/MessageRate.hpp"
#include "ui/MessageSetting.hpp"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

constexpr Color ink{0.12f, 0.18f, 0.35f, 1};  // captions on the light panel
constexpr Color blue{0.2f, 0.45f, 0.95f, 1};  // the header band and the value buttons

// A dialog with its header band: the title and the close button.
struct Frame {
  // The component goes on dialog, while visible content is parented to panel.
  GameObject* dialog;
  GameObject* panel;
  platform::Text* title;
  GameObject* close;
};

// The order matters: Dialog fills in frame.panel by reference, and DialogHeader then builds on
// that panel and fills in frame.close.
Frame BuildFrame(Engine& engine, GameObject* canvas, const std::string& name, Vector2 size) {
  Frame frame{};
  frame.dialog = UiParts::Dialog(engine, name, *canvas, size, frame.panel);
  frame.title = UiParts::DialogHeader(engine, *frame.panel, frame.close);
  return frame;
}

// Measured down from the panel's top: the first row's centre lies at 84 + 14 + 27 = 125, and a
// step of 60 leaves a gap of 6 between rows 54 high.
constexpr float rowHeight = 54, rowStep = 60, firstRow = 84 + 14 + rowHeight / 2;

// A row of the settings panel: a light strip with its caption at the left.
GameObject* Row(Engine& engine, GameObject* panel, int index, const std::string& name,
                platform::Text*& caption) {
  // Adding half the height turns the row's centre into its top edge: row 0 lands at -98 and row 7
  // at -518.
  GameObject* row = Rect(engine, name, panel, {0.5f, 1}, {0, -(firstRow + rowStep * index) + rowHeight / 2},
                         {408, rowHeight});
  Picture(*row, nullptr, {0.45f, 0.58f, 0.9f, 0.14f})->cornerRadius = 14;  // a shade darker than the panel
  caption = HudText(engine, "Caption", row, {0, 0.5f}, {14, 0}, {224, rowHeight}, 19, TextAnchor::middleLeft);
  caption->color = ink;
  // A transparent outline switches off the text's border, which would look heavy on the light
  // panel.
  caption->outlineColor = {0, 0, 0, 0};
  caption->lineSpacing = 0.9f;
  return row;
}

// The value of a row: a rounded pill at the row's right that widens with its
// label. Returns the label.
platform::Text* ValuePill(Engine& engine, GameObject* row, Color color) {
  // The label is made a direct child of the pill; the settings dialog finds the pill again as the
  // label's parent to bind the click.
  GameObject* pill = Rect(engine, "Value", row, {1, 0.5f}, {-8, 0}, {114, 40});
  Picture(*pill, nullptr, color)->cornerRadius = 20;
  platform::Text* label =
      HudText(engine, "Label", pill, {0.5f, 0.5f}, {0, 1}, {100, 40}, 20, TextAnchor::middleCenter);
  label->outlineColor = {0, 0, 0, 0};
  // Without wrapping, a long value stays on one line and its width can drive the pill's.
  label->wrap = false;
  label->gameObject().AddComponent<platform::AutoScaleUILabel>()->background =
      pill->GetComponent<platform::RectTransform>();
  return label;
}

// A wide button of the panel's foot with its caption.
platform::Text* FootButton(Engine& engine, GameObject* panel, const std::string& name, float y, Color color,
                           GameObject*& button) {
  // The button goes out through the reference so the caller can bind it, while the caption is the
  // return value. y is measured up from the panel's bottom.
  button = Rect(engine, name, panel, {0.5f, 0}, {0, y}, {360, 52});
  auto* back = Picture(*button, nullptr, color);
  // Half the height of 52, which makes the ends fully round; change both together.
  back->cornerRadius = 26;
  back->shadowColor = {0, 0, 0, 0.25f};
  platform::Text* caption =
      HudText(engine, "Text", button, {0.5f, 0.5f}, {0, 1}, {340, 52}, 22, TextAnchor::middleCenter);
  caption->outlineColor = {0, 0, 0, 0};
  return caption;
}

// The sensitivity slider at a row's right: a track, its fill and a round knob.
platform::Slider* SensitivitySlider(Engine& engine, GameObject* row) {
  GameObject* track = Rect(engine, "Slider", row, {1, 0.5f}, {-22, 0}, {170, 14});
  Picture(*track, nullptr, {0.72f, 0.78f, 0.9f, 1})->cornerRadius = 7;
  GameObject* fill = UiParts::Group(engine, "Fill", track);
  auto* fillImage = Picture(*fill, nullptr, blue);
  fillImage->cornerRadius = 7;
  // The fill covers the whole track and is revealed from one side by its fill amount, so its
  // rounded shape is not resized.
  fillImage->fillMethod = platform::FillMethod::horizontal;
  GameObject* knob = Rect(engine, "Handle", track, {0, 0.5f}, {0, 0}, {34, 34});
  // A centred pivot puts the middle of the knob, not its edge, on the slider's position.
  knob->GetComponent<platform::RectTransform>()->pivot = {0.5f, 0.5f};
  auto* knobImage = Picture(*knob, nullptr, {1, 1, 1, 1});
  // Half of 34, which turns the square into a circle.
  knobImage->cornerRadius = 17;
  knobImage->shadowColor = {0, 0, 0, 0.35f};
  knobImage->shadowOffset = {0, -2};
  knobImage->shadowSoftness = 4;
  auto* slider = track->AddComponent<platform::Slider>();
  // The slider works through these references: the fill and handle show its value, and the knob is
  // the graphic it tints or reacts with.
  slider->fillImage = fillImage;
  slider->handle = knob->GetComponent<platform::RectTransform>();
  slider->targetGraphic = knobImage;
  return slider;
}

}  // namespace

namespace DialogArt {

// Rows 0 to 7 are placed by index, so inserting one means renumbering those below. Row 7 ends 572
// below the top of the 744 high panel and the upper foot button starts at 596, so a further row
// needs a taller panel.
MessageSetting* BuildSettingDialog(Engine& engine, GameObject* canvas) {
  const Frame frame = BuildFrame(engine, canvas, "MessageSetting", {440, 744});
  GameObject* panel = frame.panel;
  auto* box = frame.dialog->AddComponent<MessageSetting>();
  box->textTitle = frame.title;
  UiParts::Calls(*frame.close, box, &MessageSetting::ButtonCloseMessage);

  // a row with its value, a button unless `click` is null
  const auto valueRow = [&](int index, const std::string& name, platform::Ref<platform::Text>& caption,
                            platform::Ref<platform::Text>& value, void (MessageSetting::*click)()) {
    // Row writes to a plain pointer while the box holds a Ref, so a local carries the caption
    // across.
    platform::Text* captionText = nullptr;
    GameObject* row = Row(engine, panel, index, name, captionText);
    caption = captionText;
    // Blue marks a value that can be clicked, grey one that is merely shown.
    platform::Text* label = ValuePill(engine, row, click ? blue : Color{0.55f, 0.6f, 0.7f, 1});
    value = label;
    // The click belongs to the whole pill, which is the label's parent, not just to the text.
    if (click) UiParts::Calls(*label->gameObject().parent(), box, click);
    return label;
  };
  platform::Text* language =
      valueRow(0, "RowLanguage", box->textLanguage, box->valueLanguage, &MessageSetting::ButtonLanguageClick);
  // the language's flag rides at the pill's left edge
  GameObject* flag = Rect(engine, "Flag", language->gameObject().parent(), {0, 0.5f}, {-8, 0}, {48, 32});
  // With the pivot on its right side the flag spans -56 to -8 from the pill's left edge. As the
  // pill's child it moves along when a longer language name widens the pill.
  flag->GetComponent<platform::RectTransform>()->pivot = {1, 0.5f};
  auto* flagImage = Picture(*flag, nullptr, {1, 1, 1, 1});
  flagImage->cornerRadius = 4;
  box->iconFlag = flagImage;
  valueRow(1, "RowMusic", box->textBGMusic, box->valueVolumeBG, &MessageSetting::ButtonVolumeBGClick);
  valueRow(2, "RowSounds", box->textAGMusic, box->valueVolumeAT, &MessageSetting::ButtonVolumeATClick);
  valueRow(3, "RowEffects", box->textLevelEffect, box->valueReducedEffect,
           &MessageSetting::ButtonReducedEffects);
  valueRow(4, "RowSky", box->textSkyEffect, box->valueSkyEffect, nullptr);  // shown only
  platform::Text* sensitivityCaption = nullptr;
  GameObject* sensitivity = Row(engine, panel, 5, "RowSensitivity", sensitivityCaption);
  box->textSensitivity = sensitivityCaption;
  platform::Slider* slider = SensitivitySlider(engine, sensitivity);
  box->sliderSensitivity = slider;
  // The callback holds a Ref and checks it on each change, so it does nothing once the box is
  // gone.
  platform::Ref<MessageSetting> target = box;
  // The new value is ignored because SliderSensitivity takes no argument; the box has the slider
  // itself in sliderSensitivity.
  slider->onValueChanged = [target](float) {
    if (MessageSetting* b = target.get()) b->SliderSensitivity();
  };
  valueRow(6, "RowCompetitor", box->textCompetitor, box->valueCountryEnemy,
           &MessageSetting::ButtonCountryEnemy);
  valueRow(7, "RowCurvedWorld", box->textCurvedWorld, box->valueCurvedWorld,
           &MessageSetting::ButtonCurvedWorld);

  GameObject* privacy = nullptr;
  GameObject* quit = nullptr;
  box->textButtonPrivacyPolicy =
      FootButton(engine, panel, "ButtonPrivacyPolicy", 96, {0.25f, 0.6f, 0.55f, 1}, privacy);
  // This button covers 34 to 86 above the panel's bottom and the privacy button 96 to 148, which
  // leaves a gap of 10.
  box->textButtonQuitGame = FootButton(engine, panel, "ButtonQuitGame", 34, {0.92f, 0.36f, 0.32f, 1}, quit);
  UiParts::Calls(*privacy, box, &MessageSetting::ButtonPrivacyPolicy);
  UiParts::Calls(*quit, box, &MessageSetting::ButtonQuitGame);
  auto* status = privacy->AddComponent<platform::ButtonStatus>();
  // FootButton returns just the caption, so the background is fetched from the button it created.
  status->myBackground = privacy->GetComponent<platform::Image>();
  status->myText = box->textButtonPrivacyPolicy;
  // Repeats the colour given to FootButton above; if they differ, the button changes colour when
  // it is enabled again.
  status->enableColorBackground = {0.25f, 0.6f, 0.55f, 1};
  status->disableColorBackground = {0.7f, 0.74f, 0.8f, 1};
  status->disableColorText = {0.92f, 0.94f, 0.97f, 1};
  box->butPrivacyPolicy = status;
  return box;
}

// Built like the settings dialog but with fixed content. The stars are decoration without click
// handlers: (i - 2) * 62 puts them at -124, -62, 0, 62 and 124, centred on the panel, and a width
// of 56 leaves 6 between them.
MessageRate* BuildRateDialog(Engine& engine, GameObject* canvas) {
  const Frame frame = BuildFrame(engine, canvas, "MessageRate", {400, 360});
  auto* box = frame.dialog->AddComponent<MessageRate>();
  box->textTitle = frame.title;
  UiParts::Calls(*frame.close, box, &MessageRate::ButtonCloseClick);
  // five gold stars under the band
  for (int i = 0; i < 5; ++i)
    Picture(
        *Rect(engine, "Star" + std::to_string(i), frame.panel, {0.5f, 1}, {(i - 2) * 62.0f, -128}, {56, 56}),
        UiArt::XPoint(), {1, 0.8f, 0.15f, 1});
  platform::Text* note = HudText(engine, "TextNote", frame.panel, {0.5f, 0.5f}, {0, -30}, {360, 70}, 28,
                                 TextAnchor::middleCenter);
  note->color = ink;
  note->outlineColor = {0, 0, 0, 0};
  box->textNote = note;
  GameObject* rate = Rect(engine, "ButtonRate", frame.panel, {0.5f, 0}, {0, 28}, {240, 64});
  auto* back = Picture(*rate, nullptr, {0.2f, 0.7f, 0.3f, 1});
  // Half the button's height of 64, for fully round ends.
  back->cornerRadius = 32;
  back->shadowColor = {0, 0, 0, 0.3f};
  platform::Text* caption =
      HudText(engine, "Text", rate, {0.5f, 0.5f}, {0, 1}, {220, 64}, 30, TextAnchor::middleCenter);
  caption->outlineColor = {0, 0, 0, 0};
  box->textButton = caption;
  UiParts::Calls(*rate, box, &MessageRate::ButtonRateClick);
  return box;
}

// Links the two boxes in both directions, so each can reach the other's object. It is separate
// from the builders because both components must already exist.
void LinkLanguageList(MessageSetting& setting, MessageListLanguage& list) {
  setting.listLanguages = &list.gameObject();
  list.settingBox = &setting.gameObject();
}

}  // namespace DialogArt
