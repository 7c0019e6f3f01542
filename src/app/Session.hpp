#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/Options.hpp"
#include "platform/Engine.hpp"
#include "platform/Ref.hpp"

namespace platform {
class FolderLock;
class PhysicsWorld;
}
class Autopilot;
class RunRecorder;

// One launch of the game: the engine, the store and the saved progress loaded
// exactly as at start-up.
class Session {
 public:
  // The exit code of a launch refused because another game owns the data folder.
  static constexpr int exitFolderInUse = 3;

  explicit Session(const Options& options);
  ~Session();
  bool ok() const { return ok_; }
  bool folderInUse() const { return folderInUse_; }

  // Every saved member as one JSON object.
  std::string DumpSave() const;
  // Runs the requested frames at 60 Hz and returns the summary as one line of
  // JSON; nothing when the level data is faulty (the faults are logged).
  std::optional<std::string> RunHeadless();
  // Opens the window and plays until it is closed (or the frames are done).
  int RunWindow();

 private:
  bool LoadScenes();
  // The run tally, and the autopilot when asked for; both outlive the scene changes.
  void AddPlayers();

  Options options_;
  std::unique_ptr<platform::FolderLock> folderLock_;  // released after the store has closed
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
  platform::Ref<RunRecorder> recorder_;
  platform::Ref<Autopilot> autopilot_;
  bool ok_ = false;
  bool folderInUse_ = false;
};
