/*
 * Builds the shop page's object tree and hands its parts to the components that run it. Build
 * makes the page, puts a PageShopItems on the camera object that comes with it, and fills that
 * component's fields with texts, tabs and panels as they are created. BuildRow makes the frame
 * both lists share: a head that opens the row, an icon, two texts and a buy button. Build then
 * adds the components that differ between single-use items and upgrades. Clicks go to methods of
 * those components, so the code here sets up wiring and no shop rules.
 */
#include "scenes/ShopPage.hpp"

#include <string>

#include "items/EffectUpScore.hpp"
#include "meta/ButtonBuyItem.hpp"
#include "meta/ButtonDownItem.hpp"
#include "meta/ButtonUpgradesItem.hpp"
#include "meta/BuyItemController.hpp"
#include "meta/PageShopItems.hpp"
#include "meta/ShopData.hpp"
#include "meta/UpgradesController.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "scenes/PageParts.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"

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
constexpr Color tabOn{0.2f, 0.45f, 0.95f, 1}, tabOff{0.1f, 0.2f, 0.45f, 0.9f};
constexpr Color buyGreen{0.2f, 0.72f, 0.3f, 1};
// The note inside a row starts 84 down, just below the closed height of 80, so a closed row's mask
// cuts it off. Change these heights together with the offsets in BuildRow.
constexpr float rowClosed = 80, rowOpen = 160;

// Callers use the result unchecked, so the object must already carry a RectTransform.
platform::RectTransform* RectOf(GameObject* object) {
  return object->GetComponent<platform::RectTransform>();
}

// Stretches `object` across its parent, `top` and `bottom` reference pixels in from its edges and `side` from
// either side.
void Inset(GameObject* object, float top, float bottom, float side) {
  platform::RectTransform* rect = RectOf(object);
  rect->Stretch();
  // On a stretched rect sizeDelta is added to the parent's size, hence the minus signs. With top
  // 142, bottom 102 and side 8 the rect is 16 narrower and 244 lower than its parent, and its
  // middle moves by (102 - 142) / 2 = -20, which leaves 142 free above and 102 below.
  rect->sizeDelta = {-2 * side, -(top + bottom)};
  rect->SetAnchoredPosition({0, (bottom - top) / 2});
}

platform::Text* Label(Engine& engine, const std::string& name, GameObject* parent, Vector2 position,
                      Vector2 size, int fontSize, Color color) {
  platform::Text* text =
      HudText(engine, name, parent, {0, 1}, position, size, fontSize, TextAnchor::middleLeft);
  text->color = color;
  // The text stands dark on a light row, so the outline is made fully transparent.
  text->outlineColor = {0, 0, 0, 0};
  text->wrap = false;
  return text;
}

// A scrolling list filling `panel` below `top`; returns its content.
GameObject* List(Engine& engine, GameObject* panel, float top, platform::ScrollRect*& scroll) {
  GameObject* view = UiParts::Group(engine, "ScrollView", panel);
  Inset(view, top, 0, 0);
  // Goes back to the caller through the reference parameter, because each row's ButtonDownItem
  // needs the same ScrollRect as its list.
  scroll = view->AddComponent<platform::ScrollRect>();
  view->AddComponent<platform::RectMask>();
  GameObject* content = engine.CreateGameObject("Content", view);
  auto* rect = content->AddComponent<platform::RectTransform>();
  // laid out by the list as it first shows, and across it already before
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  // With the pivot on the top edge, added height extends the content downward and leaves the first
  // row in place.
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, 0};
  scroll->content = rect;
  return content;
}

// The parts of a fresh row that Build still has to wire up. These are plain pointers into the
// object tree; the struct owns nothing and is dropped after each loop pass.
struct Row {
  GameObject* row;
  platform::Text* name;
  platform::Text* note;  // the description, shown when the row is open
  GameObject* buy;
  platform::Text* buyCaption;
  platform::Text* cost;
};

// A row of the shop: a tap on it opens or closes it (ButDown); the buy button at its right.
Row BuildRow(Engine& engine, GameObject* content, platform::ScrollRect* scroll, const std::string& name,
             std::shared_ptr<platform::Sprite> icon, Color tint, const std::string& buyName) {
  Row r{};
  r.row = engine.CreateGameObject(name, content);
  auto* rect = r.row->AddComponent<platform::RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  // The width is relative to the content: 12 less than it, so 6 stay free on either side. The
  // height is absolute, since both vertical anchors are 1.
  rect->sizeDelta = {-12, rowClosed};
  auto* back = Picture(*r.row, nullptr, {1, 1, 1, 0.96f});
  back->cornerRadius = 16;
  // Cuts off what lies below the row's current height, which is how the note stays hidden until
  // the row opens.
  r.row->AddComponent<platform::RectMask>();
  GameObject* all = UiParts::Group(engine, "AllElements", r.row);
  GameObject* head = UiParts::Group(engine, "ButDown", all);
  auto* down = head->AddComponent<ButtonDownItem>();
  // ButtonDownItem gets the list around the row as well as the row's own rect, since a change of
  // one row's height concerns the rows beneath it and the scrolling.
  down->listItems = content;
  down->myScrollrect = scroll;
  down->layoutEdit = rect;
  down->minHeightItem = rowClosed;
  down->maxHeightItem = rowOpen;
  auto* toggle = head->AddComponent<platform::Button>();
  toggle->pressedScale = 1;
  // The click holds a Ref and asks it for the component each time, so a click that comes after the
  // component is gone does nothing.
  platform::Ref<ButtonDownItem> target = down;
  toggle->onClick = [target] {
    if (ButtonDownItem* d = target.get()) d->ButtonClick();
  };
  GameObject* tile = Rect(engine, "IconBack", all, {0, 1}, {10, -10}, {60, 60});
  Picture(*tile, nullptr, tint)->cornerRadius = 14;
  Picture(*Rect(engine, "Icon", tile, {0.5f, 0.5f}, {0, 0}, {46, 46}), std::move(icon), {1, 1, 1, 1});
  r.name = Label(engine, "Name", all, {80, -8}, {200, 34}, 21, ink);
  // Starts at 84 and is 70 high, so it ends at 154, inside the open height of 160. The width of 0
  // is replaced below, once the rect spans the row.
  r.note = HudText(engine, "Detail", all, {0, 1}, {14, -84}, {0, 70}, 17, TextAnchor::upperLeft);
  r.note->color = ink;
  r.note->outlineColor = {0, 0, 0, 0};
  auto* noteRect = RectOf(&r.note->gameObject());
  noteRect->anchorMax = {1, 1};
  // Spans the row less 28: the text begins 14 from the left edge and so ends 14 before the right
  // one.
  noteRect->sizeDelta = {-28, 70};
  noteRect->pivot = {0, 1};
  // Placed 12 from the top and 56 high, it ends at 68, within the closed height of 80, so buying
  // needs no opened row.
  r.buy = Rect(engine, buyName, all, {1, 1}, {-10, -12}, {124, 56});
  auto* buyBack = Picture(*r.buy, nullptr, buyGreen);
  buyBack->cornerRadius = 16;
  buyBack->shadowColor = {0, 0, 0, 0.25f};
  // The caption (22 high) takes the upper part of the 56 high button, the coin and the cost (30
  // high) the lower part.
  r.buyCaption = HudText(engine, "Text", r.buy, {0.5f, 1}, {0, -2}, {116, 22}, 15, TextAnchor::middleCenter);
  r.buyCaption->wrap = false;
  Picture(*Rect(engine, "Coin", r.buy, {0, 0}, {8, 6}, {24, 24}), UiArt::Coin(), {1, 0.85f, 0.2f, 1});
  r.cost = HudText(engine, "Cost", r.buy, {1, 0}, {-6, 2}, {86, 30}, 21, TextAnchor::middleRight);
  r.cost->wrap = false;
  return r;
}

}  // namespace

namespace ShopPage {

GameObject* Build(Engine& engine, GameObject& canvas, const ShopData& data) {
  GameObject* camera = nullptr;
  GameObject* page = PageParts::Page(engine, canvas, "ContainShopItem", {0.2f, 0.42f, 0.85f, 1},
                                     {0.06f, 0.12f, 0.32f, 1}, camera);
  // The page component sits on the camera object that Page hands back through its last argument,
  // not on the page object that Build returns.
  auto* shop = camera->AddComponent<PageShopItems>();
  const PageParts::TopBar bar = PageParts::BuildTopBar(engine, page);
  shop->textCoin = bar.coins;
  shop->textKey = bar.keys;
  shop->textHighScore = bar.best;
  shop->effectHighScore = bar.bestEffect;

  // the tabs
  platform::Image* tabs[2] = {};
  const char* tabNames[2] = {"ShopTabItems", "ShopTabUpgrades"};
  for (int i = 0; i < 2; ++i) {
    platform::Text* caption = PageParts::CaptionButton(engine, tabNames[i], page, {0, 1}, {0, -76}, {0, 56},
                                                       i == 0 ? tabOn : tabOff, 24);
    platform::RectTransform* rect = RectOf(caption->gameObject().parent());
    // Tab 0 spans the page's width from 0 to 0.5, tab 1 from 0.5 to 1.
    rect->anchorMin = {0.5f * static_cast<float>(i), 1};
    rect->anchorMax = {0.5f * static_cast<float>(i + 1), 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {-18, 56};
    // Each tab is 18 narrower than its half, 9 on either side; the shift of 3 toward the middle
    // makes that 12 at the page's edge and 6 at the centre, so the gap between the tabs is 12 too.
    rect->SetAnchoredPosition({i == 0 ? 3.0f : -3.0f, -76});
    auto* captionRect = RectOf(&caption->gameObject());
    captionRect->Stretch();
    captionRect->sizeDelta = {-12, -4};
    tabs[i] = caption->gameObject().parent()->GetComponent<platform::Image>();
    (i == 0 ? shop->textBuyItemA : shop->textUpgradeA) = caption;
  }
  // Has to come after the loop, which fills `tabs`.
  shop->tabBuyItem = UiParts::Calls(tabs[0]->gameObject(), shop, &PageShopItems::ButtonBuyItemClick);
  shop->tabUpgrades = UiParts::Calls(tabs[1]->gameObject(), shop, &PageShopItems::ButtonUpgradesClick);
  shop->colorTabOn = tabOn;
  shop->colorTabOff = tabOff;

  // the two tab pages between the tabs and the bottom bar
  GameObject* items = UiParts::Group(engine, "PanelBuyItem", page);
  // The tabs end at 76 + 56 = 132 from the top, so the panels begin 10 below them.
  Inset(items, 142, 102, 8);
  GameObject* upgrades = UiParts::Group(engine, "PanelUpgrades", page);
  Inset(upgrades, 142, 102, 8);
  // The page starts on the items tab, in step with the colours the loop gave the two tabs.
  upgrades->SetActive(false);
  shop->panelBuyItem = items;
  shop->panelUpgrades = upgrades;
  shop->textSingleUse =
      HudText(engine, "TextSingleUse", items, {0.5f, 1}, {0, 0}, {440, 34}, 22, TextAnchor::middleCenter);
  shop->textSingleUse->wrap = false;

  platform::ScrollRect* itemList = nullptr;
  // The 40 at the top leave room for the 34 high TextSingleUse line.
  GameObject* itemContent = List(engine, items, 40, itemList);
  // `name` and `note` point at fields of the page component, so one loop can fill a different pair
  // for each row.
  struct Single {
    int code;
    std::shared_ptr<platform::Sprite> icon;
    Color tint;
    PageShopItems::TextRef* name;
    PageShopItems::TextRef* note;
  };
  // The codes run from 2 to 5 and are not the array's indices; they go into the object names and
  // both components of the row.
  const Single singles[] = {
      {2, UiArt::Board(), {1, 0.45f, 0.3f, 1}, &shop->textHoverboard, &shop->textHoverboardNote},
      {3, UiArt::Chest(), {0.55f, 0.3f, 0.9f, 1}, &shop->textChestBox, &shop->textChestBoxNote},
      {4, UiArt::HeadStart(), {0.25f, 0.7f, 1, 1}, &shop->textHeadStart, &shop->textHeadStartNote},
      {5, UiArt::ScoreBooster(), {1, 0.7f, 0.15f, 1}, &shop->textScoreBooster, &shop->textScoreBoosterNote}};
  for (const Single& single : singles) {
    const std::string code = std::to_string(single.code);
    Row r = BuildRow(engine, itemContent, itemList, "RowItem" + code, single.icon, single.tint,
                     "ShopItem" + code);
    *single.name = r.name;
    *single.note = r.note;
    // The captions gather in one list: the four item rows first, then the six upgrade rows.
    shop->textBuy.emplace_back(r.buyCaption);
    // One text with two users: BuyItemController has it as its total, the buy button as its note.
    platform::Text* stock = Label(engine, "Total", r.name->gameObject().parent(), {80, -48}, {200, 26}, 17,
                                  {0.25f, 0.35f, 0.6f, 1});
    auto* line = r.row->AddComponent<BuyItemController>();
    line->codeItem = single.code;
    line->textTotal = stock;
    shop->listSingleItems.emplace_back(line);
    auto* buy = r.buy->AddComponent<ButtonBuyItem>();
    buy->codeItem = single.code;
    // Read once while the page is built; a later change in `data` does not reach the button.
    buy->price = data.ItemPrice(single.code);
    buy->textCost = r.cost;
    buy->textNote = stock;
    buy->textCoin = bar.coins;
    buy->page = shop;
    UiParts::Calls(*r.buy, buy, &ButtonBuyItem::ButtonClick);
  }

  platform::ScrollRect* upgradeList = nullptr;
  GameObject* upgradeContent = List(engine, upgrades, 0, upgradeList);
  struct Upgrade {
    std::shared_ptr<platform::Sprite> icon;
    Color tint;
    PageShopItems::TextRef* name;
    PageShopItems::TextRef* note;
  };
  // The position in this array is the upgrade's code, so the order matters and the loop's count of
  // 6 must match it.
  const Upgrade rows[] = {
      {UiArt::Jetpack(), {0.95f, 0.35f, 0.3f, 1}, &shop->textJetpack, &shop->textJetpackNote},
      {UiArt::Sneaker(), {0.3f, 0.8f, 0.4f, 1}, &shop->textSuperSneaker, &shop->textSuperSneakerNote},
      {UiArt::Magnet(), {0.85f, 0.25f, 0.35f, 1}, &shop->textMagnet, &shop->textMagnetNote},
      {UiArt::XPoint(), {1, 0.7f, 0.15f, 1}, &shop->textMultiplier, &shop->textMultiplierNote},
      {UiArt::HeadStart(), {0.25f, 0.7f, 1, 1}, &shop->textHoverbike, &shop->textHoverbikeNote},
      {UiArt::Board(), {1, 0.45f, 0.3f, 1}, &shop->textHoverboardU, &shop->textHoverboardUNote}};
  for (int code = 0; code < 6; ++code) {
    const Upgrade& upgrade = rows[code];
    const std::string name = std::to_string(code);
    Row r = BuildRow(engine, upgradeContent, upgradeList, "RowUpgrade" + name, upgrade.icon, upgrade.tint,
                     "ShopUpgrade" + name);
    *upgrade.name = r.name;
    *upgrade.note = r.note;
    shop->textBuy.emplace_back(r.buyCaption);
    GameObject* all = r.name->gameObject().parent();
    GameObject* track = Rect(engine, "Progress", all, {0, 1}, {80, -52}, {190, 14});
    Picture(*track, nullptr, {0.8f, 0.84f, 0.92f, 1})->cornerRadius = 7;
    GameObject* fill = UiParts::Group(engine, "Fill", track);
    auto* level = Picture(*fill, nullptr, {0.25f, 0.75f, 0.35f, 1});
    level->cornerRadius = 7;
    level->fillMethod = platform::FillMethod::horizontal;
    // Shares its place with the progress bar (48 to 74 down against 52 to 66), which is why the
    // button gets both the bar and this text.
    platform::Text* error = Label(engine, "Error", all, {80, -48}, {200, 26}, 17, {0.25f, 0.35f, 0.6f, 1});
    auto* display = r.row->AddComponent<UpgradesController>();
    display->codeItem = code;
    display->progressBox = level;
    display->textCost = r.cost;
    display->textNote = error;
    auto* buy = r.buy->AddComponent<ButtonUpgradesItem>();
    buy->codeItem = code;
    // Same field name, different object: the button gets the whole track, while UpgradesController
    // above gets the fill image inside it.
    buy->progressBox = track;
    buy->textNote = error;
    buy->textCoin = bar.coins;
    buy->upgrades = display;
    UiParts::Calls(*r.buy, buy, &ButtonUpgradesItem::ButtonClick);
  }

  // The three callbacks each hold a Ref to the page component and do nothing once it is gone.
  shop->textPlay = PageParts::BuildBottomBar(
      engine, page,
      [ref = platform::Ref<PageShopItems>(shop)] {
        if (auto* p = ref.get()) p->ButtonGoHomeClick();
      },
      [ref = platform::Ref<PageShopItems>(shop)] {
        if (auto* p = ref.get()) p->ButtonRankClick();
      },
      [ref = platform::Ref<PageShopItems>(shop)] {
        if (auto* p = ref.get()) p->ButtonPlayClick();
      });
  return page;
}

}  // namespace ShopPage
