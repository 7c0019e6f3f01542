#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// One protected saved value: its key, the text that applies when it is absent or
// rejected, the bounds of what it may hold, and how it moves between its Modules
// member(s) and its text form. A stored text out of the bounds reads as absent,
// so no member ever holds more than the game is made for.
struct SavedValue {
  enum class Form {
    integer,   // decimal digits without sign, 0 to the row's max
    rounded,   // a float member written as the rounded integer
    text,      // words, codes and texts as they are
    list,      // items joined with ";"
    position,  // the value times 1000, rounded, with a leading "-" when negative
    integers,  // several integer members joined with ";"
    language,  // the short code of the language at indexLanguage
    name,      // an online name: spaces removed; when empty, a prefix and a number from 0 to 999
  };

  std::string key;
  Form form;
  std::string fallback;
  bool loaded = true;  // false: saved with the settings but never read at start-up
  // The numbers the form holds (integer, rounded and integers: each of them;
  // position: thousandths), both included; unused by the other forms.
  long long min = 0, max = 0;
  std::size_t maxLength = 0;  // a longer stored text is refused before it is read
  // The members as text; nothing when they hold what the form cannot write (a
  // negative count, a level above its maximum): such a value is never saved.
  std::function<std::optional<std::string>()> write;
  // Sets the members from the text; false, members unchanged, when the text is not
  // of the form or out of its bounds.
  std::function<bool(std::string_view)> read;
  // Adds the members to a JSON object under their names.
  std::function<void(nlohmann::ordered_json&)> dump;
  // The bounds in words, for a log line: "0 to 10", "at most 64 bytes".
  std::string Bounds() const;
};

// Every protected value of Modules, in the order LoadDataSave reads them.
const std::vector<SavedValue>& SavedValues();
// The row of `key`; nullptr when there is none.
const SavedValue* FindSavedValue(std::string_view key);

// Decimal digits without sign, leading zeros allowed, from 0 to INT_MAX; nothing otherwise.
std::optional<int> ParseCount(std::string_view text);
// Such integers joined with ";"; nothing when any of them is not one.
std::optional<std::vector<int>> ParseCounts(std::string_view text);
