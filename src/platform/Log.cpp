/*
 * Writes each message to stderr as one line, with control bytes escaped and the program's name in
 * front. Log cuts the raw text first, passes it through Printable, then adds the name held by
 * SetLogName unless the line already carries it. Quoted only shortens and adds quotes; escaping is
 * left to Log.
 */
#include "platform/Log.hpp"

#include <cstdio>
#include <string>

namespace platform {

namespace {
std::string_view name;
}  // namespace

std::string Printable(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because a negative char from a byte above 0x7F would pass the `< 0x20` test.
    const auto c = static_cast<unsigned char>(text[i]);
    // Zero at the end of the text, so a final lone 0xC2 is copied unchanged.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      // One hex digit per half byte: 0x1B becomes \x1B.
      out.append("\\x").append(1, hex[c >> 4]).append(1, hex[c & 15]);
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080 to U+009F
      out.append("\\u00").append(1, hex[next >> 4]).append(1, hex[next & 15]);
      ++i;
    } else if (text.substr(i, 3) == "\xEF\xBB\xBF") {
      out += "\\uFEFF";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t shown = 40;
  if (text.size() <= shown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, shown)) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

void Log(std::string_view raw) {
  // a line quoting some input at length says no more than its start
  constexpr std::size_t longest = 2048;
  std::string line = Printable(raw.substr(0, longest));
  if (raw.size() > longest) line += "... (" + std::to_string(raw.size()) + " bytes in all)";
  // The ": " must follow too, so a longer word that merely starts with the name still gets the
  // prefix.
  const bool named = name.empty() || (std::string_view(line).starts_with(name) &&
                                      std::string_view(line).substr(name.size()).starts_with(": "));
  if (named) {
    std::fprintf(stderr, "%s\n", line.c_str());
  } else {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), line.c_str());
  }
}

void SetLogName(std::string_view programName) { name = programName; }

}  // namespace platform
