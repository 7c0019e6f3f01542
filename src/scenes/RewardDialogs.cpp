/*
 * Builds the pages and dialogs that give rewards and wires each to the component that runs it.
 * Every builder makes its object tree under the canvas, adds the component, fills its fields and
 * binds the buttons to its methods; captions that the main page owns go into `refs` instead. Build
 * runs the builders and publishes the results through `refs` and Modules. The house card takes
 * another way: it becomes the rewarded provider of the ADSController made at the end. Build reads
 * the totals' texts from `refs`, so these have to be set before it is called.
 */
#include "scenes/RewardDialogs.hpp"

#include <string>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/CooldownReward.hpp"
#include "meta/HouseCard.hpp"
#include "meta/MessageBonusFirst.hpp"
#include "meta/MessageBuyKeys.hpp"
#include "meta/PageOpenMysteryBox.hpp"
#include "meta/ShopData.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/RenderTexture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Modal.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/PageParts.hpp"
#include "scenes/TrackArt.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"
#include "services/ADSController.hpp"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

constexpr Color ink{0.12f, 0.18f, 0.35f, 1};
constexpr Color green{0.2f, 0.72f, 0.3f, 1}, red{0.9f, 0.3f, 0.25f, 1};
constexpr Color gold{1, 0.85f, 0.2f, 1};

// Positions are measured from the middle of the parent's top edge, so a negative y goes down into
// the panel.
platform::Text* InkText(Engine& engine, const std::string& name, GameObject* parent, Vector2 position,
                        Vector2 size, int fontSize) {
  platform::Text* text =
      HudText(engine, name, parent, {0.5f, 1}, position, size, fontSize, TextAnchor::middleCenter);
  text->color = ink;
  text->outlineColor = {0, 0, 0, 0};
  return text;
}

// The box page over the whole screen: balances and boxes left at the top, the box and its glow in the
// middle, the prize's name and description under it and the status at the foot.
GameObject* BuildBoxPage(Engine& engine, GameObject& canvas, const ShopData& data) {
  platform::Ref<platform::Camera> view;
  // The stage's camera draws by layer, and the house card's stage draws the same one. Only
  // distance keeps one view's models out of the other, so this stage lies at y -1000 and the house
  // card's at -2000.
  GameObject* stage = PageParts::Stage(engine, "BoxStage", {0, -1000, 0}, {0.24f, 0.13f, 0.5f, 1}, view);
  GameObject* camera = nullptr;
  // The clear top lets the 3D view through, and the half-clear bottom darkens it behind the texts
  // at the foot.
  GameObject* page =
      PageParts::Page(engine, canvas, "ContainOpenBox", {0, 0, 0, 0}, {0.08f, 0.05f, 0.25f, 0.5f}, camera);
  auto* box = camera->AddComponent<PageOpenMysteryBox>();
  // The stage is not a child of the page, so hiding the page does not hide it; the controller
  // needs this reference to switch it.
  box->stage = stage;
  box->stageCamera = view;
  // the whole page takes the tap
  GameObject* tap = UiParts::Group(engine, "BoxPage", page);
  UiParts::Calls(*tap, box, &PageOpenMysteryBox::TapScene);
  // A pressed button would otherwise change its size, which makes no sense for an area as large as
  // the page. The Button is there only after the Calls above.
  tap->GetComponent<platform::Button>()->pressedScale = 1;
  box->textCoin = UiParts::Chip(engine, "TotalCoin", page, {12, -12}, 176, UiArt::Coin(), gold);
  box->textKey = UiParts::Chip(engine, "TotalKey", page, {196, -12}, 112, UiArt::Key(), {0.35f, 0.9f, 1, 1});
  box->textBox = UiParts::Chip(engine, "TotalBox", page, {316, -12}, 120, UiArt::Chest(), {0.8f, 0.6f, 1, 1});
  GameObject* aura = Rect(engine, "Aura", page, {0.5f, 0.58f}, {0, 0}, {380, 380});
  aura->GetComponent<platform::RectTransform>()->pivot = {0.5f, 0.5f};  // it turns about its centre
  Picture(*aura, UiArt::Ring(), {1, 0.85f, 0.3f, 0.55f});
  box->pointBox = Rect(engine, "PointBox", page, {0.5f, 0.58f}, {0, 0}, {220, 220});
  // The box is the pickup model from the track, enlarged 1.8 times; as a prefab it is not made
  // until the controller asks for one.
  box->mysteryBox = {
      "MysteryBox", [](GameObject& root) {
        TrackArt::PickupModel(root, TypeItems::mysteryBox)->transform().localScale = {1.8f, 1.8f, 1.8f};
      }};
  // Starts without a sprite; the controller has the pictures in listItemBonus to choose from.
  auto* prize =
      Picture(*Rect(engine, "ItemBonus", page, {0.5f, 0.58f}, {0, 0}, {180, 180}), nullptr, {1, 1, 1, 1});
  box->effectAuraUse = aura;
  box->itemBonus = prize;
  box->listItemBonus = {UiArt::Coin(), UiArt::Key(), UiArt::Board(), UiArt::HeadStart(),
                        UiArt::ScoreBooster()};
  // The 5 has to agree with the number of pictures above, and both valueItem and prizeRanges need
  // at least as many entries.
  for (int i = 0; i < 5; ++i) box->valueItem[i] = data.prizeRanges[i];
  box->textTitleItem =
      HudText(engine, "TextTitleItem", page, {0.5f, 0.3f}, {0, 0}, {440, 60}, 34, TextAnchor::middleCenter);
  box->textTitleItem->color = gold;
  // Aligned to the top, so a short note stays close under the title and a longer one grows
  // downwards.
  box->textNoteItem =
      HudText(engine, "TextNoteItem", page, {0.5f, 0.3f}, {0, -64}, {420, 70}, 20, TextAnchor::upperCenter);
  box->textStatus =
      HudText(engine, "TextStatus", page, {0.5f, 0}, {0, 60}, {440, 60}, 32, TextAnchor::middleCenter);
  return page;
}

// A free-reward dialog: its text, the bar of the wait, its status and the watch button.
GameObject* BuildCooldown(Engine& engine, GameObject& canvas, bool keys, int seconds, platform::Text* count) {
  // One builder serves both rewards: `keys` selects the object names, the icon and its tint, while
  // `seconds` and `count` bring that reward's wait and its total in the menu.
  GameObject* panel = nullptr;
  GameObject* dialog = UiParts::Dialog(engine, keys ? "GetKeysBox" : "GetSkisBox", canvas, {400, 470}, panel);
  GameObject* close = nullptr;
  platform::Text* title = UiParts::DialogHeader(engine, *panel, close);
  // Both dialogs give their close button this name, so a search by name has to start from the
  // dialog wanted.
  close->name = "FreeClose";
  auto* reward = dialog->AddComponent<CooldownReward>();
  reward->keys = keys;
  reward->secondsCooldown = seconds;
  reward->textTitle = title;
  // This text belongs to the menu and not to the dialog, so the component can bring the total
  // there up to date.
  reward->textNumMenu = count;
  Picture(*Rect(engine, "Icon", panel, {0.5f, 1}, {0, -140}, {96, 96}), keys ? UiArt::Key() : UiArt::Board(),
          keys ? Color{0.2f, 0.75f, 0.95f, 1} : Color{1, 0.45f, 0.3f, 1});
  reward->textInfo = InkText(engine, "TextInfo", panel, {0, -236}, {360, 70}, 20);
  GameObject* track = Rect(engine, "Progress", panel, {0.5f, 1}, {0, -300}, {320, 22});
  Picture(*track, nullptr, {0.78f, 0.82f, 0.92f, 1})->cornerRadius = 11;
  auto* fill = Picture(*UiParts::Group(engine, "Fill", track), nullptr, green);
  fill->cornerRadius = 11;
  // The bar grows by its fill and not by its width: the picture covers the whole track of 320, and
  // an amount of 0.25 shows the first 80 units. It starts empty.
  fill->fillMethod = platform::FillMethod::horizontal;
  fill->fillAmount = 0;
  reward->runProgress = fill;
  reward->textStatus = InkText(engine, "TextStatus", panel, {0, -336}, {340, 36}, 22);
  platform::Text* watch = PageParts::CaptionButton(engine, keys ? "FreeKeysWatch" : "FreeBoardsWatch", panel,
                                                   {0.5f, 0}, {0, 18}, {260, 56}, green, 26);
  // Spelled out as UTF-8 bytes, so the encoding of the source does not matter.
  watch->text = "\xE2\x96\xB6";  // a play mark
  UiParts::Calls(*watch->gameObject().parent(), reward, &CooldownReward::ButtonViewAdsClick);
  UiParts::Calls(*close, reward, &CooldownReward::ButtonCloseClick);
  return dialog;
}

// The first-play bonus: the main page's captions, and OKAY.
GameObject* BuildBonusFirst(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  // Title, content and button caption all go into `refs`, because the main page supplies their
  // words; the component is bound only to the button that closes the box.
  GameObject* panel = nullptr;
  GameObject* dialog = UiParts::Dialog(engine, "BonusFirstBox", canvas, {400, 400}, panel);
  GameObject* header = Rect(engine, "Header", panel, {0.5f, 1}, {0, 0}, {400, 84});
  Picture(*header, nullptr, {0.2f, 0.45f, 0.95f, 1})->cornerRadius = 28;
  refs.textTitleBonusFirst =
      HudText(engine, "TextTitle", header, {0.5f, 0.5f}, {0, 0}, {360, 64}, 32, TextAnchor::middleCenter);
  Picture(*Rect(engine, "Icon", panel, {0.5f, 1}, {0, -150}, {100, 100}), UiArt::Coin(), gold);
  refs.textContentBonusFirst = InkText(engine, "TextContent", panel, {0, -260}, {360, 100}, 21);
  auto* bonus = dialog->AddComponent<MessageBonusFirst>();
  refs.textButtonBonusFirst =
      PageParts::CaptionButton(engine, "BonusFirstOkay", panel, {0.5f, 0}, {0, 20}, {240, 60}, green, 28);
  // The button is reached through its caption, so the field in `refs` has to be assigned before
  // this.
  UiParts::Calls(*refs.textButtonBonusFirst->gameObject().parent(), bonus,
                 &MessageBonusFirst::ButtonCloseBox);
  return dialog;
}

// The revive the keys do not pay for: the keys needed and held, Apply and Cancel.
GameObject* BuildBuyKeys(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs) {
  // The figures and the title go to the component, while the two button captions go into `refs`
  // for the main page.
  GameObject* panel = nullptr;
  GameObject* dialog = UiParts::Dialog(engine, "MessageBuyKeys", canvas, {400, 360}, panel);
  auto* keys = dialog->AddComponent<MessageBuyKeys>();
  GameObject* header = Rect(engine, "Header", panel, {0.5f, 1}, {0, 0}, {400, 84});
  Picture(*header, nullptr, {0.2f, 0.45f, 0.95f, 1})->cornerRadius = 28;
  keys->textTitle =
      HudText(engine, "TextTitle", header, {0.5f, 0.5f}, {0, 0}, {360, 64}, 30, TextAnchor::middleCenter);
  Picture(*Rect(engine, "IconNeed", panel, {0.5f, 1}, {-90, -150}, {64, 64}), UiArt::Key(),
          {0.2f, 0.75f, 0.95f, 1});
  keys->textNeedKeys = InkText(engine, "TextNeedKeys", panel, {-20, -150}, {100, 60}, 40);
  Picture(*Rect(engine, "IconTotal", panel, {0.5f, 1}, {-90, -220}, {48, 48}), UiArt::Key(),
          {0.5f, 0.6f, 0.7f, 1});
  keys->textTotalKeySave = InkText(engine, "TextTotalKeySave", panel, {-20, -220}, {100, 50}, 28);
  // Two buttons of 176 centred at -96 and 96 leave 16 units between them and 16 to each side of
  // the panel's 400.
  refs.textButApply =
      PageParts::CaptionButton(engine, "BuyKeysApply", panel, {0.5f, 0}, {-96, 20}, {176, 60}, green, 26);
  refs.textButCancel =
      PageParts::CaptionButton(engine, "BuyKeysCancel", panel, {0.5f, 0}, {96, 20}, {176, 60}, red, 26);
  UiParts::Calls(*refs.textButApply->gameObject().parent(), keys, &MessageBuyKeys::ButtonApply);
  UiParts::Calls(*refs.textButCancel->gameObject().parent(), keys, &MessageBuyKeys::ButtonCancel);
  return dialog;
}

// The house card over everything: what it offers, its price, the countdown ring and AdClose.
HouseCard* BuildHouseCard(Engine& engine, GameObject& canvas, const ShopData& data) {
  GameObject* card = UiParts::Group(engine, "HouseCard", &canvas);
  card->AddComponent<platform::Modal>();
  auto* house = card->AddComponent<HouseCard>();
  // Used for the card and for the stage camera alike, so the edge of the 3D picture does not show;
  // a change belongs here and not at either use.
  constexpr Color backdrop{0.05f, 0.08f, 0.22f, 1};
  Picture(*card, nullptr, backdrop);
  // the offer's 3D view, drawn into the picture in the middle on the card's own colour
  house->stage = PageParts::Stage(engine, "HouseStage", {0, -2000, 0}, backdrop, house->stageCamera);
  // As large as the "Icon" picture below, so the square view is neither stretched nor squeezed.
  // The picture starts with the emblem; the rendered view is not put into it here.
  house->stageCamera->targetTexture = std::make_shared<platform::RenderTexture>(300, 300);
  house->rewardSeconds = data.rewardSeconds;
  platform::Text* name =
      HudText(engine, "TextGame", card, {0.5f, 0.82f}, {0, 0}, {440, 80}, 56, TextAnchor::middleCenter);
  name->text = std::string(AllLanguages::gameName);
  name->color = gold;
  // Kept in a field as well as shown, so it is still at hand after the picture has been given
  // something else.
  house->emblem = UiArt::Tinted(UiArt::Trophy(), gold);
  house->icon =
      Picture(*Rect(engine, "Icon", card, {0.5f, 0.58f}, {0, 0}, {300, 300}), house->emblem, {1, 1, 1, 1});
  house->textName =
      HudText(engine, "TextName", card, {0.5f, 0.38f}, {0, 0}, {440, 60}, 36, TextAnchor::middleCenter);
  GameObject* price = Rect(engine, "Price", card, {0.5f, 0.3f}, {0, 0}, {220, 56});
  Picture(*price, nullptr, {0, 0, 0, 0.35f})->cornerRadius = 28;
  Picture(*Rect(engine, "Coin", price, {0, 0.5f}, {12, 0}, {40, 40}), UiArt::Coin(), gold);
  // Right-aligned, so longer prices grow towards the coin. The text runs from 54 to 204 of the 220
  // units, and the coin ends at 52.
  house->textPrice =
      HudText(engine, "TextPrice", price, {1, 0.5f}, {-16, 0}, {150, 50}, 32, TextAnchor::middleRight);
  GameObject* count = Rect(engine, "Countdown", card, {0.5f, 0}, {0, 90}, {110, 110});
  house->ring = Picture(*count, UiArt::Ring(), {0.35f, 0.95f, 0.45f, 1});
  // A radial fill lets the ring run down with the countdown by changing one amount between 0 and
  // 1.
  house->ring->fillMethod = platform::FillMethod::radial360;
  house->textCount =
      HudText(engine, "TextCount", count, {0.5f, 0.5f}, {0, 0}, {100, 100}, 44, TextAnchor::middleCenter);
  GameObject* close = Rect(engine, "AdClose", card, {1, 1}, {-16, -16}, {64, 64});
  // Half of the side of 64, which makes the square a circle.
  Picture(*close, nullptr, {1, 1, 1, 0.9f})->cornerRadius = 32;
  platform::Text* cross =
      HudText(engine, "Cross", close, {0.5f, 0.5f}, {0, 2}, {64, 64}, 32, TextAnchor::middleCenter);
  cross->text = "X";
  cross->color = ink;
  cross->outlineColor = {0, 0, 0, 0};
  UiParts::Calls(*close, house, &HouseCard::ButtonCloseClick);
  // Hidden last, when the card is complete; the component returned stays valid while its object is
  // inactive.
  card->SetActive(false);
  return house;
}

}  // namespace

namespace RewardDialogs {

// The order of the builders is also the order of the canvas's children, and later children are
// drawn over earlier ones. The house card therefore has to stay last to cover the dialogs that
// lead to it.
void Build(Engine& engine, GameObject& canvas, PageMainGame::SceneReferences& refs, const ShopData& data) {
  refs.containOpenBox = BuildBoxPage(engine, canvas, data);
  // The total's text is read from `refs` at this moment, so a text set there later would not reach
  // the dialog.
  refs.getKeysBox = BuildCooldown(engine, canvas, true, data.cooldownKeys, refs.textTotalKeys.get());
  refs.getSkisBox = BuildCooldown(engine, canvas, false, data.cooldownBoards, refs.textTotalSkis.get());
  // These two dialogs go into Modules and not into `refs`, so code without the main page's
  // references can open them.
  Modules::bonusFirstBox = BuildBonusFirst(engine, canvas, refs);
  Modules::mesNotEnoughKey = BuildBuyKeys(engine, canvas, refs);
  HouseCard* card = BuildHouseCard(engine, canvas, data);
  // Created without a parent, so the service does not depend on the canvas or on a page being
  // active.
  auto* ads = engine.CreateGameObject("ADSController")->AddComponent<ADSController>();
  // This assignment is the only link made between the service and the card.
  ads->rewardedProvider = card;
}

}  // namespace RewardDialogs
