/*
 * Builds the widgets and lists through which missions and challenges reach the player. Both
 * dialogs start in the Frame template, which creates the parts they share, stores them in the
 * given controller and returns an inactive content block; each dialog function then adds its own
 * widgets to that block. The run panels also start inactive and are handed on through the passed
 * references or, for the prize, through Modules. The list functions pair pictures, letters and
 * models by position, so their order matters.
 */
#include "scenes/GoalArt.hpp"

#include "core/ChallengeLetters.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/TrackArt.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"
#include "ui/ChallengeController.hpp"
#include "ui/MissionsController.hpp"
#include "ui/PrizePanel.hpp"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

// Shared by the dialog texts, the item counts and the arrow between them, so that these keep one
// colour.
constexpr Color ink{0.12f, 0.18f, 0.35f, 1};
constexpr Color glass{0.05f, 0.08f, 0.2f, 0.62f};
// Tints both the required item's icon in the dialog and the mission icon during a run.
constexpr Color itemTint{1, 0.85f, 0.3f, 1};

platform::Text* PanelText(Engine& engine, const std::string& name, GameObject* parent, Vector2 position,
                          Vector2 size, int fontSize) {
  // The anchor is the panel's top centre, so callers pass negative y values to go down from the
  // top edge: -104 for the info line, -300 for the note.
  platform::Text* text =
      HudText(engine, name, parent, {0.5f, 1}, position, size, fontSize, TextAnchor::middleCenter);
  text->color = ink;
  // Zero alpha hides the outline, whatever HudText set for it.
  text->outlineColor = {0, 0, 0, 0};
  return text;
}

// What both dialogs have: the band with the title and the close button, the
// line under it, the note, the "none" text and the Apply/Cancel button.
// Returns the panel.
template <class Controller>
GameObject* Frame(Engine& engine, GameObject& canvas, const std::string& name, Controller& controller) {
  GameObject* panel = nullptr;
  // Dialog hands the inner panel back through its last argument. DialogHeader dereferences that
  // pointer and fills `close` in the same way, so these calls must keep their order.
  GameObject* dialog = UiParts::Dialog(engine, "Message" + name, canvas, {440, 560}, panel);
  GameObject* close = nullptr;
  controller.messageBox = dialog;
  controller.textTitle = UiParts::DialogHeader(engine, *panel, close);
  close->name = name + "Close";
  // The click handlers outlive this call, so they capture a Ref by value instead of the
  // `controller` parameter. Each click asks it for the controller again and does nothing when it
  // gets null.
  platform::Ref<Controller> target = &controller;
  auto* closeButton = close->AddComponent<platform::Button>();
  closeButton->playClickSound = false;  // the controller plays it
  closeButton->onClick = [target] {
    if (Controller* c = target.get()) c->ButtonCloseClick();
  };
  controller.textInfo = PanelText(engine, "TextInfo", panel, {0, -104}, {400, 40}, 26);
  platform::Text* none = PanelText(engine, "TextNoContent", panel, {0, -200}, {400, 110}, 34);
  none->color = {0.85f, 0.25f, 0.2f, 1};
  controller.textNoContent = none;
  platform::Text* note = PanelText(engine, "TextNote", panel, {0, -300}, {392, 150}, 19);
  note->lineSpacing = 0.95f;
  controller.textNote = note;

  GameObject* apply = Rect(engine, name + "Apply", panel, {0.5f, 0}, {0, 30}, {260, 66});
  // colorApply is read once, here, so the controller must hold its colour before the dialog is
  // built.
  auto* back = Picture(*apply, nullptr, controller.colorApply);
  // Half of the button's height of 66, which rounds its ends fully.
  back->cornerRadius = 33;
  back->shadowColor = {0, 0, 0, 0.3f};
  controller.imageButApplyCancel = back;
  platform::Text* caption =
      HudText(engine, "Text", apply, {0.5f, 0.5f}, {0, 1}, {240, 66}, 30, TextAnchor::middleCenter);
  caption->outlineColor = {0, 0, 0, 0};
  controller.textApplyCancel = caption;
  auto* applyButton = apply->AddComponent<platform::Button>();
  applyButton->playClickSound = false;
  applyButton->onClick = [target] {
    if (Controller* c = target.get()) c->ButtonApplyCancelClick();
  };
  // the goal's block, where the "none" text stands when there is none
  GameObject* content = Rect(engine, "ParentContent", panel, {0.5f, 1}, {0, -200}, {400, 120});
  Picture(*content, nullptr, {0.45f, 0.58f, 0.9f, 0.14f})->cornerRadius = 18;
  // The block and the "none" text share the same place at y -200; starting inactive keeps the
  // empty block from covering that text.
  content->SetActive(false);
  controller.parentContent = content;
  // Callers parent their own widgets to this block, so hiding it hides them together.
  return content;
}

// An icon with its "x" count under it in the content block.
platform::Text* IconCount(Engine& engine, GameObject* content, const std::string& name, float x,
                          platform::Ref<platform::Image>& icon, Color tint) {
  // The image goes out through `icon` and the count through the return value. No sprite is set
  // here: the icon is only a tinted picture until someone assigns one.
  icon = Picture(*Rect(engine, "Icon" + name, content, {0.5f, 0.5f}, {x, 14}, {76, 76}), nullptr, tint);
  platform::Text* count =
      HudText(engine, "Num" + name, content, {0.5f, 0.5f}, {x, -40}, {150, 36}, 28, TextAnchor::middleCenter);
  count->color = ink;
  count->outlineColor = {0, 0, 0, 0};
  // Keeps a long count on one line instead of breaking it inside the 150 wide box.
  count->wrap = false;
  return count;
}

// A letter of the challenge panel's word, centred in its row.
void Letter(GameObject& object) {
  auto* rect = object.AddComponent<platform::RectTransform>();
  rect->sizeDelta = {40, 56};
  auto* text = object.AddComponent<platform::Text>();
  // The font is chosen when the letter is created, so a letter made from the prefab later takes
  // the language current at that time.
  text->font = AllLanguages::FontA(Modules::indexLanguage);
  text->fontSize = 40;
  text->alignment = TextAnchor::middleCenter;
  text->wrap = false;
}

}  // namespace

namespace GoalArt {

std::vector<ListMissionsClass> MissionItems() {
  // Entry i is paired with GoalItemModel(i), so this order must follow TrackArt's goal items.
  // Raising goalItems without adding an icon still compiles and leaves a null sprite at the end;
  // lowering it below three does not compile.
  const std::shared_ptr<platform::Sprite> icons[TrackArt::goalItems] = {UiArt::Trophy(), UiArt::Heart(),
                                                                        UiArt::Crown()};
  std::vector<ListMissionsClass> items;
  for (int i = 0; i < TrackArt::goalItems; ++i) items.push_back({icons[i], TrackArt::GoalItemModel(i)});
  return items;
}

std::vector<ListChallengeClass> Letters() {
  std::vector<ListChallengeClass> letters;
  // Gives 26 entries in alphabetical order, so a letter's index is its distance from 'A': 'C' is
  // entry 2.
  for (char c = 'A'; c <= 'Z'; ++c) letters.push_back({std::string(1, c), TrackArt::LetterModel(c)});
  return letters;
}

Modules::PictureList PrizeIcons() {
  // The position in this list is the prize kind, so reordering it would show the wrong picture for
  // a prize.
  return {UiArt::Coin(), UiArt::Key(), UiArt::Board(), UiArt::HeadStart(), UiArt::ScoreBooster()};
}

void BuildMissionsDialog(Engine& engine, GameObject& canvas, MissionsController& controller) {
  GameObject* content = Frame(engine, canvas, "Missions", controller);
  // The block's centre is x 0: the required item goes 100 to the left, the result 100 to the
  // right, and the arrow stands between them.
  controller.numRequire = IconCount(engine, content, "Require", -100, controller.iconRequire, itemTint);
  controller.numResult =
      IconCount(engine, content, "Result", 100, controller.iconResult, {1, 0.85f, 0.2f, 1});
  // The half turn about z flips the shared arrow sprite within the panel's plane, so no second
  // picture is needed.
  Picture(*Rect(engine, "Arrow", content, {0.5f, 0.5f}, {0, 14}, {44, 44}), UiArt::Arrow(), ink)
      ->gameObject()
      .transform()
      .SetLocalEulerAngles({0, 0, 180});
}

void BuildChallengeDialog(Engine& engine, GameObject& canvas, ChallengeController& controller) {
  GameObject* content = Frame(engine, canvas, "Challenge", controller);
  platform::Text* word =
      HudText(engine, "TextValue", content, {0.5f, 0.5f}, {0, 0}, {380, 100}, 64, TextAnchor::middleCenter);
  word->color = {1, 0.55f, 0.1f, 1};
  word->outlineColor = {0.1f, 0.1f, 0.2f, 0.85f};
  // The word must stay on one line, as the box has height for a single row at font size 64.
  word->wrap = false;
  controller.textValueText = word;
}

// All three panels are created once under `play` and switched off at the end of their own block,
// so a run starts with none of them showing.
void BuildRunPanels(Engine& engine, GameObject& play, PageMainGame::SceneReferences& refs) {
  // the mission's count on the left, under the next score to beat
  GameObject* missions = Rect(engine, "PanelMissions", &play, {0, 1}, {10, -166}, {150, 56});
  Picture(*missions, nullptr, glass)->cornerRadius = 16;
  Picture(*Rect(engine, "IconMissions", missions, {0, 0.5f}, {6, 0}, {46, 46}), nullptr, itemTint);
  // Holder and text carry the same name on purpose of nesting: a lookup by "TextMissions" directly
  // under the panel finds this holder, while the Text component is on its child.
  GameObject* holder = Rect(engine, "TextMissions", missions, {0, 0.5f}, {56, 0}, {90, 52});
  platform::Text* count =
      HudText(engine, "TextMissions", holder, {0.5f, 0.5f}, {0, 0}, {90, 52}, 28, TextAnchor::middleCenter);
  count->wrap = false;
  missions->SetActive(false);
  refs.panelMissions = missions;

  // the word across the screen, under the panels at the top
  GameObject* challenge = Rect(engine, "PanelChallenge", &play, {0.5f, 1}, {0, -252}, {300, 60});
  Picture(*challenge, nullptr, {1, 1, 1, 0.85f})->cornerRadius = 18;
  GameObject* row = Rect(engine, "Content", challenge, {0.5f, 0.5f}, {0, 0}, {300, 60});
  auto* letters = row->AddComponent<ChallengeLetters>();
  letters->step = 36;
  // One letter exists from the start. It and the prefab below go through the same Letter function,
  // so a change of size or font reaches both.
  Letter(*engine.CreateGameObject("Text", row));
  // The lambda captures nothing, so the prefab can be used long after this function has returned.
  letters->letter = {"Letter", [](GameObject& root) { Letter(root); }};
  challenge->SetActive(false);
  refs.panelChallenge = challenge;

  // the prize in the middle of the screen: a glow, then the picture, the amount and a title
  GameObject* prize = Rect(engine, "PanelBonus", &play, {0.5f, 0.5f}, {0, 120}, {260, 200});
  Picture(*UiParts::Group(engine, "Glow", prize), nullptr, glass)->cornerRadius = 30;
  GameObject* shown = Rect(engine, "Prize", prize, {0.5f, 0.5f}, {0, 0}, {260, 200});
  Picture(*Rect(engine, "Icon", shown, {0.5f, 0.5f}, {0, 28}, {110, 110}), nullptr, {1, 0.85f, 0.2f, 1});
  platform::Text* amount =
      HudText(engine, "Amount", shown, {0.5f, 0}, {0, 10}, {240, 56}, 44, TextAnchor::middleCenter);
  amount->wrap = false;
  HudText(engine, "Title", shown, {0.5f, 1}, {0, 30}, {300, 44}, 30, TextAnchor::middleCenter);
  // Added last, when the glow, the icon, the amount and the title already exist below the panel.
  prize->AddComponent<PrizePanel>();
  prize->SetActive(false);
  // The prize panel is reached through this global and not through `refs`; building the run panels
  // again replaces the pointer.
  Modules::panelBonus = prize;
}

}  // namespace GoalArt
