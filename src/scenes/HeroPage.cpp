/*
 * Builds the page where characters and boards are shown and bought. It first sets up a 3D stage
 * with one template for each character and board, with prices and badges merged in from the shop
 * data, and publishes them. Then it builds the flat page over it: the top bar, two tabs with a
 * panel each and the bottom bar. Everything is wired into one PageConstructHero, whose methods the
 * buttons call. The templates must be published before the page part, which reads the sizes of
 * their lists.
 */
#include "scenes/HeroPage.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameSounds.hpp"
#include "items/EffectUpScore.hpp"
#include "meta/ListCharacterUse.hpp"
#include "meta/PageConstructHero.hpp"
#include "meta/ShopData.hpp"
#include "meta/SkisController.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "runner/ChangeMeshHoverboard.hpp"
#include "runner/CharacterData.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/ItemsBuilder.hpp"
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

// Used for the tabs' first look and also handed to PageConstructHero, so that later recolouring
// uses the same two values.
constexpr Color tabOn{0.2f, 0.45f, 0.95f, 1}, tabOff{0.1f, 0.2f, 0.45f, 0.9f};
constexpr Color sky{0.36f, 0.6f, 0.95f, 1};
constexpr Color gold{1, 0.8f, 0.15f, 1};

// Matches the exact lower-case word. Any other text gives a null sprite, which stands for no
// badge.
std::shared_ptr<platform::Sprite> Badge(const std::string& badge) {
  if (badge == "new") return UiArt::Tinted(UiArt::XPoint(), {0.35f, 0.95f, 0.4f, 1});
  if (badge == "hot") return UiArt::Tinted(UiArt::XPoint(), {1, 0.35f, 0.25f, 1});
  if (badge == "best") return UiArt::Tinted(UiArt::XPoint(), gold);
  return nullptr;
}

// Works on its own copy of `item` and returns it. An item without a shop entry keeps the cost it
// came with and gets its index as note: at index 3 with the callers' default it ends as cost
// 10000, note 3 and no badge. With an entry, cost, note and badge all come from the shop data.
ListCharacterUse::Template Priced(ListCharacterUse::Template item, const std::vector<ShopData::Good>& goods,
                                  int index) {
  item.note = index;
  if (const ShopData::Good* good = ShopData::Find(goods, item.code)) {
    item.cost = good->cost;
    item.note = good->note;
    item.iconSale = Badge(good->badge);
  }
  return item;
}

// A thumbnail: a light frame the model shows through, its highlight and its badge.
platform::Prefab Thumbnail(Vector2 size) {
  // The builder runs when a thumbnail is made, after this function has returned, so `size` is
  // captured by value and the engine is taken from the new root.
  return {"Thumbnail", [size](GameObject& root) {
            Engine& engine = root.engine();
            auto* rect = root.AddComponent<platform::RectTransform>();
            rect->sizeDelta = size;
            auto* back = Picture(root, nullptr, {1, 1, 1, 0.16f});
            back->cornerRadius = 16;
            GameObject* light = UiParts::Group(engine, "Highlight", &root);
            auto* ring = Picture(*light, nullptr, {1, 0.85f, 0.2f, 0.35f});
            ring->cornerRadius = 16;
            // The bar is 16 narrower than the thumbnail, so it follows the size: 84 for a
            // character's 100, 70 for a board's 86.
            Picture(*Rect(engine, "Bar", light, {0.5f, 0}, {0, 0}, {size.x - 16, 6}), nullptr, gold)
                ->cornerRadius = 3;
            light->SetActive(false);
            // Zero alpha keeps the badge invisible while it has no sprite; showing one takes both
            // a sprite and a visible colour.
            Picture(*Rect(engine, "Badge", &root, {1, 1}, {-2, -2}, {26, 26}), nullptr, {1, 1, 1, 0});
            // Only the press effect is set here; the click action is left to whoever creates the
            // thumbnail.
            root.AddComponent<platform::Button>()->pressedScale = 0.96f;
          }};
}

// Carries the widgets of one tab from BuildTab to Build, which copies them into the matching hero
// or board fields. The pointers are plain and own nothing.
struct TabParts {
  GameObject* panel;
  platform::Text* note;
  platform::Text* value;
  platform::Image* badge;
  platform::ScrollRect* list;
  GameObject* strip;
  GameObject* point;
};

// ScrollPositions and BuildTab share these two values. If the strip were built with other numbers,
// the computed positions would no longer centre the thumbnails.
constexpr float stripWidth = 456, stripSpacing = 8;

// Where the strip is scrolled to show thumbnail i of `count` (each `width` wide) in its middle.
std::vector<float> ScrollPositions(std::size_t count, float width) {
  // There is one gap fewer than there are thumbnails, hence the subtraction: ten of width 100 take
  // 10 * 108 - 8 = 1072.
  const float length = static_cast<float>(count) * (width + stripSpacing) - stripSpacing;
  // The strip can't scroll past its end: 1072 - 456 = 616 in that example. The max keeps a short
  // or empty list at 0, which also keeps the bounds of the clamp below in order.
  const float furthest = std::max(0.0f, length - stripWidth);
  std::vector<float> positions;
  // With ten thumbnails of 100, number 3 goes to 324 - 178 = 146. Number 0 would be at -178 and is
  // held at 0; number 9 would be at 794 and is held at 616. A count of 0 gives an empty list.
  for (std::size_t i = 0; i < count; ++i)
    positions.push_back(std::clamp(static_cast<float>(i) * (width + stripSpacing) + (width - stripWidth) / 2,
                                   0.0f, furthest));
  return positions;
}

// One tab's page: the description card, the badge, the buy button, the strip scrolling sideways over
// the bottom bar and where the model stands.
TabParts BuildTab(Engine& engine, GameObject* page, const std::string& name, const std::string& buyName,
                  Vector2 point) {
  TabParts t{};
  t.panel = UiParts::Group(engine, name, page);
  GameObject* card = Rect(engine, "Card", t.panel, {0, 1}, {12, -142}, {190, 236});
  auto* glass = Picture(*card, nullptr, {0.05f, 0.08f, 0.2f, 0.55f});
  glass->cornerRadius = 16;
  t.note = HudText(engine, "TextNote", card, {0, 1}, {10, -8}, {172, 220}, 15, TextAnchor::upperLeft);
  t.badge = Picture(*Rect(engine, "IconSale", t.panel, {1, 1}, {-16, -148}, {52, 52}), nullptr, {1, 1, 1, 0});
  // CaptionButton returns the caption, not the button. Build reaches the button as the caption's
  // parent when it attaches the click.
  t.value = PageParts::CaptionButton(engine, buyName, t.panel, {0.5f, 0}, {0, 216}, {232, 60},
                                     {1, 0.6f, 0.1f, 1}, 28);
  GameObject* view = Rect(engine, "Strip", t.panel, {0.5f, 0}, {0, 104}, {stripWidth, 96});
  t.list = view->AddComponent<platform::ScrollRect>();
  t.list->horizontal = true;
  t.list->spacing = stripSpacing;
  // Clips the thumbnails to the view, since the content below it can be wider than 456.
  view->AddComponent<platform::RectMask>();
  t.strip = engine.CreateGameObject("Content", view);
  t.list->content = t.strip->AddComponent<platform::RectTransform>();
  // An otherwise empty marker; its place differs for each tab because characters and boards need
  // different room beside the card.
  t.point = Rect(engine, "PointShow", t.panel, {0.5f, 0}, point, {20, 20});
  return t;
}

}  // namespace

namespace HeroPage {

GameObject* Build(Engine& engine, GameObject& canvas, const ShopData& data) {
  // the 3D view: its camera, a light from over the camera's shoulder and the templates
  platform::Ref<platform::Camera> camera;
  // The stage stands 3000 below the origin, well away from anything placed near it. The call also
  // fills `camera`, which the page gets further down.
  GameObject* stage = PageParts::Stage(engine, "HeroStage", {0, -3000, 0}, sky, camera);
  auto* templates = stage->AddComponent<ListCharacterUse>();
  // Without character data the loop is skipped and the page is still built, with an empty
  // character strip.
  if (const CharacterData* characters = CharacterData::Shipped())
    for (std::size_t i = 0; i < characters->characters.size(); ++i) {
      const CharacterEntry& entry = characters->characters[i];
      // The 10000 is the cost for a character without a shop entry. `hero` refers to the element
      // just added and is used only until the next one is added.
      ListCharacterUse::Template& hero = templates->listHeroUse.emplace_back(
          Priced({entry.code, entry.codeBody, 10000, 0, nullptr, CharacterBuilder::Prefab(entry)},
                 data.characters, static_cast<int>(i)));
      hero.modelIdelStun = CharacterBuilder::PoseModel(entry, "modelIdelStun");
      hero.modelIdelWin = CharacterBuilder::PoseModel(entry, "modelIdelWin");
      hero.modelIdelLose = CharacterBuilder::PoseModel(entry, "modelIdelLose");
    }
  // the board templates, kept out of the scene: each carries its SkisController
  GameObject* boardTemplates = engine.CreateGameObject("BoardTemplates");
  boardTemplates->SetActive(false);
  const std::vector<SetupMeshHoverboard>& boards = CharacterArt::BoardLooks();
  for (std::size_t i = 0; i < boards.size(); ++i) {
    // A throwaway template, made only to run the board through the same price rules as the
    // characters; its cost, note and badge are then copied into the SkisController.
    const ListCharacterUse::Template priced =
        Priced({boards[i].id, "", 10000, 0, nullptr, {}}, data.boards, static_cast<int>(i));
    auto* board =
        engine.CreateGameObject("Skis" + boards[i].id, boardTemplates)->AddComponent<SkisController>();
    board->idSkis = priced.code;
    board->costSkis = priced.cost;
    board->noteSkis = priced.note;
    board->iconSale = priced.iconSale;
    board->model = ItemsBuilder::BoardShowModel(boards[i].id);
    templates->skisTemplates.emplace_back(board);
  }
  // Comes after both loops, when the lists are complete. The scroll positions below are sized from
  // listSkisUse, which this function never fills directly, so this call has to stay ahead of them.
  templates->Publish();

  GameObject* cameraObject = nullptr;
  GameObject* page =
      PageParts::Page(engine, canvas, "ContainHeroConstruct", {0, 0, 0, 0}, {0, 0, 0, 0}, cameraObject);
  // The component sits on the object that Page hands back through its last argument, not on the
  // page, so it doesn't depend on the page being active.
  auto* hero = cameraObject->AddComponent<PageConstructHero>();
  hero->stage = stage;
  hero->stageCamera = camera;
  const PageParts::TopBar bar = PageParts::BuildTopBar(engine, page);
  hero->textCoin = bar.coins;
  hero->textKey = bar.keys;
  hero->textHighScore = bar.best;
  hero->effectHighScore = bar.bestEffect;

  const char* tabNames[2] = {"HeroTabCharacters", "HeroTabBoards"};
  for (int i = 0; i < 2; ++i) {
    platform::Text* caption = PageParts::CaptionButton(engine, tabNames[i], page, {0, 1}, {0, -76}, {0, 56},
                                                       i == 0 ? tabOn : tabOff, 24);
    // The caption's parent is the tab button itself; its rectangle is what gets placed here.
    platform::RectTransform* rect = caption->gameObject().parent()->GetComponent<platform::RectTransform>();
    rect->anchorMin = {0.5f * static_cast<float>(i), 1};
    rect->anchorMax = {0.5f * static_cast<float>(i + 1), 1};
    rect->pivot = {0.5f, 1};
    // Each tab is 18 narrower than half the page, 9 on each side. Moving both 3 towards the middle
    // makes the outer margins 9 + 3 = 12 and the gap between the tabs 2 * (9 - 3) = 12, at any
    // page width.
    rect->sizeDelta = {-18, 56};
    rect->SetAnchoredPosition({i == 0 ? 3.0f : -3.0f, -76});
    auto* fit = caption->gameObject().GetComponent<platform::RectTransform>();
    fit->Stretch();
    fit->sizeDelta = {-12, -4};
    GameObject& tab = *caption->gameObject().parent();
    if (i == 0) {
      hero->textCharactersA = caption;
      hero->tabHero = UiParts::Calls(tab, hero, &PageConstructHero::ButtonCharactersTabClick);
    } else {
      hero->textHoverboardA = caption;
      hero->tabSkis = UiParts::Calls(tab, hero, &PageConstructHero::ButtonBoardsTabClick);
    }
  }
  hero->colorTabOn = tabOn;
  hero->colorTabOff = tabOff;

  // the models stand right of the description card
  const TabParts heroes = BuildTab(engine, page, "PanelBuyHero", "HeroBuy", {50, 296});
  const TabParts skis = BuildTab(engine, page, "PanelBuySkis", "BoardBuy", {64, 326});
  // The page opens on the characters, which agrees with the first tab being built in the "on"
  // colour.
  skis.panel->SetActive(false);
  hero->panelBuyHero = heroes.panel;
  hero->panelBuySkis = skis.panel;
  hero->textNoteHero = heroes.note;
  hero->textNoteSkis = skis.note;
  hero->textValueHero = heroes.value;
  hero->textValueSkis = skis.value;
  hero->iconHeroSale = heroes.badge;
  hero->iconSkisSale = skis.badge;
  hero->contentHero = heroes.strip;
  hero->contentSkis = skis.strip;
  hero->listHero = heroes.list;
  hero->listSkis = skis.list;
  hero->pointShowHero = heroes.point;
  hero->pointShowSkis = skis.point;
  hero->scaleShowHero = 0.88f;
  hero->scaleShowSkis = 0.78f;
  hero->scaleShowThumHero = 0.24f;
  hero->scaleShowThumSkis = 0.2f;
  // The widths 100 and 86 appear again in the ScrollPositions calls below; change them together or
  // the strips stop at the wrong places.
  hero->itemTempHero = Thumbnail({100, 90});
  hero->itemTempSkis = Thumbnail({86, 90});
  hero->valueScrollHero = ScrollPositions(templates->listHeroUse.size(), 100);
  hero->valueScrollSkis = ScrollPositions(templates->listSkisUse.size(), 86);
  // One voice for each character in template order, so an index into listHeroUse also fits
  // audioHero. The sound's name is "voice" followed by the character's code.
  for (const ListCharacterUse::Template& character : templates->listHeroUse)
    hero->audioHero.push_back(GameSound("voice" + character.code));
  hero->voice = cameraObject->AddComponent<platform::AudioSource>();
  UiParts::Calls(*heroes.value->gameObject().parent(), hero, &PageConstructHero::ButtonCoinHeroClick);
  UiParts::Calls(*skis.value->gameObject().parent(), hero, &PageConstructHero::ButtonCoinSkisClick);

  // The bottom bar keeps these handlers, so they hold a Ref and skip the call when it gives null.
  platform::Ref<PageConstructHero> ref = hero;
  hero->textPlay = PageParts::BuildBottomBar(
      engine, page,
      [ref] {
        if (auto* p = ref.get()) p->ButtonGoHomeClick();
      },
      [ref] {
        if (auto* p = ref.get()) p->ButtonRankClick();
      },
      [ref] {
        if (auto* p = ref.get()) p->ButtonPlayClick();
      });
  return page;
}

}  // namespace HeroPage
