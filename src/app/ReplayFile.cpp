/*
 * Turns the text of a replay into a ReplayFile and writes single lines back in the same form.
 * Parse takes the stream line by line, cuts the comment, and hands the rest to ParseLine, which
 * checks it and appends to one of the three lists; the first fault ends the whole read. Sorting
 * waits until the last line is in, because a relative line needs its predecessor in file order.
 * The writers share the word table and the number and escape helpers with the reader, which is
 * what lets a written line be read back.
 */
#include "app/ReplayFile.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

using platform::InputEvent;
using platform::SwipeDirection;
using Kind = InputEvent::Kind;

namespace {

constexpr std::int64_t maxFrame = 1'000'000'000;  // about 190 days at 60 frames a second
constexpr int maxFinger = 1'000'000;
constexpr float maxCoordinate = 100'000;
constexpr int maxScreen = 16384;
constexpr float maxFrameSeconds = 10;
constexpr std::size_t maxName = 200;
constexpr std::int64_t maxRequest = 1'000'000'000;
constexpr std::int64_t maxStatus = 999;

// The direction counts for swipes only; other words keep the default, and Text compares it for no
// other kind.
struct Word {
  std::string_view text;
  Kind kind;
  SwipeDirection direction = SwipeDirection::left;
};

// Events without arguments, and the words of those with some.
constexpr Word plainWords[] = {{"left", Kind::swipe, SwipeDirection::left},
                               {"right", Kind::swipe, SwipeDirection::right},
                               {"up", Kind::swipe, SwipeDirection::up},
                               {"down", Kind::swipe, SwipeDirection::down},
                               {"board", Kind::doubleTap},
                               {"headstart", Kind::headStart},
                               {"back", Kind::back},
                               {"next", Kind::focusNext},
                               {"previous", Kind::focusPrevious},
                               {"enter", Kind::submit}};
// Kept apart from plainWords because these take three arguments: a finger, X and Y.
constexpr Word touchWords[] = {
    {"touch", Kind::touchDown}, {"move", Kind::touchMove}, {"lift", Kind::touchUp}};

// Runs of blanks count as one separator, and so does the \r that getline leaves on a CRLF line: "
// 12  tap\r" gives "12" and "tap". The views point into the caller's line, so whatever outlives it
// must be copied.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // After trailing blanks start equals the line's size, and no empty field is added.
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// The whole field must be consumed, so "12px" fails although from_chars reads the 12. A leading +
// fails too, which is why ParseLine strips it from a relative frame.
template <class T>
bool Number(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// A number outside the range has already been written to value when this returns false, so callers
// must not use it then.
bool Int(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& value) {
  return Number(text, value) && value >= min && value <= max;
}

bool Float(std::string_view text, float min, float max, float& value) {
  // from_chars accepts "inf" and "nan" as floats; isfinite turns them away.
  return Number(text, value) && std::isfinite(value) && value >= min && value <= max;
}

std::string Shortest(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// The fields of an answer line (frame, "answer", REQUEST, STATUS, TEXT and maybe ERROR).
bool ParseAnswer(const std::vector<std::string_view>& f, std::int64_t frame, ReplayFile& file,
                 std::string& error) {
  std::int64_t request = 0, status = 0;
  ReplayFile::Answer answer{.frame = frame};
  // Five fields are an answer without an error, six one with it; the frame and the word are
  // counted in.
  if (f.size() != 5 && f.size() != 6) {
    error = "\"answer\" takes a request number, a status, the text and an error when it failed";
    return false;
  }
  if (!Int(f[2], 0, maxRequest, request) || !Int(f[3], 0, maxStatus, status)) {
    error = "answer \"" + std::string(f[2]) + " " + std::string(f[3]) + "\" is not a request number 0 to " +
            std::to_string(maxRequest) + " and a status 0 to " + std::to_string(maxStatus);
    return false;
  }
  // The casts here lose nothing, since both numbers were held to their ranges above.
  answer.request = static_cast<std::size_t>(request);
  answer.answer.status = static_cast<int>(status);
  if (!ReplayFile::Unescaped(f[4], answer.answer.text) ||
      (f.size() == 6 && !ReplayFile::Unescaped(f[5], answer.answer.error))) {
    error = "answer text or error has a % not followed by two hexadecimal digits";
    return false;
  }
  // "-" unescapes to an empty text, which would look the same as no error at all, so a sixth field
  // has to say something.
  if (f.size() == 6 && answer.answer.error.empty()) {
    error = "answer error is empty; leave it out when the answer succeeded";
    return false;
  }
  // Appended only once every field has passed, so a refused line leaves no half-filled answer
  // behind.
  file.answers.push_back(std::move(answer));
  return true;
}

// One line without its comment; false with `error` set on a fault.
bool ParseLine(std::string_view line, ReplayFile& file, std::string& error) {
  const std::vector<std::string_view> f = Fields(line);
  // A blank line, or one that held only a comment, is fine and adds nothing.
  if (f.empty()) return true;
  std::int64_t frame = 0;
  // "+30" is relative with frame 30. A lone "+" is too short to count as relative and then fails
  // as a plain number; "+-3" fails because an offset starts at 0.
  const bool relative = f[0].size() > 1 && f[0][0] == '+';
  if (relative ? !Int(f[0].substr(1), 0, maxFrame, frame) : !Int(f[0], -maxFrame, maxFrame, frame)) {
    error = "\"" + std::string(f[0]) + "\" is not a frame number (a whole number, at most " +
            std::to_string(maxFrame) + " either way, or +N for N frames after the line above)";
    return false;
  }
  if (f.size() < 2) {
    error = "frame " + std::string(f[0]) + " has no event";
    return false;
  }
  const std::string_view word = f[1];
  // Counts the fields after the frame and the word, so "touch" with 3 arguments needs 5 fields in
  // all.
  auto arguments = [&](std::size_t count, const char* form) {
    if (f.size() == 2 + count) return true;
    error = "\"" + std::string(word) + "\" takes " + form;
    return false;
  };
  if (relative && (word == "dt" || word == "answer")) {
    error = "a frame's length or an answer needs the frame's own number, not " + std::string(f[0]);
    return false;
  }
  // Lengths and answers do not count as a line to start from, only events do. SortEvents relies on
  // this: the first event is never relative.
  if (relative && file.events.empty()) {
    error = std::string(f[0]) + " counts from the event of the line above, and there is none";
    return false;
  }
  ReplayFile::Event event{.frame = frame, .relative = relative};
  if (word == "tap") {
    if (!arguments(0, "nothing after it")) return false;
    event.tap = true;
  } else if (word == "press") {
    if (!arguments(1, "the name of the control to press")) return false;
    if (f[2].size() > maxName) {
      error = "the control's name is longer than " + std::to_string(maxName) + " bytes";
      return false;
    }
    // Copied, because the field is a view into a line that Parse overwrites with the next one.
    event.press = std::string(f[2]);
  } else if (word == "dt") {
    float seconds = 0;
    if (!arguments(1, "the frame's length in seconds")) return false;
    // Float's lower bound lets 0 through, so zero is refused separately.
    if (!Float(f[2], 0, maxFrameSeconds, seconds) || seconds <= 0) {
      error = "frame length \"" + std::string(f[2]) + "\" is not a number of seconds above 0 and at most " +
              Shortest(maxFrameSeconds);
      return false;
    }
    file.frameLengths.push_back({frame, seconds});
  } else if (word == "answer") {
    if (!ParseAnswer(f, frame, file, error)) return false;
  } else if (word == "screen") {
    std::int64_t width = 0, height = 0;
    if (!arguments(2, "a width and a height in pixels")) return false;
    if (!Int(f[2], 1, maxScreen, width) || !Int(f[3], 1, maxScreen, height)) {
      error = "screen size \"" + std::string(f[2]) + " " + std::string(f[3]) +
              "\" is not two whole numbers 1 to " + std::to_string(maxScreen);
      return false;
    }
    event.event = {
        .kind = Kind::screen, .width = static_cast<int>(width), .height = static_cast<int>(height)};
  } else if (const Word* w = std::find_if(std::begin(plainWords), std::end(plainWords),
                                          [&](const Word& p) { return p.text == word; });
             w != std::end(plainWords)) {
    if (!arguments(0, "nothing after it")) return false;
    event.event = {.kind = w->kind, .direction = w->direction};
  } else if (const Word* t = std::find_if(std::begin(touchWords), std::end(touchWords),
                                          [&](const Word& p) { return p.text == word; });
             t != std::end(touchWords)) {
    std::int64_t finger = 0;
    float x = 0, y = 0;
    if (!arguments(3, "a finger number and a position X Y")) return false;
    if (!Int(f[2], 0, maxFinger, finger)) {
      error = "finger \"" + std::string(f[2]) + "\" is not a whole number 0 to " + std::to_string(maxFinger);
      return false;
    }
    if (!Float(f[3], -maxCoordinate, maxCoordinate, x) || !Float(f[4], -maxCoordinate, maxCoordinate, y)) {
      error = "position \"" + std::string(f[3]) + " " + std::string(f[4]) +
              "\" is not two numbers of pixels within " + Shortest(maxCoordinate) + " either way";
      return false;
    }
    event.event = {.kind = t->kind, .fingerId = static_cast<int>(finger), .position = {x, y}};
  } else {
    error = "unknown event \"" + std::string(word) +
            "\" (tap, press, left, right, up, down, board, headstart, back, next, previous, enter, touch, "
            "move, lift, screen, dt or answer)";
    return false;
  }
  // Lengths and answers are already in their own lists. This push comes after every check, so a
  // faulty line adds no event.
  if (word != "dt" && word != "answer") file.events.push_back(event);
  if (!relative) {
    // The first absolute line sets both ends: frames 5 and then -3 give first -3 and last 5.
    // Relative lines are left out, as their frame is only an offset.
    file.firstFrame = std::min(file.firstFrame.value_or(frame), frame);
    file.lastFrame = std::max(file.lastFrame.value_or(frame), frame);
  }
  return true;
}

// By frame, in file order within a frame; a line counted from the one above
// it moves with that line.
void SortEvents(std::vector<ReplayFile::Event>& events) {
  // Each run is one absolute event and the relative ones after it. "50 up", "+10 tap", "20 left"
  // makes two runs and comes out as "20 left", "50 up", "+10 tap".
  std::vector<std::vector<ReplayFile::Event>> runs;
  for (ReplayFile::Event& e : events) {
    if (!e.relative) runs.emplace_back();
    runs.back().push_back(std::move(e));
  }
  // Only a run's first event has a frame that can be compared; the stable sort keeps file order
  // among equal frames.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const auto& a, const auto& b) { return a[0].frame < b[0].frame; });
  events.clear();
  for (auto& run : runs)
    for (ReplayFile::Event& e : run) events.push_back(std::move(e));
}

}  // namespace

// The text of an answer's field: bytes other than ! to ~, and % and #, as %XX; empty as "-".
std::string ReplayFile::Escaped(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  if (text.empty()) return "-";
  // A text of just "-" would read back as empty, so it alone is escaped; "a-b" stays as it is.
  if (text == "-") return "%2D";
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC3 would be negative and the shift below would index
    // outside hex. With the cast it becomes %C3.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7f && byte != '%' && byte != '#') {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 15];
    }
  }
  return out;
}

// Reads back what Escaped wrote; false on a malformed %XX.
bool ReplayFile::Unescaped(std::string_view text, std::string& out) {
  // On failure out keeps what was decoded before the fault, so it is of use only when this returns
  // true.
  out.clear();
  if (text == "-") return true;
  auto digit = [](char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%2D" passes with i at 0, "%2" does not.
    if (i + 2 >= text.size()) return false;
    const int high = digit(text[i + 1]), low = digit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

std::optional<ReplayFile> ReplayFile::Parse(std::istream& in, const std::string& name, std::string& error) {
  ReplayFile file;
  file.name = name;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::string what;
    // The cut comes before any field is looked at, so a # inside an answer has to arrive as %23.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const std::size_t before = file.events.size();
    const bool ok = ParseLine(line, file, what);
    // A line adds at most one event, so growth means the last one is this line's. It must be set
    // before sorting moves the events.
    if (file.events.size() > before) file.events.back().line = number;
    if (!ok) {
      error = name + ":" + std::to_string(number) + ": " + what;
      return std::nullopt;
    }
  }
  // getline also stops on a read error, which would otherwise pass for the end of the file.
  if (in.bad()) {
    error = name + ": cannot be read";
    return std::nullopt;
  }
  SortEvents(file.events);
  auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
  std::stable_sort(file.frameLengths.begin(), file.frameLengths.end(), byFrame);
  std::stable_sort(file.answers.begin(), file.answers.end(), byFrame);
  return file;
}

std::string ReplayFile::Text(const InputEvent& e) {
  std::ostringstream line;
  auto touch = [&](const char* word) {
    line << word << ' ' << e.fingerId << ' ' << Shortest(e.position.x) << ' ' << Shortest(e.position.y);
  };
  switch (e.kind) {
    case Kind::touchDown:
      touch("touch");
      break;
    case Kind::touchMove:
      touch("move");
      break;
    case Kind::touchUp:
      touch("lift");
      break;
    case Kind::screen:
      line << "screen " << e.width << ' ' << e.height;
      break;
    case Kind::swipe:
    case Kind::doubleTap:
    case Kind::headStart:
    case Kind::back:
    case Kind::focusNext:
    case Kind::focusPrevious:
    case Kind::submit:
      for (const Word& w : plainWords)
        if (w.kind == e.kind && (e.kind != Kind::swipe || w.direction == e.direction)) {
          line << w.text;
          break;
        }
      break;
  }
  return line.str();
}

std::string ReplayFile::LengthText(float seconds) { return "dt " + Shortest(seconds); }

std::string ReplayFile::AnswerText(std::size_t request, const platform::WebAnswer& answer) {
  std::string line =
      "answer " + std::to_string(request) + " " + std::to_string(answer.status) + " " + Escaped(answer.text);
  // ParseAnswer refuses an empty error field, so on success the field is left out and not written
  // as "-".
  if (!answer.error.empty()) line += " " + Escaped(answer.error);
  return line;
}
