#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ScoreStore.hpp"
#include "Verifier.hpp"

namespace score {

// The decoded fields of a form, each given once.
using Fields = std::multimap<std::string, std::string>;

// The checks of every field a request may carry. Each returns the reason a value
// is refused, or nothing when it is good; nothing of a refused request is stored.
namespace form {

inline constexpr std::string_view kScoreTable = "useTramLine";
inline constexpr std::string_view kMissionTable = "MissionsZest";
inline constexpr std::string_view kChallengeTable = "ChallengeZest";
inline constexpr int kMaxLimit = 30;
inline constexpr std::size_t kMaxName = 64;
inline constexpr std::size_t kMaxAvatar = 512;
inline constexpr std::size_t kMaxIdUser = 128;
inline constexpr std::size_t kMaxFields = 32;  // of a request, its query and body together

// Adds the fields of a URL-encoded form ("a=1&b=x+y"): '+' reads as a space and %XX as its byte; a
// '%' without two hexadecimal digits stays as written. False, and no more fields read, past kMaxFields.
bool Parse(std::string_view encoded, Fields& out);
// The one value of `name`; a reason when it is missing (and required) or given twice.
std::optional<std::string> One(const Fields& fields, const std::string& name, std::string& out,
                               bool required);
// "limit": whole numbers clamped to 1..kMaxLimit, 30 when absent; anything else refused.
std::optional<std::string> Limit(const Fields& fields, int& out);
// "country": "Null" or two capital letters.
std::optional<std::string> Country(const std::string& value);
// A text of 1..max bytes of UTF-8 without control characters or ";".
std::optional<std::string> Text(const std::string& value, std::size_t max);
// A name: a text (below) with at least one character that shows (not only spaces, zero-width or
// direction marks).
std::optional<std::string> Name(const std::string& value);
// "Null" or an https address of a public host (the game's clients fetch it) of kMaxAvatar bytes at
// most, without spaces.
std::optional<std::string> Avatar(const std::string& value);
// A whole number 0..2^31-1 written in decimal digits.
std::optional<std::string> Count(const std::string& value, std::int64_t& out);
// "period": "day" or "week"; with `orAll`, also "all", which an absent field means.
std::optional<std::string> ReadPeriod(const Fields& fields, Period& out, bool orAll);
// The checked fields of a score post; "run" may be absent, and is at most "score".
std::optional<std::string> Post(const Fields& fields, ScorePost& out);
// The replay a score post may carry: "replay" (the session's tape), "progress" (the saved progress it
// started from), "version" (the game's), "seed" and "autoplay" (0 or 1). `given` is false when the
// post carries none.
std::optional<std::string> Replay(const Fields& fields, RunReplay& out, std::string& version, bool& given);

}  // namespace form
}  // namespace score
