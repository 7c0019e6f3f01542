#include "app/Session.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Autopilot.hpp"
#include "app/FrameTimes.hpp"
#include "app/InputTape.hpp"
#include "app/ReplayFile.hpp"
#include "app/SkipTutorial.hpp"
#include "app/StartProgress.hpp"
#include "core/GameConfig.hpp"
#include "core/Goals.hpp"
#include "core/LoadDataGame.hpp"
#include "core/Modules.hpp"
#include "core/RunFlowBase.hpp"
#include "core/SaveDump.hpp"
#include "core/SaveLoadData.hpp"
#include "core/TypeItems.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/Application.hpp"
#include "platform/Browser.hpp"
#include "platform/Device.hpp"
#include "platform/FolderLock.hpp"
#include "platform/Log.hpp"
#include "platform/Paths.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/web/WebGate.hpp"
#include "results/LoadListEnemy.hpp"
#include "results/PageAchievement.hpp"
#include "results/PageHighScore.hpp"
#include "results/ScoreRequests.hpp"
#include "runner/CharacterData.hpp"
#include "runner/RunRecorder.hpp"
#include "scenes/GameScenes.hpp"
#include "track/CreatePoolTerrains.hpp"
#include "track/TerrainController.hpp"
#include "ui/PageMainGame.hpp"

#ifdef VELORA_HAS_WINDOW
#include "platform/desktop/Run.hpp"
#include "platform/desktop/Window.hpp"
#endif

namespace {

// Recordings and the replay files read stop here: a long window session with
// the web answers it recorded (an avatar is at most 1.5 MiB as text) stays below.
constexpr std::size_t maxTapeBytes = 256u << 20;
// The most of the session's tape and start progress a score post carries: about twenty minutes of a
// window's frames.
constexpr std::size_t maxPostedReplayBytes = 1u << 20;

template <class Page>
const Page* PageOf(const Modules::ObjectRef& container) {
  const platform::GameObject* camera = container ? container->Find("MainCamera") : nullptr;
  return camera ? camera->GetComponent<Page>() : nullptr;
}

// What the pages after a run showed last: the new-high-score page's openings, and the result
// page's openings, score, chosen board and period, the rows of that board and the player's own.
nlohmann::ordered_json PagesSummary() {
  nlohmann::ordered_json pages;
  const auto* highScore = PageOf<PageHighScore>(Modules::containHighScore);
  pages["highScore"] = highScore ? highScore->opened : 0;
  const auto* result = PageOf<PageAchievement>(Modules::containAchievement);
  nlohmann::ordered_json shown;
  shown["opened"] = result ? result->opened : 0;
  if (result && result->opened > 0) {
    static constexpr const char* boardNames[] = {"friends", "country", "world", "race"};
    static constexpr const char* periodNames[] = {"all", "week", "day"};
    shown["score"] = result->textHighScore ? result->textHighScore->text : "";
    shown["board"] = boardNames[static_cast<int>(result->board())];
    shown["period"] = periodNames[static_cast<int>(result->period())];
    shown["aroundMe"] = result->aroundMe;
    const BoardList* list = result->shownList();
    shown["rows"] = list ? list->RowTexts() : std::vector<std::string>{};
    shown["me"] = list ? list->MeText() : "";
  }
  pages["result"] = shown;
  return pages;
}

// The whole text of a replay file, read up to its cap; nothing, with `error`, when
// it cannot be read or is larger. A FIFO is read as it comes.
std::optional<std::string> ReadReplay(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxTapeBytes) {
      error =
          path + ": is larger than " + std::to_string(maxTapeBytes >> 20) + " MiB, more than a replay holds";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace

Session::Session(const Options& options) : options_(options) {
  platform::Random::InitState(options.seed);
  if (options.deviceId) platform::Device::SetUniqueIdentifier(*options.deviceId);
  dataDir_ = options.dataDir.empty() ? platform::UserDataDir() : std::filesystem::path(options.dataDir);
  const std::filesystem::path& dataDir = dataDir_;
  // The dump reads the saved progress as the next launch would and writes nothing,
  // so it needs no ownership of the folder.
  using Access = platform::Store::Access;
  if (!options.dumpSave) {
    folderLock_ = std::make_unique<platform::FolderLock>(dataDir);
    if (folderLock_->state() == platform::FolderLock::State::heldElsewhere) {
      platform::Log("velora: another game is using the data folder " + dataDir.string() + " (it holds " +
                    folderLock_->file().string() + "); close it first, or start with another --data-dir");
      failure_ = exitFolderInUse;
      return;
    }
    if (folderLock_->state() == platform::FolderLock::State::unavailable)
      platform::Log("velora: cannot make the lock file " + folderLock_->file().string() +
                    "; starting without owning the data folder");
  }
  // a store that takes no changes is played from memory; the store says why
  SaveLoadData::Open(dataDir, options.dumpSave ? Access::readOnly : Access::readWrite);
  if (!SaveLoadData::store().refusal().empty()) {
    platform::Log(
        "velora: the data folder " + dataDir.string() +
        " holds a settings.sqlite that is no store of this game; move it away or start with another --data-dir");
    failure_ = exitBadInput;
    return;
  }
  if (!options.progress.empty() && !RestoreProgress()) {
    failure_ = exitBadInput;
    return;
  }
  if (!options.dumpSave) startProgress_ = StartProgress::Text(SaveLoadData::store());
  Modules::linkChange = GameConfig::Get().storePage;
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
  ScoreRequests::sessionReplay = nullptr;
  tape_.reset();
  answers_.reset();
  engine_.reset();
  physics_.reset();
  scoreServer_.reset();
  roomServer_.reset();
  NetworkMagnager::roomServer = nullptr;
  SaveLoadData::Close();
}

bool Session::RestoreProgress() {
  std::string error;
  const std::optional<std::string> text = ReadReplay(options_.progress, error);
  if (text && !SaveLoadData::store().values().empty())
    error = options_.progress + ": the data folder " + dataDir_.string() + " holds saved progress already";
  else if (text && StartProgress::Restore(*text, SaveLoadData::store(), error))
    return true;
  else if (text)
    error = options_.progress + ": " + error;
  platform::Log("velora: " + error);
  return false;
}

void Session::ConnectScoreServer(bool answersRecorded) {
  const std::string setting =
      options_.scoreServer.empty() ? GameConfig::Get().scoreServer : options_.scoreServer;
  Modules::linkServer.clear();
  if (setting == "off") return;
  if (setting != "local") {
    Modules::linkServer = setting;
    return;
  }
  // a replay's answers come from its recording: nothing is sent, so no server is started
  if (answersRecorded) {
    Modules::linkServer = "http://replayed.invalid";
    return;
  }
  if (auto server = LocalServer::StartScoreServer(dataDir_)) {
    Modules::linkServer = "http://" + server->address();
    scoreServer_.emplace(std::move(*server));
  }
}

std::string Session::RoomServer() {
  std::string setting = options_.roomServer.empty() ? GameConfig::Get().roomServer : options_.roomServer;
  if (setting == "off") return {};
  if (setting != "local") return setting;
  if (!roomServerTried_) {
    roomServerTried_ = true;
    if (auto server =
            LocalServer::Start(dataDir_, "velora-rooms", {"--game-version", NetworkMagnager::gameVersion}))
      roomServer_.emplace(std::move(*server));
  }
  return roomServer_ ? roomServer_->address() : std::string();
}

// Needs only the store the constructor opened, not Prepare: StartUp loads the progress into memory
// and the dump is made from that.
std::string Session::DumpSave() const {
  LoadDataGame::StartUp();
  return DumpSaveJson();
}

int Session::Prepare() {
  if (!CharacterData::Shipped()) {
    platform::Log("velora: the character data has faults; fix them and start again");
    return 1;
  }
  std::vector<std::string> errors;
  if (!RegisterGameScenes(*engine_, errors)) {
    for (const std::string& error : errors) platform::Log(error);
    platform::Log("velora: the level data has " + std::to_string(errors.size()) +
                  " fault(s); fix them and start again");
    return 1;
  }
  std::optional<ReplayFile> replay;
  if (!options_.replay.empty()) {
    std::string error;
    if (const std::optional<std::string> text = ReadReplay(options_.replay, error)) {
      std::istringstream in(*text);
      replay = ReplayFile::Parse(in, options_.replay, error);
    }
    if (!replay) {
      platform::Log("velora: " + error);
      return exitBadInput;
    }
  }
  if (replay && options_.autopilot) {
    const auto played = std::find_if(replay->events.begin(), replay->events.end(),
                                     [](const ReplayFile::Event& event) { return event.press.empty(); });
    if (played != replay->events.end() || !replay->answers.empty() || !replay->frameLengths.empty()) {
      platform::Log(
          "velora: " + options_.replay +
          ": with --autopilot a replay holds presses only (the autopilot plays); replay an autopilot's "
          "recording with --autoplay");
      return exitBadInput;
    }
  }
  // a posted replay's session is played with its own answers only
  const bool answersRecorded = (replay && !replay->answers.empty()) || !options_.progress.empty();
  ConnectScoreServer(answersRecorded);
  NetworkMagnager::roomServer = [this] { return RoomServer(); };
  // web answers reach the game at frames of the run: a replay's own, or a fixed
  // number after each request when headless
  using Gate = platform::WebGate;
  answers_ = std::make_unique<Gate>(*engine_, answersRecorded     ? Gate::Mode::played
                                              : options_.headless ? Gate::Mode::fixedDelay
                                                                  : Gate::Mode::arrival);
  tape_ = std::make_unique<InputTape>(
      *engine_, [] { return Modules::MainPage() != nullptr; }, answers_.get());
  if (replay) tape_->Play(std::move(*replay));
  tape_->Record(runTape_);
  ScoreRequests::sessionReplay = [this]() -> std::optional<ScoreRequests::Replay> {
    // only a best score that a run of this session reached: the tape shows that run
    const RunRecorder* recorder = recorder_.get();
    if (runTapeFull_ || !recorder || recorder->runs == 0 ||
        std::llround(recorder->scoreBest) != std::llround(Modules::totalScore))
      return std::nullopt;
    std::string tape = runTape_.str();
    if (tape.size() + startProgress_.size() > maxPostedReplayBytes) return std::nullopt;
    return ScoreRequests::Replay{std::move(tape), startProgress_, options_.seed, options_.autoplay};
  };
  if (!options_.record.empty()) {
    recording_.open(options_.record, std::ios::trunc);
    if (!recording_) {
      platform::Log("velora: cannot write " + options_.record + ": " + std::strerror(errno));
      return exitBadInput;
    }
    recording_ << "# velora input: frames from the first one with the main page up\n"
               << "# replay: velora --headless --replay FILE --seed " << options_.seed
               << (options_.autoplay ? " --autoplay" : "")
               << (options_.scoreServer.empty() ? "" : " --score-server " + options_.scoreServer)
               << ", with the saved progress as it was at the start\n";
    // a full disk or /dev/full refuses the first bytes: better said before the session than after it
    recording_.flush();
    if (!RecordingWritten()) return exitBadInput;
    tape_->Record(recording_);
  }
  // the run tally, and the autopilot when asked for; both outlive the scene changes
  platform::GameObject* players = engine_->CreateGameObject("Players");
  engine_->DontDestroyOnLoad(players);
  recorder_ = players->AddComponent<RunRecorder>();
  if (options_.autopilot) players->AddComponent<Autopilot>();
  // a run without a player has nothing to learn from the swipe tutorial
  if (options_.autoplay) players->AddComponent<SkipTutorial>();
  Modules::autoTapPlay = options_.autoplay;
  engine_->LoadScene("Loading");
  return 0;
}

bool Session::RecordingWritten() {
  if (recordingFailed_) return false;
  if (recording_ && recording_.tellp() <= static_cast<std::streamoff>(maxTapeBytes)) return true;
  platform::Log("velora: " + options_.record +
                (recording_
                     ? " has reached " + std::to_string(maxTapeBytes >> 20) + " MiB; recording stops"
                     : std::string(" cannot be written: ") + std::strerror(errno) + "; recording stops"));
  recordingFailed_ = true;
  if (tape_) tape_->StopRecording(recording_);
  return false;
}

int Session::Finish() {
  if (options_.record.empty()) return 0;
  tape_.reset();  // writes the lines it holds back
  recording_.flush();
  return RecordingWritten() ? 0 : exitBadInput;
}

float Session::BeforeFrame(float seconds) {
  ++frames_;
  if (recording_.is_open() && frames_ % 64 == 0) RecordingWritten();
  if (!runTapeFull_ && frames_ % 64 == 0 &&
      runTape_.tellp() > static_cast<std::streamoff>(maxPostedReplayBytes)) {
    runTapeFull_ = true;
    tape_->StopRecording(runTape_);
    runTape_ = std::ostringstream();
  }
  return tape_ ? tape_->FrameSeconds(seconds) : seconds;
}

void Session::RunHeadless() {
  FrameTimes times(options_.fps, options_.jitter);
  if (tape_ && !options_.replay.empty() && !options_.framesGiven) {
    // to the replay's last frame; a main page that never comes up ends it after ten minutes
    constexpr std::int64_t loadingAtMost = 60 * 60 * 10;
    while (!tape_->finished() && (tape_->frame() || frames_ < loadingAtMost) &&
           !platform::Application::quitRequested) {
      const float seconds = BeforeFrame(times.Next());
      KeepToWallClock(seconds);
      engine_->Frame(seconds);
    }
    return;
  }
  while (frames_ < options_.frames && !platform::Application::quitRequested) {
    const float seconds = BeforeFrame(times.Next());
    KeepToWallClock(seconds);
    engine_->Frame(seconds);
  }
}

void Session::KeepToWallClock(float seconds) {
  // online, the peer plays at real time: so does a headless game, frame by frame
  using Clock = std::chrono::steady_clock;
  if (!NetworkMagnager::Online()) {
    paced_.reset();
    return;
  }
  const Clock::time_point now = Clock::now();
  // a game that has fallen behind (a slow frame, a busy machine) goes on from now, not in a sprint
  if (!paced_ || *paced_ < now - std::chrono::milliseconds(250)) paced_ = now;
  std::this_thread::sleep_until(*paced_);
  *paced_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

bool Session::replayFailed() const { return tape_ && tape_->failed(); }

bool Session::BookRunOnClose() {
  RunFlowBase* flow = RunFlowBase::Instance();
  return flow && flow->BookRunOnClose();
}

void Session::PostScoreBeforeExit() {
  // a replay's answers come from its file: it posts nothing
  if (answers_ && answers_->mode() == platform::WebGate::Mode::played) return;
  // no more frames: the answer is taken as it comes (the tape, done too, goes first: it reads the gate)
  tape_.reset();
  answers_.reset();
  if (!Modules::listResources) return;
  if (auto* rivals = Modules::listResources->GetComponent<LoadListEnemy>())
    rivals->requests.PostScoreAndWait(std::chrono::seconds(2));
}

std::string Session::Summary() const {
  const TerrainController* terrain = TerrainController::Instance();
  const CreatePoolTerrains* pool =
      Modules::poolTerrains ? Modules::poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
  const auto* page = dynamic_cast<const PageMainGame*>(Modules::MainPage());
  auto rounded = [](double value) { return std::round(value * 1000.0) / 1000.0; };
  nlohmann::ordered_json summary;
  summary["frames"] = frames_;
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
  summary["swipes"] = page ? page->swipes : 0;
  summary["boards"] = page ? page->boards : 0;
  // the last frame's score comes after the tally's own look at it
  const float best = recorder && recorder->runs > 0 ? std::max(recorder->scoreBest, Modules::scorePlayer) : 0;
  summary["scoreBest"] = static_cast<long long>(platform::Random::Round(best));
  const auto taken = [recorder](TypeItems kind) {
    return recorder ? recorder->taken[static_cast<std::size_t>(kind)] : 0;
  };
  summary["coins"] = taken(TypeItems::coin);
  summary["keys"] = taken(TypeItems::key);
  nlohmann::ordered_json powerUps = nlohmann::ordered_json::object();
  for (std::size_t i = static_cast<std::size_t>(TypeItems::sneaker); i < RunRecorder::kinds; ++i)
    if (const long long n = taken(static_cast<TypeItems>(i)); n > 0)
      powerUps[std::string(ToString(static_cast<TypeItems>(i)))] = n;
  summary["powerUps"] = powerUps;
  nlohmann::ordered_json powerUpSeconds = nlohmann::ordered_json::object();
  if (recorder)
    for (const TypeItems kind : RunRecorder::timed)
      if (const double on = recorder->seconds[static_cast<std::size_t>(kind)]; on > 0)
        powerUpSeconds[std::string(ToString(kind))] = rounded(on);
  summary["powerUpSeconds"] = powerUpSeconds;
  summary["xPointMax"] = recorder ? recorder->xPointMax : 1;
  summary["hero"] = recorder ? recorder->hero : "";
  summary["board"] = recorder ? recorder->board : "";
  summary["scenes"] = recorder ? recorder->scenes : std::vector<int>{};
  const LoadListEnemy* rivals =
      Modules::listResources ? Modules::listResources->GetComponent<LoadListEnemy>() : nullptr;
  summary["scorePosts"] = rivals ? rivals->requests.postsDone : 0;
  summary["rivals"] = Modules::fbNameEnemy.size();
  summary["missionsDone"] = Goals::Tally::missionsDone;
  summary["challengesDone"] = Goals::Tally::challengesDone;
  static constexpr const char* prizeNames[Goals::prizeKinds] = {"coins", "keys", "hoverboards", "headStarts",
                                                                "scoreBoosters"};
  nlohmann::ordered_json prizes = nlohmann::ordered_json::object();
  for (const auto& [kind, amount] : Goals::Tally::prizes) prizes[prizeNames[kind]] = amount;
  summary["prizes"] = prizes;
  summary["pages"] = PagesSummary();
  const NetworkMagnager::RaceTally& race = NetworkMagnager::lastRace;
  summary["race"] = race.result.empty()
                        ? nlohmann::ordered_json()
                        : nlohmann::ordered_json{{"result", race.result}, {"opponent", race.opponent}};
  return summary.dump();
}

// Static, so it can be asked before a Session exists. Headless runs and dumps short-circuit and
// never touch the display.
bool Session::CheckDisplay(const Options& options) {
#ifdef VELORA_HAS_WINDOW
  // The exit code can come from main or from the desktop code; the build stops if the two
  // constants drift apart.
  static_assert(exitNoWindow == platform::desktop::exitNoWindow);
  return options.headless || options.dumpSave || platform::desktop::CheckDisplay();
#else
  return true;  // the window's own run says it has none
#endif
}

int Session::RunWindow() {
#ifdef VELORA_HAS_WINDOW
  platform::desktop::RunOptions run;
  run.width = options_.width;
  run.height = options_.height;
  run.fps = options_.fps;
  // -1 stands for no limit. Without it the default of 600 frames would close a window nobody gave
  // --frames for.
  run.maxFrames = options_.framesGiven ? options_.frames : -1;
  run.screenshotPath = options_.screenshot;
  // The same hook as in a headless run, so counting, replay and recording work alike in a window.
  run.frameSeconds = [this](float measured) { return BeforeFrame(measured); };
  platform::Browser::program = "xdg-open";  // a player's window may open web pages
  return platform::desktop::Run(*engine_, run);
#else
  platform::Log("velora: this build has no window; run it with --headless");
  return exitNoWindow;
#endif
}
