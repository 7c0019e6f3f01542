#include "scenes/MainPageBuilder.hpp"

#include <string>

#include "core/Modules.hpp"
#include "online/LivePicture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"
#include "track/TerrainController.hpp"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using UiParts::Chip;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

constexpr Color chipColor{0.05f, 0.08f, 0.2f, 0.62f};  // the dark glass behind totals and in-run numbers
constexpr Color accent{0.18f, 0.45f, 0.95f, 1};        // the menu's page buttons
constexpr Color goalColor{1, 0.55f, 0.12f, 1};         // missions and challenge
constexpr Color gold{1, 0.85f, 0.2f, 1};
constexpr Color cyan{0.35f, 0.9f, 1, 1};

using PageOperation = void (PageMainGame::*)();

// A press that runs `operation` on the main page of the moment.
void OnClick(GameObject& object, PageOperation operation) {
  object.AddComponent<platform::Button>()->onClick = [operation] {
    if (auto* page = dynamic_cast<PageMainGame*>(Modules::MainPage())) (page->*operation)();
  };
}

// A rounded panel with a soft shadow.
platform::Image* Panel(GameObject& object, Color color, float radius) {
  auto* back = Picture(object, nullptr, color);
  back->cornerRadius = radius;
  back->shadowColor = {0, 0, 0, 0.3f};
  return back;
}

// A button with a caption: the page's accent colour, white bold text.
platform::Text* CaptionButton(Engine& engine, const std::string& name, GameObject* parent, Vector2 anchor,
                              Vector2 position, Vector2 size, Color color, PageOperation operation) {
  GameObject* button = Rect(engine, name, parent, anchor, position, size);
  Panel(*button, color, 18);
  OnClick(*button, operation);
  platform::Text* caption = HudText(engine, "Text", button, {0.5f, 0.5f}, {0, 0}, {size.x - 8, size.y - 4},
                                    24, TextAnchor::middleCenter);
  auto* fit = caption->gameObject().GetComponent<platform::RectTransform>();
  fit->anchorMin = {0, 0};  // grows with its button
  fit->anchorMax = {1, 1};
  fit->sizeDelta = {-8, -4};
  return caption;
}

// Makes button `index` of `count` in a row share the parent's width with the
// others: `margin` from the parent's sides, `gap` between neighbours, so a
// row laid out for one screen's shape still fits a narrower one.
void ShareRow(const platform::Text& caption, int index, int count, float margin, float gap) {
  auto* rect = caption.gameObject().parent()->GetComponent<platform::RectTransform>();
  const float n = static_cast<float>(count), i = static_cast<float>(index);
  const float less = (2 * margin + (n - 1) * gap) / n;  // each button is 1/n of the width less this
  rect->anchorMin.x = i / n;
  rect->anchorMax.x = (i + 1) / n;
  rect->pivot.x = 0.5f;
  rect->sizeDelta.x = -less;
  rect->SetAnchoredPosition({margin + i * (gap - less) - less / 2, rect->anchoredPosition().y});
}

// A round button with an icon.
void IconButton(Engine& engine, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                std::shared_ptr<platform::Sprite> icon, Color tint, PageOperation operation) {
  GameObject* button = Rect(engine, name, parent, anchor, position, {64, 64});
  Panel(*button, {1, 1, 1, 0.92f}, 32);
  OnClick(*button, operation);
  Picture(*Rect(engine, "Icon", button, {0.5f, 0.5f}, {0, 0}, {44, 44}), std::move(icon), tint);
}

}  // namespace

namespace MainPageBuilder {

void BuildMenu(Engine& engine, GameObject* menu, PageMainGame::SceneReferences& refs) {
  // totals at the top left: the best score and the coins banked
  refs.textBestScore = Chip(engine, "TotalScore", menu, {12, -12}, 212, UiArt::Trophy(), gold);
  refs.textTotalCoin = Chip(engine, "TotalCoin", menu, {12, -70}, 212, UiArt::Coin(), gold);
  refs.textTotalCoin->color = gold;
  // boards and keys: each opens its reward dialog; new ones pop their "+n" beside it
  struct Stock {
    const char* name;
    std::shared_ptr<platform::Sprite> icon;
    Color tint;
    Vector2 position;
    PageOperation operation;
  };
  const Stock stocks[] = {
      {"ButtonBoards", UiArt::Board(), {1, 0.45f, 0.3f, 1}, {12, -128}, &PageMainGame::ButtonSkisMenuClick},
      {"ButtonKeys", UiArt::Key(), cyan, {120, -128}, &PageMainGame::ButtonKeyMenuClick}};
  for (const Stock& stock : stocks) {
    platform::Text* number = Chip(engine, stock.name, menu, stock.position, 104, stock.icon, stock.tint);
    OnClick(*number->gameObject().parent(), stock.operation);
    GameObject* pop =
        Rect(engine, "ParentEffect", number->gameObject().parent(), {0.5f, 0}, {0, -24}, {0, 0});
    if (stock.operation == &PageMainGame::ButtonSkisMenuClick) {
      refs.textTotalSkis = refs.textSkis = number;
      refs.parentSkis = pop;
    } else {
      refs.textTotalKeys = refs.textKey = number;
      refs.parentKey = pop;
    }
  }
  refs.textNoteGetFree =
      HudText(engine, "TextNoteGetFree", menu, {0, 1}, {14, -184}, {212, 44}, 17, TextAnchor::upperLeft);
  refs.textNoteGetFree->color = {1, 1, 0.85f, 1};

  // dialogs at the top right, under the language flag
  IconButton(engine, "ButtonSettings", menu, {1, 1}, {-116, -16}, UiArt::Gear(), {0.3f, 0.35f, 0.5f, 1},
             &PageMainGame::ButtonSettingClick);
  IconButton(engine, "ButtonRate", menu, {1, 1}, {-26, -96}, UiArt::XPoint(), gold,
             &PageMainGame::ButtonRateClick);
  IconButton(engine, "ButtonShare", menu, {1, 1}, {-26, -172}, UiArt::Share(), accent,
             &PageMainGame::ButtonShareFacebook);

  // the goals above the tap line, the pages along the bottom
  refs.textButMission = CaptionButton(engine, "ButtonMissions", menu, {0, 0}, {12, 104}, {222, 58}, goalColor,
                                      &PageMainGame::ButtonMissionsClick);
  refs.textButChallenge = CaptionButton(engine, "ButtonChallenge", menu, {1, 0}, {-12, 104}, {222, 58},
                                        goalColor, &PageMainGame::ButtonChallengeClick);
  ShareRow(*refs.textButMission, 0, 2, 12, 12);
  ShareRow(*refs.textButChallenge, 1, 2, 12, 12);
  struct Page {
    const char* name;
    PageMainGame::TextRef* caption;
    PageOperation operation;
  };
  const Page pages[] = {{"ButtonTopRun", &refs.textButTopRun, &PageMainGame::ButtonRankingClick},
                        {"ButtonHero", &refs.textButHero, &PageMainGame::ButtonHeroClick},
                        {"ButtonShop", &refs.textButShop, &PageMainGame::ButtonShopClick},
                        {"ButtonOnline", &refs.textButOnline, &PageMainGame::ButtonOnlineClick}};
  for (int i = 0; i < 4; ++i)
    *pages[i].caption = CaptionButton(engine, pages[i].name, menu, {0, 0}, {12.0f + 116.0f * i, 24},
                                      {108, 68}, accent, pages[i].operation);
  for (int i = 0; i < 4; ++i) {
    ShareRow(**pages[i].caption, i, 4, 12, 8);
    (*pages[i].caption)->fontSize = 20;
  }

  refs.textTapToPlay =
      HudText(engine, "TextTapToPlay", menu, {0.5f, 0}, {0, 190}, {400, 70}, 44, TextAnchor::middleCenter);
}

void BuildHud(Engine& engine, GameObject* play, PageMainGame::SceneReferences& refs, RunHud::Parts& hud) {
  // score, coins and multiplier at the top right on dark glass
  GameObject* board = Rect(engine, "PanelScore", play, {1, 1}, {-8, -8}, {236, 154});
  Panel(*board, chipColor, 18);
  hud.textScorePlay =
      HudText(engine, "TextScore", board, {1, 1}, {-10, -4}, {220, 56}, 42, TextAnchor::upperRight);
  hud.textScorePlay->text = TerrainController::ScoreText(0);
  hud.textScorePlay->wrap = false;
  Picture(*Rect(engine, "IconCoin", board, {1, 1}, {-150, -62}, {36, 36}), UiArt::Coin(), gold);
  hud.textCoinPlay =
      HudText(engine, "TextCoin", board, {1, 1}, {-10, -58}, {136, 44}, 32, TextAnchor::upperRight);
  hud.textCoinPlay->color = gold;
  hud.textCoinPlay->text = "0";
  GameObject* badge = Rect(engine, "BadgeXPoint", board, {1, 1}, {-10, -106}, {76, 40});
  Panel(*badge, {0.55f, 0.3f, 0.95f, 1}, 20);
  hud.textXPointPlay =
      HudText(engine, "TextXPoint", badge, {0.5f, 0.5f}, {0, 0}, {76, 40}, 28, TextAnchor::middleCenter);
  hud.textXPointPlay->text = "x1";
  hud.containEffectAddPoint = Rect(engine, "ContainEffectAddPoint", play, {1, 1}, {-150, -116}, {0, 0});

  // the next score to beat at the top left, under the pause button
  GameObject* marker = Rect(engine, "PanelHighScoreNow", play, {0, 1}, {10, -90}, {200, 68});
  Panel(*marker, chipColor, 16);
  auto* avatar = Picture(*Rect(engine, "Avatar", marker, {0, 0.5f}, {6, 0}, {56, 56}),
                         Modules::iconAvatarNull, {1, 1, 1, 1});
  avatar->cornerRadius = 10;
  platform::Text* name =
      HudText(engine, "TextHighScore", marker, {0, 1}, {70, -4}, {126, 26}, 17, TextAnchor::upperLeft);
  name->wrap = false;
  hud.textHighScore =
      HudText(engine, "TextDistance", marker, {0, 0}, {70, 4}, {126, 34}, 26, TextAnchor::lowerLeft);
  hud.textHighScore->wrap = false;
  hud.textHighScore->color = gold;
  hud.panelHighScoreNow = marker;
  marker->SetActive(false);

  // during an online race, under the score: the opponent's avatar beside its live picture, which
  // is drawn at twice its size, and the waiting indicator over it until the first picture comes
  GameObject* opponent = Rect(engine, "PanelViewEnemy", play, {1, 1}, {-8, -170}, {196, 172});
  Panel(*opponent, chipColor, 16);
  auto* enemy = Picture(*Rect(engine, "AvatarEnemy", opponent, {0, 1}, {6, -6}, {56, 56}),
                        Modules::iconAvatarNull, {1, 1, 1, 1});
  enemy->cornerRadius = 10;
  GameObject* live = Rect(engine, "ImageShowLive", opponent, {1, 1}, {-6, -6},
                          {2.0f * LivePicture::kWidth, 2.0f * LivePicture::kHeight});
  Picture(*live, nullptr, {0, 0, 0, 0.35f})->cornerRadius = 6;
  Picture(*Rect(engine, "ImageLoading", live, {0.5f, 0.5f}, {0, 0}, {40, 40}), UiArt::Ring(),
          {1, 1, 1, 0.8f});
  refs.panelViewEnemy = opponent;
  opponent->SetActive(false);
}

}  // namespace MainPageBuilder
