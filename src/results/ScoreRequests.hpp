#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.hpp"
#include "platform/web/WebRequest.hpp"

// One owner's leaderboard state and its requests to the score server (the result page, the
// competitor list and the race dialog each keep their own). The routines run on the owner,
// which must outlive them: start them with the owner's StartCoroutine.
class ScoreRequests {
 public:
  enum class Board { world, country, race };
  // All time, or the scores reached this week or today (UTC); the race board is all time only.
  enum class Period { all, week, day };
  struct Line {
    std::string name;
    std::string avatar;
    std::string score;
  };

  // What lets the server play a session again: its input tape (as --record writes it), the saved
  // progress it started from, its seed and whether it started runs by itself (--autoplay).
  struct Replay {
    std::string tape;
    std::string progress;
    std::uint32_t seed = 1;
    bool autoplay = false;
  };
  // The replay a post of the best score carries, set by the launch, which keeps the session's tape:
  // nothing when the session's runs did not reach the best score (or the tape is too long to post).
  static inline std::function<std::optional<Replay>()> sessionReplay;

  // The last post was answered "Done" (or there was nothing to post).
  bool statusPost = false;
  // Posts answered "Done".
  int postsDone = 0;

  // Posts the best score and the race results not posted yet, and the score of the run the post
  // ends when there is one (the day's and week's boards count it). While a post of this owner is
  // in flight another is not sent. "Done" takes what the post carried off the race counters,
  // so results that finish during the post are kept for the next one.
  platform::Routine PostScore(std::optional<std::int64_t> run = std::nullopt);
  // The same post for a game about to close: sent at once and waited for up to `wait`
  // (without frames); true when it was answered "Done".
  bool PostScoreAndWait(std::chrono::milliseconds wait);
  // Fetches a board of a period; `done` gets the answer text, nothing when the request failed.
  platform::Routine GetList(Board board, Period period, std::function<void(std::optional<std::string>)> done);
  // The player's place on a board, with the rows around it.
  struct Place {
    std::int64_t rank = 0;  // 0: not on the board
    std::string value;      // the player's score (wins on the race board)
    std::int64_t firstRank = 0;
    std::vector<Line> rows;  // from place firstRank on
  };
  // Fetches the player's place on a board of a period; `done` gets nothing when the request failed.
  platform::Routine GetRank(Board board, Period period, std::function<void(std::optional<Place>)> done);

  // The well-formed lines of a list answer: lines of at least three fields split at ";", a
  // trailing CR dropped; empty and shorter lines are skipped.
  static std::vector<Line> Lines(const std::string& answer);
  // A place answer: "RANK;VALUE", then rows "RANK;NAME;AVATAR;VALUE" that follow on from each other;
  // nothing when its first line is not a place.
  static std::optional<Place> ParsePlace(const std::string& answer);
  // The stored country code, "Null" when there is none.
  static std::string Country();

 private:
  platform::Routine Fetch(std::string path, platform::WebForm form,
                          std::function<void(std::optional<std::string>)> done);
  // A score post in flight with the race results it carries.
  struct Post {
    std::optional<platform::WebRequest> request;
    int win = 0, lose = 0, fail = 0;
  };
  // Sends the post; nothing (statusPost set) when there is nothing to send.
  std::optional<Post> SendScore(std::optional<std::int64_t> run);
  // Reads a finished post's answer: "Done" takes what it carried off the race counters.
  void TakeAnswer(const Post& post);

  bool posting_ = false;
};
