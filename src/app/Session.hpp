#pragma once
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/LocalServer.hpp"
#include "app/Options.hpp"
#include "platform/Engine.hpp"
#include "platform/Ref.hpp"

namespace platform {
class FolderLock;
class PhysicsWorld;
class WebGate;
}  // namespace platform
class InputTape;
class RunRecorder;

// One launch of the game: the engine, the store and the saved progress loaded
// exactly as at start-up.
class Session {
 public:
  // The exit code of a launch refused for what it was given: a usage error, a
  // store that is no store of ours, a replay file with a fault, a recording that
  // cannot be written.
  static constexpr int exitBadInput = 2;
  // The exit code of a launch refused because another game owns the data folder.
  static constexpr int exitFolderInUse = 3;
  // The exit code of a launch that cannot open its window (no display, or the display refuses one).
  static constexpr int exitNoWindow = 4;

  // Before anything starts: false, with one log line, when the launch needs a
  // window and there is no display to open one on.
  static bool CheckDisplay(const Options& options);

  explicit Session(const Options& options);
  ~Session();
  bool ok() const { return ok_; }
  // The exit code to leave with when the session is not ok().
  int failure() const { return failure_; }

  // Every saved member as one JSON object.
  std::string DumpSave() const;
  // What a headless run and a window share: the scenes, the players, the replay
  // and the recording, the play options. Returns 0, or the exit code to leave
  // with: 1 when the level data is faulty, 2 when the replay file is or the
  // recording cannot be written (the faults are logged).
  int Prepare();
  // Runs the requested frames at --fps (or the replay's frames).
  void RunHeadless();
  // The replay ended early: a press found no control to press (the tape logged which).
  bool replayFailed() const;
  // After the last frame: 0, or exitBadInput when the recording could not be
  // written whole (logged).
  int Finish();
  // Opens the window and plays until it is closed (or the frames are done).
  // Returns the process exit code.
  int RunWindow();
  // As a player leaving: books a run still under way (once; a booked game over is not booked
  // again); true when there was one.
  bool BookRunOnClose();
  // Posts the best score to the score server, waiting for the answer a short while.
  void PostScoreBeforeExit();
  // The frames run, the game's state and the run tally as one line of JSON.
  std::string Summary() const;
  // The engine the session plays in (a benchmark draws it in a window of its own).
  platform::Engine& engine() { return *engine_; }

 private:
  // Sets the score server's address from --score-server or config.json, starting the local one
  // unless a replay brings the answers.
  void ConnectScoreServer(bool answersRecorded);
  // The room service's HOST:PORT from --room-server or config.json ("" when off), starting the
  // local one the first time it is asked for.
  std::string RoomServer();
  // Online, waits until the wall clock reaches the frame about to run `seconds`.
  void KeepToWallClock(float seconds);
  // Before every frame, with the length it would have: the length it has.
  float BeforeFrame(float seconds);
  // False, logged once, when the recording has failed or reached its size cap;
  // recording then stops.
  bool RecordingWritten();
  // Stores the --progress file's saved progress in the fresh store; false, logged, when it cannot.
  bool RestoreProgress();

  Options options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<platform::FolderLock> folderLock_;  // released after the store has closed
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
  std::optional<LocalServer> scoreServer_;
  std::optional<LocalServer> roomServer_;  // started when the game first goes online
  bool roomServerTried_ = false;
  std::unique_ptr<platform::WebGate> answers_;  // before the tape, which reads and records them
  std::string startProgress_;                   // the saved progress as the session found it
  std::ostringstream runTape_;  // the session's tape as --record writes it, posted with a new best score
  bool runTapeFull_ = false;    // past the most a post carries: no longer kept
  std::unique_ptr<InputTape> tape_;
  std::ofstream recording_;
  platform::Ref<RunRecorder> recorder_;
  std::int64_t frames_ = 0;
  std::optional<std::chrono::steady_clock::time_point> paced_;  // when the next frame is due, online
  bool ok_ = false;
  int failure_ = 1;
  bool recordingFailed_ = false;  // logged once
};
