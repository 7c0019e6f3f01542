#include "scenes/GameScenes.hpp"

#include <memory>

#include "core/DebugController.hpp"
#include "core/GameConfig.hpp"
#include "core/GameSounds.hpp"
#include "core/ListResourcesGame.hpp"
#include "core/LoadDataGame.hpp"
#include "core/Modules.hpp"
#include "core/TextLoading.hpp"
#include "flow/LoadController.hpp"
#include "flow/RunFlow.hpp"
#include "items/ItemTimers.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/ShopData.hpp"
#include "platform/Animator.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Camera.hpp"
#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DisableMe.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/MeshEffect.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RunEffectPanel.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "results/GetCountryPlayer.hpp"
#include "results/LoadListEnemy.hpp"
#include "scenes/CharacterArt.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/DialogArt.hpp"
#include "scenes/GoalArt.hpp"
#include "scenes/HeroPage.hpp"
#include "scenes/ItemsBuilder.hpp"
#include "scenes/LanguageArt.hpp"
#include "scenes/MainPageBuilder.hpp"
#include "scenes/OnlineDialogs.hpp"
#include "scenes/ResultPages.hpp"
#include "scenes/RewardDialogs.hpp"
#include "scenes/RunDialogs.hpp"
#include "scenes/ShopPage.hpp"
#include "scenes/TrackBuilder.hpp"
#include "scenes/UiArt.hpp"
#include "scenes/UiParts.hpp"
#include "scenes/WorldLook.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainController.hpp"
#include "ui/ButtonItemBuy.hpp"
#include "ui/ButtonLanguage.hpp"
#include "ui/ChallengeController.hpp"
#include "ui/CheckActiveMain.hpp"
#include "ui/MessageListLanguage.hpp"
#include "ui/MessageRate.hpp"
#include "ui/MessageSetting.hpp"
#include "ui/MissionsController.hpp"
#include "ui/PageMainGame.hpp"
#include "ui/PlayAudioOnEnable.hpp"
#include "ui/RunHud.hpp"

using platform::Engine;
using platform::GameObject;
using UiParts::Group;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

namespace {

// The number of AudioSource objects made under the resource object, and so the length of
// `audioSource`.
constexpr int soundPlayers = 8;

using UiParts::Group;
using UiParts::HudText;
using UiParts::Picture;
using UiParts::Rect;

template <class T>
T* AddTo(Engine& engine, const std::string& name, GameObject* parent = nullptr) {
  // Returns the component and not the object; callers that need the object go through
  // `gameObject()` or find it by name.
  return engine.CreateGameObject(name, parent)->AddComponent<T>();
}

// The loading screen behind its texts: a camera clearing to the sky's top
// colour, a sky gradient and the game's name. Returns the canvas.
GameObject* BuildLoadingLook(Engine& engine) {
  auto* camera = AddTo<platform::Camera>(engine, "Main Camera");
  camera->clearFlags = platform::CameraClearFlags::solidColor;
  camera->backgroundColor = {0.12f, 0.22f, 0.48f, 1};
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  GameObject* sky = Group(engine, "Background", canvas);
  sky->AddComponent<platform::Image>();
  // These colours are in bytes where the camera's run from 0 to 1: 0.12, 0.22 and 0.48 times 255
  // round to 31, 56 and 122, so the gradient's end colour equals the camera's clear colour. Change
  // them as a pair.
  auto* gradient = sky->AddComponent<platform::Gradient>();
  gradient->endColor = {31, 56, 122, 255};     // the bottom
  gradient->startColor = {97, 168, 250, 255};  // the top
  platform::Text* title = HudText(engine, "Title", canvas, {0.5f, 0.62f}, {0, 0}, {460, 130}, 88,
                                  platform::TextAnchor::middleCenter);
  title->font = platform::Font::Create("Noto Sans", true);
  title->text = AllLanguages::gameName;
  title->outlineColor = {0.05f, 0.1f, 0.3f, 0.9f};
  title->outlineWidth = 4;
  return canvas;
}

// A centred line of the loading screen at `height` (0 to 1 of the screen).
platform::Text* LoadingText(Engine& engine, const std::string& name, GameObject* canvas, float height,
                            int fontSize, std::shared_ptr<platform::Font> font) {
  platform::Text* text = HudText(engine, name, canvas, {0.5f, height}, {0, -44}, {440, 48}, fontSize,
                                 platform::TextAnchor::middleCenter);
  text->font = std::move(font);
  return text;
}

// The bar of the pool's progress: a dark rounded track and its fill, which the
// loader grows from the left and colours.
platform::Image* ProgressBar(Engine& engine, GameObject* canvas) {
  GameObject* track = Rect(engine, "ProgressBar", canvas, {0.5f, 0.3f}, {0, 0}, {360, 32});
  auto* back = Picture(*track, nullptr, {0.04f, 0.08f, 0.2f, 0.55f});
  back->cornerRadius = 16;
  back->shadowColor = {0, 0, 0, 0.3f};
  GameObject* fill = Group(engine, "Progress", track);
  // Measured against the track of 360 by 32, the fill comes to 352 by 24 and leaves a rim of 4 on
  // each side. Its radius of 12 is half of that 24, so it follows the track's rounded ends.
  fill->GetComponent<platform::RectTransform>()->sizeDelta = {-8, -8};
  auto* progress = Picture(*fill, nullptr, {1, 1, 1, 1});
  progress->cornerRadius = 12;
  progress->fillMethod = platform::FillMethod::horizontal;
  // Starts empty; without this the bar could show as full before the loader first sets it.
  progress->fillAmount = 0;
  return progress;
}

// The panel between the scenes: "TriClose" fades it in over the loading screen,
// "TriOpen" fades it out over the main scene. `opening` shows it at once and
// opens it (then it goes); else it stays hidden until the loader closes it.
GameObject* TransitionPanel(Engine& engine, GameObject* canvas, bool opening) {
  GameObject* panel = Group(engine, "EffectPanel", canvas);
  Picture(*panel, nullptr, {0.62f, 0.8f, 0.97f, 1});
  // Held as a Ref because both curves below keep a copy of it for as long as the animator has
  // them.
  platform::Ref<platform::CanvasGroup> fade = panel->AddComponent<platform::CanvasGroup>();
  fade->alpha = opening ? 1 : 0;
  auto* animator = panel->AddComponent<platform::Animator>();
  platform::AnimatorState shown{"Shown"};
  platform::AnimatorState open{"Open", 1.0f};
  // The two curves mirror each other: a quarter of the way through, opening has brought alpha down
  // to 0.75 while closing has raised it to 0.25. "Shown" has no curve and leaves alpha as set
  // above.
  open.curve = [fade](float t) { fade->alpha = 1 - t; };
  platform::AnimatorState close{"Close", 1.0f};
  close.curve = [fade](float t) { fade->alpha = t; };
  animator->AddState(std::move(shown));
  animator->AddState(std::move(open));
  animator->AddState(std::move(close));
  animator->AddTransition("", "TriClose", "Close");
  animator->AddTransition("", "TriOpen", "Open");
  panel->AddComponent<platform::RunEffectPanel>()->startOpen = opening;
  // Switched off after its parts are in place, so whoever shows it finds the animator and its
  // transitions ready.
  if (!opening) panel->SetActive(false);
  return panel;
}

void BuildLoading(Engine& engine, const std::shared_ptr<const LevelData>& data) {
  GameObject* resources = engine.CreateGameObject("ListResources");
  engine.DontDestroyOnLoad(resources);
  engine.CreateGameObject("LoadDataGame")->AddComponent<LoadDataGame>(resources);

  auto* list = resources->AddComponent<ListResourcesGame>();
  std::vector<std::string> soundErrors;
  if (!LoadGameSounds(*list, soundErrors))
    for (const std::string& error : soundErrors) platform::Log("velora: " + error);
  for (int i = 0; i < soundPlayers; ++i)
    list->audioSource.emplace_back(
        AddTo<platform::AudioSource>(engine, "Sound " + std::to_string(i), resources));
  resources->AddComponent<LoadListEnemy>();
  resources->AddComponent<GetCountryPlayer>();
  list->iconHeadStart = UiArt::HeadStart();
  list->iconScoreBooster = UiArt::ScoreBooster();
  list->iconAvatarNull = UiArt::Avatar();
  // timer icons by item: the board, sneakers, magnet, jetpack, x-point and the cable ride
  list->listIconItem = {UiArt::Board(),   UiArt::Sneaker(), UiArt::Magnet(),
                        UiArt::Jetpack(), UiArt::XPoint(),  list->iconHeadStart};
  list->listIconBonus = GoalArt::PrizeIcons();
  list->listMissions = GoalArt::MissionItems();
  list->listChallenge = GoalArt::Letters();

  // the pools outlive the loading scene
  const TrackBuilder builder(data);
  GameObject* poolTerrains = engine.Instantiate({"PoolTerrains", [&](GameObject& root) {
                                                   auto* pool = root.AddComponent<CreatePoolTerrains>();
                                                   pool->listTypeTerrain = builder.Prototypes();
                                                   pool->listSceneTerrain = builder.SceneCodes();
                                                 }});
  GameObject* poolOthers = engine.CreateGameObject("PoolOthers");
  engine.DontDestroyOnLoad(poolOthers);
  ItemsBuilder::BuildPools(*poolOthers);

  const int language = Modules::indexLanguage;  // the start-up step has loaded it
  list->listIconLang = LanguageArt::Flags();
  list->listFontLangA = LanguageArt::FontsA();
  list->listFontLangB = LanguageArt::FontsB();
  GameObject* canvas = BuildLoadingLook(engine);
  platform::Text* loadingText =
      LoadingText(engine, "LoadingText", canvas, 0.3f, 34, list->listFontLangA[language]);
  AddTo<TextLoading>(engine, "TextLoading", canvas)->textLoading = loadingText;
  list->textWaitAMoment = LoadingText(engine, "WaitAMoment", canvas, 0.2f, 24, list->listFontLangB[language]);
  list->textWaitAMoment->color = {0.85f, 0.92f, 1, 0.9f};
  platform::Image* progress = ProgressBar(engine, canvas);
  GameObject* debug = Rect(engine, "Debug", canvas, {0, 0}, {8, 8}, {220, 120});
  auto* debugText = debug->AddComponent<platform::Text>();
  debugText->fontSize = 13;
  debugText->alignment = platform::TextAnchor::lowerLeft;
  debugText->color = {1, 1, 1, 0.5f};
  debug->AddComponent<DebugController>()->textDebug = debugText;
  debug->SetActive(GameConfig::Get().debugOverlay);
  GameObject* effectPanel = TransitionPanel(engine, canvas, false);

  auto* loader = AddTo<LoadController>(engine, "LoadController");
  loader->poolTerrains = poolTerrains;
  loader->poolOthers = poolOthers;
  loader->imgProgress = progress;
  loader->effectPanel = effectPanel;
  canvas->Find("TextLoading")->GetComponent<TextLoading>()->CallStart();
  loader->CallStart();
}

// The first-run guide over the track: the step's text, an arrow of the swipe
// and the head-start icon. Hidden until a run with the tutorial begins.
GameObject* BuildGuidePanel(Engine& engine, GameObject* parent) {
  using platform::TextAnchor;
  GameObject* panel = Rect(engine, "PanelGameGuide", parent, {0.5f, 0.62f}, {0, 0}, {472, 260});
  // room for the guide's two lines
  platform::Text* text =
      HudText(engine, "TextGuide", panel, {0.5f, 1}, {0, -4}, {468, 120}, 32, TextAnchor::middleCenter);
  text->outlineColor = {0.05f, 0.05f, 0.15f, 0.95f};
  text->outlineWidth = 3;
  GameObject* arrow = Rect(engine, "ArrowGuide", panel, {0.5f, 0.25f}, {0, 0}, {110, 110});
  Picture(*arrow, UiArt::Arrow(), {1, 0.92f, 0.3f, 1});
  GameObject* icon = Rect(engine, "IconItemBuy", panel, {0.5f, 0.25f}, {0, 0}, {96, 96});
  Picture(*icon, UiArt::HeadStart(), {0.25f, 0.8f, 1, 1})->SetEnabled(false);
  panel->SetActive(false);
  return panel;
}

// The in-run item button: its icon, its stock count and, for the head start, a
// lock while a ceiling is overhead. "TriClose" shrinks it away, "TriOpen" back.
platform::Prefab ItemButtonPrefab() {
  return {
      "ButtonItemBuy", [](GameObject& root) {
        Engine& engine = root.engine();
        auto* rect = root.AddComponent<platform::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {104, 104};
        auto* back = Picture(root, nullptr, {1, 1, 1, 0.92f});
        back->cornerRadius = 22;
        back->shadowColor = {0, 0, 0, 0.35f};
        Picture(*Rect(engine, "Icon", &root, {0.5f, 0.5f}, {0, 0}, {80, 80}), nullptr, {0.25f, 0.8f, 1, 1});
        platform::Text* number =
            HudText(engine, "Number", &root, {1, 0}, {6, -6}, {56, 40}, 28, platform::TextAnchor::lowerRight);
        number->color = {1, 0.85f, 0.2f, 1};
        GameObject* lock = Rect(engine, "IconLock", &root, {0.5f, 0.5f}, {0, 0}, {104, 104});
        auto* shade = Picture(*lock, nullptr, {0.05f, 0.05f, 0.1f, 0.6f});
        shade->cornerRadius = 22;
        Picture(*Rect(engine, "Lock", lock, {0.5f, 0.5f}, {0, 0}, {56, 56}), UiArt::Lock(), {1, 1, 1, 1});
        shade->SetEnabled(false);
        lock->GetChild(0)->SetActive(false);
        root.AddComponent<ButtonItemBuy>();
        auto* animator = root.AddComponent<platform::Animator>();
        GameObject* self = &root;
        auto scale = [self](float value) {
          return platform::AnimatorEvent{0, [self, value] {
                                           self->transform().localScale = {value, value, 1};
                                         }};
        };
        animator->AddState({"Shown", 0, false, "", {}, {scale(1)}});
        animator->AddState({"Closed", 0, false, "", {}, {scale(0)}});
        animator->AddTransition("", "TriClose", "Closed");
        animator->AddTransition("", "TriOpen", "Shown");
      }};
}

// An item timer: the power-up's icon and the bar of its time left.
platform::Prefab ItemTimerPrefab(const std::string& name) {
  // The name is a parameter because the same layout serves the left and the right timer, which
  // differ in nothing else here.
  return {name, [](GameObject& root) {
            Engine& engine = root.engine();
            auto* rect = root.AddComponent<platform::RectTransform>();
            // Positions count from the parent's lower left corner, as for the item button, which
            // lets the timers be placed by plain offsets.
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
            rect->sizeDelta = {230, 56};
            auto* back = Picture(root, nullptr, {0.08f, 0.1f, 0.2f, 0.7f});
            back->cornerRadius = 14;
            Picture(*Rect(engine, "Icon", &root, {0, 0.5f}, {30, 0}, {48, 48}), nullptr, {1, 1, 1, 1});
            GameObject* bar = Rect(engine, "RunTime", &root, {0, 0.5f}, {66, 0}, {150, 18});
            auto* fill = Picture(*bar, nullptr, {0.35f, 0.95f, 0.45f, 1});
            // The bar shortens through its fill amount and not its size: at 0.5 the 150 wide bar
            // shows 75 of its width.
            fill->fillMethod = platform::FillMethod::horizontal;
            fill->cornerRadius = 8;
            HudText(engine, "Number", &root, {1, 1}, {-4, 2}, {60, 30}, 22, platform::TextAnchor::upperRight);
          }};
}

// A row of the language list: the flag and the language's name on a rounded
// button that sends the row's language to the dialog.
platform::Prefab LanguageRowPrefab() {
  return {"Item", [](GameObject& root) {
            Engine& engine = root.engine();
            // Only the height of 64 is given. The width stays 0, so a row has to get its width
            // from the list it is placed in.
            root.AddComponent<platform::RectTransform>()->sizeDelta = {0, 64};
            auto* back = Picture(root, nullptr, {0.93f, 0.96f, 1, 1});
            back->cornerRadius = 16;
            // The flag takes the space from 16 to 88, and the name starts at 104, which leaves a
            // gap of 16 between them.
            Picture(*Rect(engine, "Avatar", &root, {0, 0.5f}, {16, 0}, {72, 48}), nullptr, {1, 1, 1, 1})
                ->cornerRadius = 6;
            platform::Text* name = HudText(engine, "Name", &root, {0, 0.5f}, {104, 0}, {220, 60}, 30,
                                           platform::TextAnchor::middleLeft);
            name->color = {0.12f, 0.18f, 0.35f, 1};
            name->outlineColor = {0, 0, 0, 0};
            auto* row = root.AddComponent<ButtonLanguage>();
            auto* button = root.AddComponent<platform::Button>();
            button->playClickSound = false;  // the change plays it
            // The handler is stored in the button, so it keeps a Ref to the row and does nothing
            // once the row is gone.
            platform::Ref<ButtonLanguage> target = row;
            button->onClick = [target] {
              if (ButtonLanguage* b = target.get()) b->ClickButton();
            };
          }};
}

// The language dialog over the whole screen: a dim backdrop that takes every
// touch, a panel with the title, the scrolling rows and a close button.
MessageListLanguage* BuildLanguageDialog(Engine& engine, GameObject* canvas) {
  GameObject* panel = nullptr;
  GameObject* dialog = UiParts::Dialog(engine, "MessageListLanguage", *canvas, {420, 700}, panel);
  GameObject* close = nullptr;
  platform::Text* title = UiParts::DialogHeader(engine, *panel, close);
  // The view starts 24 above the panel's foot and is 570 high, which leaves 700 - 594 = 106 at the
  // top for the header. A change to the panel's height has to be carried over to this number.
  GameObject* view = Rect(engine, "ScrollView", panel, {0.5f, 0}, {0, 24}, {372, 570});
  auto* list = view->AddComponent<platform::ScrollRect>();
  view->AddComponent<platform::RectMask>();
  // Created without a rect, unlike objects made through Rect, so the RectTransform is added by
  // hand; ScrollRect needs it as its content. The mask sits on the view and cuts off rows scrolled
  // beyond it.
  GameObject* content = engine.CreateGameObject("Content", view);
  list->content = content->AddComponent<platform::RectTransform>();

  auto* box = dialog->AddComponent<MessageListLanguage>();
  box->contentList = content;
  box->textTitle = title;
  box->rowTemplate = LanguageRowPrefab();
  // Puts a first row under the content straight away, made from the same template that the dialog
  // is given.
  engine.Instantiate(box->rowTemplate, content);
  auto* closeButton = close->AddComponent<platform::Button>();
  closeButton->playClickSound = false;  // closing plays it
  platform::Ref<GameObject> self = dialog;
  // The close call goes by method name, so the compiler does not notice when "CloseListLanguage"
  // is renamed; the string here has to follow.
  closeButton->onClick = [self] {
    if (GameObject* d = self.get()) platform::SendCall(*d, "CloseListLanguage");
  };
  return box;
}

// The menu's language button: the current language's flag on a rounded tile.
GameObject* BuildLanguageButton(Engine& engine, GameObject* menu, MessageListLanguage* dialog,
                                PageMainGame::SceneReferences& refs) {
  GameObject* tile = Rect(engine, "ButtonLanguage", menu, {1, 1}, {-16, -16}, {84, 64});
  auto* back = Picture(*tile, nullptr, {1, 1, 1, 0.92f});
  back->cornerRadius = 14;
  back->shadowColor = {0, 0, 0, 0.3f};
  refs.imageLanguage =
      Picture(*Rect(engine, "Flag", tile, {0.5f, 0.5f}, {0, 0}, {66, 44}), nullptr, {1, 1, 1, 1});
  auto* button = tile->AddComponent<platform::Button>();
  platform::Ref<MessageListLanguage> target = dialog;
  button->onClick = [target] {
    if (MessageListLanguage* d = target.get()) d->StartShowMessage();
  };
  return tile;
}

// The bonus road's cover: a white flash over the screen while the world turns
// into the road and back. "TriOpen" fades it in and holds it in
// "BGEffectBonusRoadShow"; "TriClose" fades it out and switches it off.
GameObject* BuildBonusCover(Engine& engine, GameObject* canvas) {
  GameObject* cover = Group(engine, "PanelBGEffectBonus", canvas);
  auto* image = Picture(*cover, nullptr, {1, 1, 1, 0});
  auto* self = cover->AddComponent<platform::DisableMe>();
  auto* animator = cover->AddComponent<platform::Animator>();
  auto alpha = [image](float time, float value) {
    return platform::AnimatorEvent{time, [image, value] { image->color.a = value; }};
  };
  animator->AddState({"BGEffectBonusRoadHide", 0, false, "", {}, {alpha(0, 0)}});
  animator->AddState({"BGEffectBonusRoadOpen",
                      0.3f,
                      false,
                      "BGEffectBonusRoadShow",
                      {},
                      {alpha(0, 0.35f), alpha(0.1f, 0.7f), alpha(0.2f, 0.9f)}});
  animator->AddState({"BGEffectBonusRoadShow", 0, false, "", {}, {alpha(0, 1)}});
  // gone at the end of its fade, so the track moves again
  animator->AddState(
      {"BGEffectBonusRoadClose",
       0.3f,
       false,
       "BGEffectBonusRoadHide",
       {},
       {alpha(0, 0.9f), alpha(0.1f, 0.6f), alpha(0.2f, 0.3f), {0.29f, [self] { self->DisableObjects(); }}}});
  animator->AddTransition("", "TriOpen", "BGEffectBonusRoadOpen");
  animator->AddTransition("BGEffectBonusRoadShow", "TriClose", "BGEffectBonusRoadClose");
  animator->AddTransition("BGEffectBonusRoadOpen", "TriClose", "BGEffectBonusRoadClose");
  cover->SetActive(false);
  return cover;
}

void BuildMainGame(Engine& engine, const std::shared_ptr<const LevelData>& data, const ShopData& shop) {
  using platform::TextAnchor;
  AddTo<RunFlow>(engine, "RunFlow");
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  // before the page: the controls take their touches before its gestures look
  canvas->AddComponent<platform::EventSystem>();
  platform::Button::clickSound = [] { Modules::PlayAudioClipFree(Modules::audioButton); };
  PageMainGame::SceneReferences refs;
  RunHud::Parts hudParts;
  GameObject* fakeCity = engine.CreateGameObject("PanelFakeCity");
  refs.containUIMenu = Group(engine, "UIMenu", canvas);
  refs.containUIPlay = Group(engine, "UIPlay", canvas);
  GameObject* play = refs.containUIPlay.get();
  MainPageBuilder::BuildMenu(engine, refs.containUIMenu.get(), refs);
  MainPageBuilder::BuildHud(engine, play, refs, hudParts);
  GoalArt::BuildRunPanels(engine, *play, refs);
  refs.panelGameGuide = BuildGuidePanel(engine, play);
  // the in-run buttons stand at the left under the pause button: above the highest the runner comes
  // on the screen (in a lift, or in a lane change the camera has not caught up with yet) and above
  // the trains of the left lane from 12 units ahead
  refs.containButtonBuy = Rect(engine, "ContainButtonBuy", play, {0, 0.82f}, {16, 0}, {104, 224});
  // the timers' columns stand 740 apart; at this scale they fit the screen's sides
  refs.containMesItems = Rect(engine, "ContainMesItems", play, {0.5f, 0.2f}, {0, 0}, {0, 0});
  refs.containMesItems->transform().localScale = {0.45f, 0.45f, 1};
  auto* timers = refs.containMesItems->AddComponent<ItemTimers>();
  timers->panelShowEatItemsLeft = ItemTimerPrefab("PanelShowEatItemsLeft");
  timers->panelShowEatItemsRight = ItemTimerPrefab("PanelShowEatItemsRight");
  refs.panelBGEffectBonus = BuildBonusCover(engine, canvas);
  Modules::panelEffectAddPoint = ItemsBuilder::AddPointLabel();
  ItemsBuilder::WireWornModels();
  refs.panelTextEffectBonus = engine.CreateGameObject("PanelTextEffectBonus", canvas);
  refs.panelTextEffectBonus->SetActive(false);
  // after the switch-off, so it sounds only when shown
  refs.panelTextEffectBonus->AddComponent<PlayAudioOnEnable>();
  // the language list opens over the settings dialog
  MessageSetting* setting = DialogArt::BuildSettingDialog(engine, canvas);
  refs.mesSetting = &setting->gameObject();
  refs.rateBox = &DialogArt::BuildRateDialog(engine, canvas)->gameObject();
  MessageListLanguage* languages = BuildLanguageDialog(engine, canvas);
  refs.listLanguageBox = &languages->gameObject();
  DialogArt::LinkLanguageList(*setting, *languages);
  BuildLanguageButton(engine, refs.containUIMenu.get(), languages, refs);
  RunDialogs::Build(engine, *canvas, refs);
  languages->pauseBox = refs.mesPauseGame;  // a language chosen over the pause switches it too
  refs.containShopItem = ShopPage::Build(engine, *canvas, shop);
  refs.containHeroConstruct = HeroPage::Build(engine, *canvas, shop);
  RewardDialogs::Build(engine, *canvas, refs, shop);
  OnlineDialogs::Build(engine, *canvas, refs);

  refs.containHighScore = ResultPages::BuildHighScorePage(engine);
  refs.containAchievement = ResultPages::BuildResultPage(engine);

  GameObject* containMainGame = engine.CreateGameObject("ContainMainGame");
  containMainGame->AddComponent<CheckActiveMain>()->mainPageUi = {refs.containUIMenu, refs.containUIPlay};
  refs.containMainGame = containMainGame;
  const TrackBuilder builder(data);
  engine.Instantiate(builder.SidesPrefab());
  engine.Instantiate({"MainCamera",
                      [&](GameObject& camera) {
                        auto* terrain = camera.AddComponent<TerrainController>();
                        builder.Configure(*terrain);
                        auto* page = camera.AddComponent<PageMainGame>();
                        page->scene = refs;
                        // after the track's controller: it draws what the track has counted
                        auto* hud = camera.AddComponent<RunHud>();
                        hud->parts = hudParts;
                        page->hud = hud;
                        // the goal dialogs' controllers sit beside the page, which is always active
                        auto* missions = camera.AddComponent<MissionsController>();
                        GoalArt::BuildMissionsDialog(engine, *canvas, *missions);
                        page->scene.missionsBox = missions->messageBox;
                        auto* challenge = camera.AddComponent<ChallengeController>();
                        GoalArt::BuildChallengeDialog(engine, *canvas, *challenge);
                        page->scene.challengeBox = challenge->messageBox;
                        page->terrainController = terrain;
                        page->panelShowBuyItems = ItemButtonPrefab();
                        page->characterPrefab = [](const std::string& code) {
                          return CharacterBuilder::Prefab(code);
                        };
                        page->enemyLeft = CharacterBuilder::ChaserPrefab();
                        page->pointStartEnemyLeft = {-4.5f, 0, -3};
                        page->pointShowHero = {0, 0, -2};
                        page->policeCar = CharacterArt::PoliceCarPrefab(*data);
                        terrain->panelFakeCity = fakeCity;
                        WorldLook::Build(engine, camera, *fakeCity);
                      }},
                     containMainGame);
  setting->curvedWorld = containMainGame->Find("MainCamera/CurvedWorld");
  TransitionPanel(engine, canvas, true);  // over everything, fading out
}

}  // namespace

bool RegisterGameScenes(Engine& engine, std::vector<std::string>& errors) {
  auto loaded = LevelData::Load(platform::DataRoot() / "track", errors);
  if (!loaded) return false;
  auto data = std::make_shared<const LevelData>(std::move(*loaded));
  auto shop = ShopData::Load(platform::DataRoot() / "characters" / "shop.json", errors);
  if (!shop) return false;
  engine.RegisterScene("Loading", [data](Engine& e) { BuildLoading(e, data); });
  engine.RegisterScene("MainGame", [data, shop = std::make_shared<const ShopData>(std::move(*shop))](
                                       Engine& e) { BuildMainGame(e, data, *shop); });
  return true;
}
