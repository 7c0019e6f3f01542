#include "app/Session.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Autopilot.hpp"
#include "app/SkipTutorial.hpp"
#include "core/LoadDataGame.hpp"
#include "core/Modules.hpp"
#include "core/SaveDump.hpp"
#include "core/SaveLoadData.hpp"
#include "platform/Device.hpp"
#include "platform/FolderLock.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "runner/CharacterData.hpp"
#include "runner/RunRecorder.hpp"
#include "scenes/GameScenes.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainController.hpp"

#ifdef VELORA_HAS_WINDOW
#include "platform/desktop/Run.hpp"
#endif

Session::Session(const Options& options) : options_(options) {
  platform::Random::InitState(options.seed);
  if (options.deviceId) platform::Device::SetUniqueIdentifier(*options.deviceId);
  const std::filesystem::path dataDir = options.dataDir.empty() ? platform::UserDataDir() : std::filesystem::path(options.dataDir);
  // The dump reads the saved progress as the next launch would and writes nothing,
  // so it needs no ownership of the folder.
  using Access = platform::Store::Access;
  if (!options.dumpSave) {
    folderLock_ = std::make_unique<platform::FolderLock>(dataDir);
    if (folderLock_->state() == platform::FolderLock::State::heldElsewhere) {
      platform::Log("velora: another game is using the data folder " + dataDir.string() + " (it holds " +
                    folderLock_->file().string() + "); close it first, or start with another --data-dir");
      folderInUse_ = true;
      return;
    }
    if (folderLock_->state() == platform::FolderLock::State::unavailable)
      platform::Log("velora: cannot make the lock file " + folderLock_->file().string() +
                    "; starting without owning the data folder");
  }
  // a store that takes no changes is played from memory; the store says why
  SaveLoadData::Open(dataDir, options.dumpSave ? Access::readOnly : Access::readWrite);
  engine_ = std::make_unique<platform::Engine>();
  physics_ = std::make_unique<platform::PhysicsWorld>(*engine_);
  platform::Physics::Install(physics_.get());
  engine_->AddSystem(physics_.get());
  // the hero's tuning is made for the gravity of its data
  if (const CharacterData* characters = CharacterData::Shipped())
    platform::Physics::gravity = {0, -characters->gravity, 0};
  ok_ = true;
}

Session::~Session() {
  engine_.reset();
  physics_.reset();
  SaveLoadData::Close();
}

std::string Session::DumpSave() const {
  LoadDataGame::StartUp();
  return DumpSaveJson();
}

bool Session::LoadScenes() {
  if (!CharacterData::Shipped()) {
    platform::Log("velora: the character data has faults; fix them and start again");
    return false;
  }
  std::vector<std::string> errors;
  if (RegisterGameScenes(*engine_, errors)) return true;
  for (const std::string& error : errors) platform::Log(error);
  platform::Log("velora: the level data has " + std::to_string(errors.size()) + " fault(s); fix them and start again");
  return false;
}

void Session::AddPlayers() {
  platform::GameObject* players = engine_->CreateGameObject("Players");
  engine_->DontDestroyOnLoad(players);
  recorder_ = players->AddComponent<RunRecorder>();
  if (options_.autopilot) autopilot_ = players->AddComponent<Autopilot>();
  // a run without a player has nothing to learn from the swipe tutorial
  if (options_.autoplay) players->AddComponent<SkipTutorial>();
}

std::optional<std::string> Session::RunHeadless() {
  constexpr float frameSeconds = 1.0f / 60.0f;
  if (!LoadScenes()) return std::nullopt;
  AddPlayers();
  Modules::autoTapPlay = options_.autoplay;
  engine_->LoadScene("Loading");
  engine_->RunFrames(options_.frames, frameSeconds);
  const TerrainController* terrain = TerrainController::Instance();
  const CreatePoolTerrains* pool = Modules::poolTerrains ? Modules::poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
  auto rounded = [](double value) { return std::round(value * 1000.0) / 1000.0; };
  nlohmann::ordered_json summary;
  summary["frames"] = options_.frames;
  summary["seed"] = options_.seed;
  summary["seconds"] = rounded(platform::Time::time);
  summary["statusGame"] = ToString(Modules::statusGame);
  summary["scene"] = engine_->activeScene();
  summary["poolSize"] = pool ? pool->runTime : 0;
  summary["sceneIndex"] = terrain ? terrain->indexScenesNow : 0;
  summary["segmentsPlaced"] = terrain ? terrain->segmentsPlaced : 0;
  summary["distance"] = rounded(terrain ? terrain->distanceTravelled : 0);
  summary["scorePlayer"] = static_cast<long long>(platform::Random::Round(Modules::scorePlayer));
  summary["speedGame"] = rounded(Modules::speedGame);
  const RunRecorder* recorder = recorder_.get();
  summary["runs"] = recorder ? recorder->runs : 0;
  nlohmann::ordered_json deaths = nlohmann::ordered_json::array();
  if (recorder)
    for (const RunRecorder::Death& death : recorder->deaths)
      deaths.push_back({{"run", death.run}, {"kind", death.kind}, {"distance", rounded(death.distance)}});
  summary["deaths"] = deaths;
  summary["swipes"] = autopilot_ ? autopilot_->swipes : 0;
  summary["boards"] = autopilot_ ? autopilot_->boards : 0;
  // the last frame's score comes after the tally's own look at it
  const float best = recorder && recorder->runs > 0 ? std::max(recorder->scoreBest, Modules::scorePlayer) : 0;
  summary["scoreBest"] = static_cast<long long>(platform::Random::Round(best));
  return summary.dump();
}

int Session::RunWindow() {
#ifdef VELORA_HAS_WINDOW
  if (!LoadScenes()) return 1;
  AddPlayers();
  Modules::autoTapPlay = options_.autoplay;
  engine_->LoadScene("Loading");
  platform::desktop::RunOptions run;
  run.width = options_.width;
  run.height = options_.height;
  run.maxFrames = options_.framesGiven ? options_.frames : -1;
  run.screenshotPath = options_.screenshot;
  return platform::desktop::Run(*engine_, run);
#else
  platform::Log("velora: this build has no window; run it with --headless");
  return 1;
#endif
}
