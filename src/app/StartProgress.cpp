/*
 * Writes a store's values as lines of text and reads such lines back into a store. Both directions
 * lean on the ReplayFile escaping: Restore splits on newlines and spaces, so a key or text must
 * carry neither unescaped. Restore parses the whole text into a list before it touches the store,
 * so a faulty line leaves the store as it was.
 */
#include "app/StartProgress.hpp"

#include <charconv>
#include <utility>
#include <variant>
#include <vector>

#include "app/ReplayFile.hpp"
#include "platform/Store.hpp"

namespace StartProgress {

std::string Text(const platform::Store& store) {
  std::string text;
  for (const auto& [key, value] : store.values()) {
    text += ReplayFile::Escaped(key);
    if (const auto* number = std::get_if<std::int64_t>(&value))
      text += " i " + std::to_string(*number) + "\n";
    else
      text += " s " + ReplayFile::Escaped(std::get<std::string>(value)) + "\n";
  }
  return text;
}

bool Restore(std::string_view text, platform::Store& store, std::string& error) {
  std::vector<std::pair<std::string, platform::Store::Value>> values;
  for (std::size_t from = 0, line = 1; from < text.size(); ++line) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view fields = text.substr(from, end - from);
    // A last line without a newline has `end` at the text's size, so `from` lands past it and the
    // loop ends.
    from = end + 1;
    const std::size_t first = fields.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : fields.find(' ', first + 1);
    std::string key, value;
    // The second space must stand two places after the first, which leaves exactly one character
    // for the kind: "coins i 12" has them at 5 and 7. A third space is refused, and so is a blank
    // line.
    const bool shaped = second != std::string_view::npos && second == first + 2 &&
                        fields.find(' ', second + 1) == std::string_view::npos &&
                        ReplayFile::Unescaped(fields.substr(0, first), key) && !key.empty();
    const char kind = shaped ? fields[first + 1] : '?';
    const std::string_view rest = shaped ? fields.substr(second + 1) : std::string_view();
    std::int64_t number = 0;
    if (kind == 'i') {
      // from_chars stops at the first character it cannot use, so "12x" reads 12 but ends short of
      // the field and is refused. A number too large for 64 bits comes back as a fault.
      const auto [at, fault] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
      if (fault == std::errc() && at == rest.data() + rest.size() && !rest.empty()) {
        values.emplace_back(std::move(key), number);
        continue;
      }
    } else if (kind == 's' && ReplayFile::Unescaped(rest, value)) {
      values.emplace_back(std::move(key), std::move(value));
      continue;
    }
    error = "line " + std::to_string(line) + " is not \"KEY i NUMBER\" or \"KEY s TEXT\"";
    return false;
  }
  for (const auto& [key, value] : values)
    if (const auto* number = std::get_if<std::int64_t>(&value))
      store.SetInt(key, *number);
    else
      store.SetString(key, std::get<std::string>(value));
  store.Flush();
  return true;
}

}  // namespace StartProgress
