#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.hpp"
#include "platform/web/WebGate.hpp"

// The text form of a session's input: one line per input event or frame length,
// each starting with its frame. Frames count from the first frame that begins
// with the main page up; the frames of the loading scene before it are negative.
//
//   F tap | left | right | up | down | board | headstart | back | next | previous | enter
//   F press NAME                                              (the control whose object is NAME)
//   F touch FINGER X Y | move FINGER X Y | lift FINGER X Y    (screen pixels, y up)
//   F screen WIDTH HEIGHT
//   F dt SECONDS                                              (the length of frame F)
//   F answer REQUEST STATUS TEXT [ERROR]                      (a web answer reaching the game at F)
//
// `#` starts a comment; blank lines are skipped. `tap` is a touch at the centre
// of the screen that lifts in the same frame. An event's frame may be written
// `+N`: N frames after the event of the line above it took place. Events play
// in the order of their frames, a line written `+N` right after the line it
// counts from, and none before the one ahead of it (a press waits for its
// control, and so do the events after it). An answer is given to the game's
// REQUEST-th web request (counted from 0); its TEXT and ERROR are written with
// every byte other than ! to ~ (and % and #) as %XX, an empty TEXT as "-", and no
// ERROR when it succeeded.
struct ReplayFile {
  struct Event {
    std::int64_t frame = 0;  // from the main page; or when `relative`, from the event before
    bool relative = false;
    bool tap = false;            // applied as Input::Tap at the screen size of its frame
    std::string press;           // when not empty: the object name of the control to press
    platform::InputEvent event;  // when neither a tap nor a press
    int line = 0;                // in the file
  };
  struct Answer {
    std::int64_t frame = 0;
    std::size_t request = 0;
    platform::WebAnswer answer;
  };
  struct FrameLength {
    std::int64_t frame = 0;
    float seconds = 0;
  };

  std::vector<Event> events;               // by frame, in file order within a frame
  std::vector<FrameLength> frameLengths;   // by frame
  std::vector<Answer> answers;             // by frame, in file order within a frame
  std::optional<std::int64_t> firstFrame;  // of any line with a frame of its own
  std::optional<std::int64_t> lastFrame;
  std::string name;  // of the file, for messages

  // Reads a whole file. On a fault, nothing and `error` = "NAME:LINE: what is wrong".
  static std::optional<ReplayFile> Parse(std::istream& in, const std::string& name, std::string& error);
  // A line without its frame, as Parse reads it back exactly (numbers in their
  // shortest exact form): an event, or a frame's length.
  static std::string Text(const platform::InputEvent& event);
  static std::string LengthText(float seconds);
  static std::string AnswerText(std::size_t request, const platform::WebAnswer& answer);
  // A text as a field of a line: bytes other than ! to ~, and % and #, as %XX; empty as "-".
  static std::string Escaped(std::string_view text);
  // Reads back what Escaped wrote; false on a malformed %XX.
  static bool Unescaped(std::string_view text, std::string& out);
};
