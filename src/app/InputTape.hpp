#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ReplayFile.hpp"
#include "platform/Engine.hpp"

// Plays a replay file into the input path and records a session's input, frame
// by frame. Frames are numbered as in ReplayFile: 0 is the first frame that
// begins with the main page up. A replay's events enter platform::Input when
// their frame begins, so they reach the game exactly as the window's events do;
// the recording holds every event of a frame (the window's, the replay's, the
// autopilot's) and the frame's length.
//
// A press waits, frame by frame, until its control is on the screen, shown in
// full, would take a touch at its centre and stood there in the frame before,
// then taps there. A control that
// is not there within `pressWaitSeconds` of game time (an online race's time not counted) ends the replay:
// one log line names the file, the line and the control, and failed() is true.
//
// With a web gate, the recording also holds every web answer at the frame it
// reached the game, and a replay that holds answers gives them to the game at
// their frames (the gate sends nothing then).
class InputTape : public platform::EngineSystem {
 public:
  // Adds itself to the engine, after `answers` when there is one; `mainPageUp`
  // tells when frame 0 begins.
  InputTape(platform::Engine& engine, std::function<bool()> mainPageUp, platform::WebGate* answers = nullptr);
  ~InputTape() override;
  InputTape(const InputTape&) = delete;
  InputTape& operator=(const InputTape&) = delete;

  static constexpr float pressWaitSeconds = 30;

  void Play(ReplayFile file);
  // Writes the lines to `out` too, which must outlive the tape.
  void Record(std::ostream& out);
  // Writes nothing more to `out`.
  void StopRecording(const std::ostream& out);

  // The length of the frame about to run: the replay's when it gives one, else `otherwise`.
  float FrameSeconds(float otherwise) const;
  // The replay has run the frame of its last line, or has failed.
  bool finished() const;
  // A press found no control to press in time.
  bool failed() const { return failed_; }
  // The number of the frame that ran last; nothing before frame 0.
  std::optional<std::int64_t> frame() const;

  void BeginFrame() override;
  void EndFrame() override;

 private:
  // The number the next frame will have, if it is known by now.
  std::optional<std::int64_t> NextFrame() const;
  void Write(std::int64_t frame, const std::string& text);
  // Plays the events due by frame `number`; stops at a press whose control is not there yet.
  void PlayDue(std::int64_t number);

  platform::Engine& engine_;
  std::function<bool()> mainPageUp_;
  std::optional<ReplayFile> replay_;
  std::int64_t loadingFrames_ = 0;  // frames of the replay before frame 0
  std::size_t nextEvent_ = 0;
  std::int64_t lastPlayed_ = 0;  // the frame the event before the next one took place in
  float waited_ = 0;             // game time the next event, a press, has waited for its control
  bool waiting_ = false;         // in this frame
  std::size_t nextAnswer_ = 0;
  platform::WebGate* answers_ = nullptr;
  std::vector<std::string> answered_;         // this frame's answers, for the recording
  std::optional<platform::Vector2> sighted_;  // where the press's control was at the last look
  std::vector<std::ostream*> outs_;
  std::vector<std::pair<std::int64_t, std::string>>
      beforeMainPage_;                      // by launch frame, until frame 0 is known
  std::int64_t launchFrame_ = -1;           // frames since the tape was made, the current one
  std::optional<std::int64_t> mainPageAt_;  // launch frame of frame 0
  bool warned_ = false;
  bool failed_ = false;
};
