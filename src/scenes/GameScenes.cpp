#include "scenes/GameScenes.hpp"

#include <memory>

#include "core/DebugController.hpp"
#include "core/GameSounds.hpp"
#include "core/ListResourcesGame.hpp"
#include "core/LoadDataGame.hpp"
#include "core/Modules.hpp"
#include "core/TextLoading.hpp"
#include "flow/LoadController.hpp"
#include "flow/RunFlow.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "results/LoadListEnemy.hpp"
#include "scenes/CharacterBuilder.hpp"
#include "scenes/TrackBuilder.hpp"
#include "scenes/WorldLook.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainController.hpp"
#include "ui/PageMainGame.hpp"

using platform::Engine;
using platform::GameObject;

namespace {

constexpr int soundPlayers = 8;

template <class T>
T* AddTo(Engine& engine, const std::string& name, GameObject* parent = nullptr) {
  return engine.CreateGameObject(name, parent)->AddComponent<T>();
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
    list->audioSource.emplace_back(AddTo<platform::AudioSource>(engine, "Sound " + std::to_string(i), resources));
  resources->AddComponent<LoadListEnemy>();

  // the pools outlive the loading scene
  const TrackBuilder builder(data);
  GameObject* poolTerrains = engine.Instantiate({"PoolTerrains", [&](GameObject& root) {
                                                   auto* pool = root.AddComponent<CreatePoolTerrains>();
                                                   pool->listTypeTerrain = builder.Prototypes();
                                                   pool->listSceneTerrain = builder.SceneCodes();
                                                 }});
  GameObject* poolOthers = engine.CreateGameObject("PoolOthers");
  engine.DontDestroyOnLoad(poolOthers);

  GameObject* canvas = engine.CreateGameObject("Canvas");
  auto* progress = AddTo<platform::Image>(engine, "Progress", canvas);
  progress->fillMethod = platform::FillMethod::horizontal;
  progress->fillAmount = 0;
  AddTo<TextLoading>(engine, "TextLoading", canvas)->textLoading =
      AddTo<platform::Text>(engine, "LoadingText", canvas);
  list->textWaitAMoment = AddTo<platform::Text>(engine, "WaitAMoment", canvas);
  AddTo<DebugController>(engine, "Debug", canvas)->textDebug = AddTo<platform::Text>(engine, "DebugText", canvas);
  GameObject* effectPanel = engine.CreateGameObject("EffectPanel", canvas);
  effectPanel->SetActive(false);

  auto* loader = AddTo<LoadController>(engine, "LoadController");
  loader->poolTerrains = poolTerrains;
  loader->poolOthers = poolOthers;
  loader->imgProgress = progress;
  loader->effectPanel = effectPanel;
  canvas->Find("TextLoading")->GetComponent<TextLoading>()->CallStart();
  loader->CallStart();
}

// A text on the canvas, anchored at `anchor` (0..1 of the parent) with its pivot there too.
platform::Text* HudText(Engine& engine, const std::string& name, GameObject* parent, platform::Vector2 anchor,
                        platform::Vector2 offset, platform::Vector2 size, int fontSize, platform::TextAnchor alignment) {
  GameObject* object = engine.CreateGameObject(name, parent);
  auto* rect = object->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(offset);
  auto* text = object->AddComponent<platform::Text>();
  text->font = AllLanguages::FontA(Modules::indexLanguage);
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->outlineColor = {0.1f, 0.1f, 0.2f, 0.85f};
  return text;
}

GameObject* Group(Engine& engine, const std::string& name, GameObject* parent) {
  GameObject* group = engine.CreateGameObject(name, parent);
  group->AddComponent<platform::RectTransform>()->Stretch();
  return group;
}

void BuildMainGame(Engine& engine, const std::shared_ptr<const LevelData>& data) {
  using platform::TextAnchor;
  AddTo<RunFlow>(engine, "RunFlow");
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  PageMainGame::SceneReferences refs;
  refs.panelFakeCity = engine.CreateGameObject("PanelFakeCity");
  refs.containUIMenu = Group(engine, "UIMenu", canvas);
  refs.containUIPlay = Group(engine, "UIPlay", canvas);
  HudText(engine, "TextTapToPlay", refs.containUIMenu.get(), {0.5f, 0.14f}, {0, 0}, {400, 70}, 44,
          TextAnchor::middleCenter)
      ->text = AllLanguages::Get(AllLanguages::menuTapToPlay, Modules::indexLanguage);
  GameObject* play = refs.containUIPlay.get();
  refs.textScorePlay = HudText(engine, "TextScore", play, {1, 1}, {-16, -14}, {260, 56}, 42, TextAnchor::upperRight);
  refs.textScorePlay->text = TerrainController::ScoreText(0);
  refs.textCoinPlay = HudText(engine, "TextCoin", play, {1, 1}, {-16, -70}, {200, 44}, 32, TextAnchor::upperRight);
  refs.textCoinPlay->color = {1, 0.85f, 0.2f, 1};
  refs.textCoinPlay->text = "0";
  refs.textXPointPlay = HudText(engine, "TextXPoint", play, {1, 1}, {-16, -116}, {120, 40}, 30, TextAnchor::upperRight);
  refs.panelHighScoreNow = engine.CreateGameObject("PanelHighScoreNow", play);
  AddTo<platform::Image>(engine, "Avatar", refs.panelHighScoreNow.get());
  AddTo<platform::Text>(engine, "TextHighScore", refs.panelHighScoreNow.get());
  refs.textHighScore = AddTo<platform::Text>(engine, "TextDistance", refs.panelHighScoreNow.get());
  refs.panelHighScoreNow->SetActive(false);
  refs.panelBGEffectBonus = engine.CreateGameObject("PanelBGEffectBonus", canvas);
  refs.panelBGEffectBonus->SetActive(false);
  refs.panelTextEffectBonus = engine.CreateGameObject("PanelTextEffectBonus", canvas);
  refs.panelTextEffectBonus->SetActive(false);

  GameObject* containMainGame = engine.CreateGameObject("ContainMainGame");
  refs.containMainGame = containMainGame;
  const TrackBuilder builder(data);
  engine.Instantiate({"MainCamera", [&](GameObject& camera) {
                        auto* terrain = camera.AddComponent<TerrainController>();
                        builder.Configure(*terrain);
                        auto* page = camera.AddComponent<PageMainGame>();
                        page->scene = refs;
                        page->terrainController = terrain;
                        page->characterPrefab = [](const std::string& code) { return CharacterBuilder::Prefab(code); };
                        WorldLook::Build(engine, camera, *refs.panelFakeCity);
                      }},
                     containMainGame);
}

}  // namespace

bool RegisterGameScenes(Engine& engine, std::vector<std::string>& errors) {
  auto loaded = LevelData::Load(platform::DataRoot() / "track", errors);
  if (!loaded) return false;
  auto data = std::make_shared<const LevelData>(std::move(*loaded));
  engine.RegisterScene("Loading", [data](Engine& e) { BuildLoading(e, data); });
  engine.RegisterScene("MainGame", [data](Engine& e) { BuildMainGame(e, data); });
  return true;
}
