/*
 * Builds the two pages shown after a run as hidden root canvases and hands each one to its
 * controller. PageRoot lays the common ground of canvas, stage camera and interface group; a
 * builder then adds the controller to the camera's object and fills its fields with the texts,
 * pictures and prefabs it makes. Presses go straight from a button to a method of the controller.
 * Nothing is filled in or shown here: captions stay empty and the page stays inactive until other
 * code acts on the returned object. The result page also gets its leaderboards as row and list
 * templates, so their entries can be made later.
 */
#include "scenes/ResultPages.hpp"

#include <string>
#include <string_view>
#include <tuple>

#include "core/TextLoading.hpp"
#include "platform/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/MeshEffect.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "results/PageAchievement.hpp"
#include "results/PageHighScore.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/PageParts.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using UiParts::Group;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

constexpr Color gold{1, 0.85f, 0.2f, 1};
constexpr Color ink{0.12f, 0.18f, 0.35f, 1};
constexpr Color blue{0.2f, 0.45f, 0.95f, 1};
constexpr Color green{0.2f, 0.78f, 0.35f, 1};
// Painted by the stage camera and not by a picture in the interface, so the character stands in
// front of it.
constexpr Color backdropColor{0.1f, 0.2f, 0.42f, 1};

// A page: a root canvas drawn over the menu's, built hidden, with the stage camera "MainCamera"
// looking at the model's place and the interface group "UI".
GameObject* PageRoot(Engine& engine, const std::string& name, GameObject*& mainCamera, GameObject*& ui) {
  // Made without a parent, which is what makes the page a root canvas of its own instead of a
  // child of the menu's.
  GameObject* page = engine.CreateGameObject(name);
  page->AddComponent<platform::Canvas>()->sortingOrder = 1;
  mainCamera = engine.CreateGameObject("MainCamera", page);
  auto* camera = mainCamera->AddComponent<platform::Camera>();
  camera->fieldOfView = 40;
  camera->clearFlags = platform::CameraClearFlags::solidColor;
  camera->backgroundColor = backdropColor;
  camera->depth = 1;
  // The character's points in both builders have z 0, so the camera sees the model from ten units
  // away.
  mainCamera->transform().localPosition = {0, 0, -10};
  ui = Group(engine, "UI", page);
  // The builders go on adding the controller and the interface after this, so all of that is
  // attached to an inactive page.
  page->SetActive(false);
  return page;
}

// A caption button named `name` (a replay presses it by that name) calling `click` on `page`.
template <class Page>
platform::Text* PageButton(Engine& engine, const std::string& name, GameObject* parent, Vector2 anchor,
                           Vector2 position, Vector2 size, Color color, Page* page, void (Page::*click)(),
                           int fontSize = 26) {
  // CaptionButton returns the caption and not the button, so the button is the caption's parent,
  // and the builders below take the same step to reach its Image or Button. Page is deduced from
  // both `page` and `click`, so the method has to be declared in the controller's own class; one
  // inherited from a base would not compile without a cast.
  platform::Text* caption =
      PageParts::CaptionButton(engine, name, parent, anchor, position, size, color, fontSize);
  caption->wrap = true;  // a long caption may take two lines
  caption->lineSpacing = 0.9f;
  UiParts::Calls(*caption->gameObject().parent(), page, click);  // the page plays the sound
  return caption;
}

// The loading text of a board, its dots running while it shows.
GameObject* Loading(Engine& engine, GameObject* parent) {
  GameObject* panel = Rect(engine, "PanelLoading", parent, {0.5f, 0.5f}, {0, 0}, {300, 50});
  platform::Text* text =
      HudText(engine, "TextLoading", panel, {0.5f, 0.5f}, {0, 0}, {300, 50}, 24, TextAnchor::middleCenter);
  text->color = ink;
  // Alpha 0 switches the outline off: dark ink on the light board is read without one.
  text->outlineColor = {0, 0, 0, 0};
  panel->AddComponent<TextLoading>()->textLoading = text;
  return panel;
}

// The rows are set out by hand for this width: 440 less the margin of 16 leaves 424, and the last
// column ends at 416. A narrower board needs new column positions in RowPrefab.
constexpr Vector2 boardSize{440, 300};
// With the list's spacing of 4 a row takes 50 units. A list without periods is 246 high, just five
// rows and four gaps (5 * 46 + 4 * 4); one with periods is 202 high and holds four.
constexpr float rowHeight = 46;

// A board's row: its place, the avatar, the name and the score.
platform::Prefab RowPrefab() {
  // The prefab is a name and a function that builds a row on the object it is given. The
  // children's names matter to other code: Board looks up "Score" by name to move it.
  return {"Item", [](GameObject& row) {
            Engine& engine = row.engine();
            auto* rect = row.AddComponent<platform::RectTransform>();
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
            rect->sizeDelta = {-16, rowHeight};  // the list's width less a margin
            Picture(row, nullptr, {1, 1, 1, 1})->cornerRadius = 10;
            const auto text = [&](const char* name, Vector2 position, float width, TextAnchor alignment) {
              platform::Text* t =
                  HudText(engine, name, &row, {0, 0.5f}, position, {width, rowHeight}, 20, alignment);
              t->color = ink;
              t->outlineColor = {0, 0, 0, 0};
              t->wrap = false;
              return t;
            };
            // Columns are measured from the row's left edge: the place takes 6 to 50, the avatar
            // 54 to 92, the name 100 to 300 and the score 300 to 416.
            text("Index", {6, 0}, 44, TextAnchor::middleCenter);
            Picture(*Rect(engine, "Avatar", &row, {0, 0.5f}, {54, 0}, {38, 38}), UiArt::Avatar(),
                    {1, 1, 1, 1})
                ->cornerRadius = 8;
            text("Name", {100, 0}, 200, TextAnchor::middleLeft);
            text("Score", {300, 0}, 116, TextAnchor::middleRight);
          }};
}

// A board's list object: a scrolling view over its parent with the rows stacked in "Content".
platform::Prefab ListPrefab(const platform::Prefab& row) {
  // The row is captured by copy because the list's prefab is stored in the board and can run after
  // the reference passed in is gone.
  return {"PanelTop", [row](GameObject& list) {
            Engine& engine = list.engine();
            list.AddComponent<platform::RectTransform>()->Stretch();
            list.AddComponent<platform::RectMask>();
            auto* scroll = list.AddComponent<platform::ScrollRect>();
            scroll->spacing = 4;
            GameObject* content = engine.CreateGameObject("Content", &list);
            scroll->content = content->AddComponent<platform::RectTransform>();
            // The list comes with one row already in "Content", so code that fills it has to
            // reckon with that child.
            engine.Instantiate(row, content);
          }};
}

// Holds one row of 46 with 4 units free above it and 4 below.
constexpr float footHeight = 54;    // under the list: the player's own place and "Around me"
// The period buttons are 34 high and centred in this strip, which leaves 5 units above and below.
constexpr float periodHeight = 44;  // over the world's and the country's lists: their periods

// A board: its parent over the board area above the foot (and under the periods when it has them),
// its loading text and, in the foot, the player's own row.
void Board(Engine& engine, GameObject* area, const std::string& name, BoardList& board, bool periods) {
  GameObject* parent = Group(engine, name, area);
  auto* rect = parent->GetComponent<platform::RectTransform>();
  const float top = periods ? periodHeight : 0;
  // The group fills the area, so the negative size cuts the strips off and the shift puts the rest
  // in its place. With periods the height is 300 - 54 - 44 = 202 and the centre moves up by (54 -
  // 44) / 2 = 5, so the list runs from 54 to 256 above the area's bottom. Without them it is 246
  // high, moves up by 27 and reaches the top.
  rect->sizeDelta = {0, -footHeight - top};
  rect->SetAnchoredPosition({0, (footHeight - top) / 2});
  board.parentList = parent;
  // The row's template has to be set first, since ListPrefab takes its copy from it.
  board.rowTemplate = RowPrefab();
  board.listTemplate = ListPrefab(board.rowTemplate);
  board.panelLoading = Loading(engine, parent);
  // The player's own row is a child of the board's parent, so it appears and disappears with that
  // board.
  GameObject* me = engine.Instantiate(board.rowTemplate, parent);
  me->name = "RowMe";
  auto* row = me->GetComponent<platform::RectTransform>();
  // Anchored to the parent's bottom edge with its pivot at its own top, the row hangs below the
  // list, in the foot.
  row->anchorMin = {0, 0};
  row->anchorMax = {1, 0};
  row->pivot = {0.5f, 1};
  // Leaves room for "AroundMe", which is 120 wide and stands 8 from the right edge. The row is 440
  // - 144 = 296 wide and, moved left by 64, runs from 8 to 304; the button starts at 312.
  row->sizeDelta = {-16 - 128, rowHeight};
  row->SetAnchoredPosition({-64, -4});
  me->GetComponent<platform::Image>()->color = {1, 0.93f, 0.7f, 1};
  // the row is narrower than the list's: its score keeps to its right end
  auto* score = me->Find("Score")->GetComponent<platform::RectTransform>();
  // At its place in the template the score would begin at 300, past the end of this row of 296.
  // Anchor and pivot change before the position, which is then measured from the right end.
  score->anchorMin = score->anchorMax = score->pivot = {1, 0.5f};
  score->SetAnchoredPosition({-8, 0});
  board.rowMe = me;
  me->SetActive(false);
}

}  // namespace

namespace ResultPages {

// The controller sits on the camera's object, so code that has only the page reaches it through
// the child "MainCamera".
GameObject* BuildHighScorePage(Engine& engine) {
  GameObject *camera = nullptr, *ui = nullptr;
  GameObject* page = PageRoot(engine, "ContainHighScore", camera, ui);
  auto* controller = camera->AddComponent<PageHighScore>();
  // the whole screen is the tap that goes on
  UiParts::Calls(*ui, controller, &PageHighScore::TapToContinue);
  // The group is itself the button here, so it gets a name of its own instead of the common "UI".
  ui->name = "HighScorePage";
  controller->textTitleHighScore =
      HudText(engine, "TextTitleHighScore", ui, {0.5f, 1}, {0, -60}, {440, 70}, 44, TextAnchor::middleCenter);
  controller->textTitleHighScore->color = gold;
  controller->textHighScore =
      HudText(engine, "TextHighScore", ui, {0.5f, 1}, {0, -140}, {440, 90}, 72, TextAnchor::middleCenter);
  controller->textHighScore->wrap = false;
  controller->effectHighScore = controller->textHighScore->gameObject().AddComponent<EffectUpScore>();
  controller->textTapToContinue =
      HudText(engine, "TextTapToContinue", ui, {0.5f, 0}, {0, 60}, {440, 50}, 28, TextAnchor::middleCenter);
  // running in from the left to the middle, under the new best
  controller->pointBeginHero = {-5.5f, -2.5f, 0};
  // The two points differ only in x, so the way in is a level line of 5.5 units.
  controller->pointShowHero = {0, -2.5f, 0};
  controller->angleBeginHero = {0, 120, 0};
  // Passed as a function of the character's code, so building the page makes no model and the
  // controller can ask for whichever character it needs.
  controller->characterPrefab = [](const std::string& code) { return CharacterBuilder::Prefab(code); };
  return page;
}

// Works from the top down: balances, the run's figures beside the character, the tabs, the boards
// and the buttons at the foot. Positions are fixed numbers that fit together, so a change of one
// height moves the neighbours' limits too.
GameObject* BuildResultPage(Engine& engine) {
  GameObject *camera = nullptr, *ui = nullptr;
  GameObject* page = PageRoot(engine, "ContainAchievement", camera, ui);
  auto* controller = camera->AddComponent<PageAchievement>();
  // in the upper left quarter, beside the run's score
  controller->pointShowHero = {-1.1f, 0.64f, 0};
  controller->scaleShowHero = 0.7f;

  // balances along the top
  controller->textCoin = UiParts::Chip(engine, "TotalCoin", ui, {12, -12}, 176, UiArt::Coin(), gold);
  controller->textCoin->color = gold;
  controller->textKey =
      UiParts::Chip(engine, "TotalKey", ui, {196, -12}, 112, UiArt::Key(), {0.35f, 0.9f, 1, 1});

  // the run (or the best) at the right of the character
  GameObject* result = Rect(engine, "Result", ui, {1, 1}, {-14, -76}, {230, 250});
  // The parts of "Result" are stacked by distance from its top: this text takes 0 to 36, the large
  // number 36 to 98, the coins 104 to 148 and the button 166 to 226, within a height of 250.
  controller->textScore =
      HudText(engine, "TextScore", result, {0.5f, 1}, {0, 0}, {230, 36}, 26, TextAnchor::middleCenter);
  controller->textHighScore =
      HudText(engine, "TextHighScore", result, {0.5f, 1}, {0, -36}, {230, 62}, 46, TextAnchor::middleCenter);
  controller->textHighScore->wrap = false;
  controller->textHighScore->color = gold;
  controller->effectHighScore = controller->textHighScore->gameObject().AddComponent<EffectUpScore>();
  GameObject* runCoins = Rect(engine, "RunCoins", result, {0.5f, 1}, {30, -104}, {200, 44});
  Picture(*Rect(engine, "Icon", runCoins, {0, 0.5f}, {0, 0}, {38, 38}), UiArt::Coin(), {1, 1, 1, 1});
  controller->textHighCoin =
      HudText(engine, "TextHighCoin", runCoins, {0, 0.5f}, {46, 0}, {154, 44}, 32, TextAnchor::middleLeft);
  controller->textHighCoin->wrap = false;
  controller->effectHighCoin = controller->textHighCoin->gameObject().AddComponent<EffectUpScore>();
  controller->textDoubleCoin = PageButton(engine, "DoubleCoins", result, {0.5f, 1}, {0, -166}, {220, 60},
                                          gold, controller, &PageAchievement::DoubleCoins, 24);
  // The controller gets the Button and its picture besides the caption, so it can change each
  // without searching for it.
  GameObject& doubleCoin = *controller->textDoubleCoin->gameObject().parent();
  controller->doubleCoin = doubleCoin.GetComponent<platform::Button>();
  controller->doubleCoinImage = doubleCoin.GetComponent<platform::Image>();

  // the boards: their tabs and the area that shows one
  struct Tab {
    const char* name;
    void (PageAchievement::*click)();
    platform::Ref<platform::Text> PageAchievement::*caption;
  };
  // Each entry ties a button's name to its click and to the controller's field for its caption.
  // The order counts twice: it sets the places from left to right and the indices in
  // controller->tabs, where friends are 0, country 1, world 2 and race 3.
  const Tab tabs[] = {
      {"BoardFriends", &PageAchievement::ButtonTopFacebookClick, &PageAchievement::textTopFriend},
      {"BoardCountry", &PageAchievement::ButtonTopCountryClick, &PageAchievement::textTopCountry},
      {"BoardWorld", &PageAchievement::ButtonTopWorldClick, &PageAchievement::textTopWorld},
      {"BoardRace", &PageAchievement::ButtonTopMultiplayerClick, &PageAchievement::textTopMultiplayer}};
  for (int i = 0; i < 4; ++i) {
    // The centres fall at -165, -55, 55 and 165; buttons 104 wide at steps of 110 leave gaps of 6.
    platform::Text* caption = PageButton(engine, tabs[i].name, ui, {0.5f, 1}, {-165.0f + 110.0f * i, -340},
                                         {104, 56}, blue, controller, tabs[i].click, 16);
    // The pointer to member picks the controller's field that this entry names.
    controller->*tabs[i].caption = caption;
    controller->tabs.push_back(caption->gameObject().parent()->GetComponent<platform::Image>());
  }
  // The tabs end at 340 + 56 = 396, so the board area starts 8 units below them.
  GameObject* area = Rect(engine, "Boards", ui, {0.5f, 1}, {0, -404}, boardSize);
  Picture(*area, nullptr, {0.93f, 0.95f, 1, 1})->cornerRadius = 18;
  // The boards share one area and none is hidden here; which one shows is left to the controller.
  Board(engine, area, "ParentListCountry", controller->listCountry, true);
  Board(engine, area, "ParentListWorld", controller->listWorld, true);
  Board(engine, area, "ParentListMultiplayer", controller->listMultiplayer, false);
  // One strip serves both the country's and the world's board. It has to be hidden for the other
  // two, because they reach the area's top and it would lie over their first 44 units.
  GameObject* periods = Rect(engine, "Periods", area, {0.5f, 1}, {0, 0}, {boardSize.x, periodHeight});
  controller->panelPeriods = periods;
  struct PeriodTab {
    const char* name;
    void (PageAchievement::*click)();
    platform::Ref<platform::Text> PageAchievement::*caption;
  };
  const PeriodTab periodTabs[] = {
      {"PeriodAll", &PageAchievement::ButtonPeriodAllClick, &PageAchievement::textPeriodAll},
      {"PeriodWeek", &PageAchievement::ButtonPeriodWeekClick, &PageAchievement::textPeriodWeek},
      {"PeriodDay", &PageAchievement::ButtonPeriodDayClick, &PageAchievement::textPeriodDay}};
  for (int i = 0; i < 3; ++i) {
    // Centres at -142, 0 and 142 with a width of 134 leave gaps of 8.
    platform::Text* caption =
        PageButton(engine, periodTabs[i].name, periods, {0.5f, 0.5f}, {-142.0f + 142.0f * i, 0}, {134, 34},
                   blue, controller, periodTabs[i].click, 16);
    controller->*periodTabs[i].caption = caption;
    controller->periodTabs.push_back(caption->gameObject().parent()->GetComponent<platform::Image>());
  }
  // A child of the area and not of a board, so the same button serves whichever board shows.
  controller->textAroundMe = PageButton(engine, "AroundMe", area, {1, 0}, {-8, 4}, {120, rowHeight}, blue,
                                        controller, &PageAchievement::ButtonAroundMeClick, 16);
  controller->aroundMeImage =
      controller->textAroundMe->gameObject().parent()->GetComponent<platform::Image>();
  GameObject* friends = Group(engine, "ParentListFriend", area);
  controller->parentListFriend = friends;
  // no social network yet: its log-in shows, greyed out
  GameObject* login = Rect(engine, "PanelFBLogin", friends, {0.5f, 0.5f}, {0, 0}, {300, 64});
  controller->panelFBLogin = login;
  Picture(*login, nullptr, {0.55f, 0.6f, 0.72f, 1})->cornerRadius = 20;
  controller->textLoginFB =
      HudText(engine, "Caption", login, {0.5f, 0.5f}, {0, 0}, {284, 60}, 22, TextAnchor::middleCenter);

  // the way out along the bottom
  for (auto [name, icon, click] :
       {std::tuple{"ButtonHome", UiArt::Home(), &PageAchievement::ButtonGoHomeClick},
        {"ButtonShop", UiArt::Coin(), &PageAchievement::ButtonShopClick}}) {
    // Compared as text: `name` is a plain character pointer, and == on two pointers would compare
    // addresses.
    const bool home = std::string_view(name) == "ButtonHome";
    // Home goes to the left corner and shop, mirrored, to the right one, each 16 units in. The
    // caption returned serves only as the way to the button, which gets an icon instead of words.
    GameObject& button = *PageButton(engine, name, ui, {home ? 0.0f : 1.0f, 0}, {home ? 16.0f : -16.0f, 20},
                                     {100, 76}, blue, controller, click)
                              ->gameObject()
                              .parent();
    Picture(*Rect(engine, "Icon", &button, {0.5f, 0.5f}, {0, 0}, {52, 52}), icon, {1, 1, 1, 1});
  }
  controller->textPlay = PageButton(engine, "ButtonPlay", ui, {0.5f, 0}, {0, 20}, {220, 76}, green,
                                    controller, &PageAchievement::ButtonPlayClick, 34);
  return page;
}

}  // namespace ResultPages
