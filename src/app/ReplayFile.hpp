#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.hpp"

// The text form of a session's input: one line per input event or frame length,
// each starting with its frame. Frames count from the first frame that begins
// with the main page up; the frames of the loading scene before it are negative.
//
//   F tap | left | right | up | down | board | headstart | back
//   F touch FINGER X Y | move FINGER X Y | lift FINGER X Y    (screen pixels, y up)
//   F screen WIDTH HEIGHT
//   F dt SECONDS                                              (the length of frame F)
//
// `#` starts a comment; blank lines are skipped. `tap` is a touch at the centre
// of the screen that lifts in the same frame.
struct ReplayFile {
  struct Event {
    std::int64_t frame = 0;
    bool tap = false;            // applied as Input::Tap at the screen size of its frame
    platform::InputEvent event;  // when not a tap
  };
  struct FrameLength {
    std::int64_t frame = 0;
    float seconds = 0;
  };

  std::vector<Event> events;               // by frame, in file order within a frame
  std::vector<FrameLength> frameLengths;   // by frame
  std::optional<std::int64_t> firstFrame;  // of any line
  std::optional<std::int64_t> lastFrame;

  // Reads a whole file. On a fault, nothing and `error` = "NAME:LINE: what is wrong".
  static std::optional<ReplayFile> Parse(std::istream& in, const std::string& name, std::string& error);
  // A line without its frame, as Parse reads it back exactly (numbers in their
  // shortest exact form): an event, or a frame's length.
  static std::string Text(const platform::InputEvent& event);
  static std::string LengthText(float seconds);
};
