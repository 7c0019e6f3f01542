/*
 * Turns the encoded text of a request into fields and judges them one by one, so that a caller
 * gets checked values or a reason to refuse. Parse splits and decodes into a multimap that keeps
 * repeated names, which lets One tell a missing field from a doubled one. The readers above One
 * fetch by name, then apply the value checks, and the first fault found ends the reading. No state
 * is kept between calls. A refused request may leave its output half filled, so outputs count only
 * when no reason comes back.
 */
#include "Form.hpp"

#include <charconv>
#include <limits>

#include "platform/web/PublicAddress.hpp"

namespace score::form {
namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the length of the sequence; a continuation byte or 0xF8
    // and above matches no case and gives 0, which is refused.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. C3 A9 starts as 0x03 and becomes 0xE9 once the low six bits of A9 are shifted in.
    std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The lowest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // 0x80, so this longer spelling of NUL is refused.
    constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The code points of well-formed UTF-8.
template <class F>
void ForEachCodePoint(std::string_view text, F&& visit) {
  // Has no error path: a stray byte would be read as a four-byte lead, so IsUtf8 must have passed
  // first, as Name makes sure through Text. The bound on k only keeps reads inside the text.
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    std::uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    visit(code);
    i += length;
  }
}

// Spaces, marks of writing direction, joiners, fillers and other characters that draw nothing.
bool DrawsNothing(std::uint32_t c) {
  // Control characters are absent from this list because Text has already refused them by the time
  // Name asks.
  return c == 0x20 || c == 0xA0 || c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 ||
         c == 0x1680 || c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
         c == 0x2800 || c == 0x3000 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
         c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0x1D173 && c <= 0x1D17A) ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in a single pass, so a decoded '%' never starts another escape: "%2541" gives "%41", not
// "A". Any byte can come out, even NUL or broken UTF-8, which is left for the later checks.
std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// Splits on '&' and '=' before decoding, so an escaped "%26" stays inside its value. Fields are
// added to what `out` already holds, and those read before a false stay there.
bool Parse(std::string_view encoded, Fields& out) {
  while (!encoded.empty()) {
    const std::string_view pair = encoded.substr(0, encoded.find('&'));
    // The last pair has no '&' after it, so the step is capped at what is left; remove_prefix past
    // the end would be undefined.
    encoded.remove_prefix(std::min(encoded.size(), pair.size() + 1));
    if (pair.empty()) continue;
    // Counts the fields from earlier calls too, which makes the limit a shared one. Empty pairs,
    // as in "a=1&&b=2", were skipped above and cost nothing.
    if (out.size() == kMaxFields) return false;
    const auto equals = pair.find('=');
    // Only the first '=' separates: "a=b=c" gives "a" the value "b=c", and a bare "a" gets an
    // empty value.
    out.emplace(Decode(pair.substr(0, equals)),
                equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1)));
  }
  return true;
}

// Leaves `out` untouched when the field is absent, so a caller can put its default there first, as
// ReadPeriod does. A field that is present but empty counts as given.
std::optional<std::string> One(const Fields& fields, const std::string& name, std::string& out,
                               bool required) {
  const auto [first, last] = fields.equal_range(name);
  if (first == last) return required ? std::optional<std::string>("missing \"" + name + "\"") : std::nullopt;
  if (std::next(first) != last) return "\"" + name + "\" given twice";
  out = first->second;
  return std::nullopt;
}

std::optional<std::string> Limit(const Fields& fields, int& out) {
  std::string text;
  if (auto fault = One(fields, "limit", text, false)) return fault;
  out = kMaxLimit;
  // Only an absent field takes the default; "limit=" goes on and is refused for having no digits.
  if (text.empty() && fields.find("limit") == fields.end()) return std::nullopt;
  const bool negative = text.starts_with('-');
  const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return "\"limit\" must be a whole number";
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  const bool huge = error == std::errc::result_out_of_range;
  // from_chars leaves `value` at 0 on overflow, so `huge` must be asked before the range. "-5" and
  // "0" give 1, "7" gives 7, and a number of 25 digits gives 30.
  out = negative ? 1 : huge || value > kMaxLimit ? kMaxLimit : value < 1 ? 1 : static_cast<int>(value);
  return std::nullopt;
}

// Checks the shape only: "ZZ" passes whether or not such a country exists.
std::optional<std::string> Country(const std::string& value) {
  if (value == "Null") return std::nullopt;
  if (value.size() == 2 && value[0] >= 'A' && value[0] <= 'Z' && value[1] >= 'A' && value[1] <= 'Z')
    return std::nullopt;
  return "\"country\" must be \"Null\" or two capital letters";
}

// The reasons are sentence ends without a field name; callers put the quoted name in front. The
// size is checked before the scans, which bounds their work.
std::optional<std::string> Text(const std::string& value, std::size_t max) {
  if (value.empty()) return "is empty";
  if (value.size() > max) return "is longer than " + std::to_string(max) + " bytes";
  if (!IsUtf8(value)) return "is not UTF-8";
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes inside a longer UTF-8 sequence are 0x80 or above, so testing single bytes cannot hit
    // part of another character.
    if (u < 0x20 || u == 0x7F) return "holds a control character";
    if (c == ';') return "holds \";\"";
  }
  // C1 controls, written in UTF-8 as C2 80..C2 9F
  for (std::size_t i = 0; i + 1 < value.size(); ++i)
    if (static_cast<unsigned char>(value[i]) == 0xC2 && static_cast<unsigned char>(value[i + 1]) < 0xA0)
      return "holds a control character";
  return std::nullopt;
}

std::optional<std::string> Name(const std::string& value) {
  if (auto fault = Text(value, kMaxName)) return "\"name\" " + *fault;
  bool shows = false;
  // One visible character is enough: "A" beside a zero-width space passes, while U+200B alone does
  // not.
  ForEachCodePoint(value, [&](std::uint32_t c) { shows = shows || !DrawsNothing(c); });
  if (!shows) return "\"name\" has no character that shows";
  return std::nullopt;
}

std::optional<std::string> Avatar(const std::string& value) {
  if (auto fault = Text(value, kMaxAvatar)) return "\"avatar\" " + *fault;
  // "Null" has to be accepted before the address check, which expects https.
  if (value == "Null") return std::nullopt;
  if (value.find(' ') != std::string::npos) return "\"avatar\" holds a space";
  if (!platform::IsPublicHttpsAddress(value)) return "\"avatar\" must be \"Null\" or https on a public host";
  return std::nullopt;
}

// Ten digits at most fit easily in 64 bits, so the parse cannot overflow and the maximum is
// compared afterwards: "2147483647" passes, "2147483648" does not. Leading zeros count towards the
// ten. `out` is set only on success.
std::optional<std::string> Count(const std::string& value, std::int64_t& out) {
  constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
  if (value.empty() || value.size() > 10 || value.find_first_not_of("0123456789") != std::string::npos)
    return "must be a whole number from 0 to " + std::to_string(max);
  std::int64_t number = 0;
  std::from_chars(value.data(), value.data() + value.size(), number);
  if (number > max) return "must be a whole number from 0 to " + std::to_string(max);
  out = number;
  return std::nullopt;
}

std::optional<std::string> ReadPeriod(const Fields& fields, Period& out, bool orAll) {
  // One keeps this preset when the field is absent, but "period=" overwrites it with an empty text
  // and is refused.
  std::string text = orAll ? "all" : "";
  if (auto fault = One(fields, "period", text, !orAll)) return fault;
  if (text == "day" || text == "week" || (orAll && text == "all")) {
    out = text == "day" ? Period::day : text == "week" ? Period::week : Period::all;
    return std::nullopt;
  }
  return orAll ? "\"period\" is all, week or day" : "\"period\" is week or day";
}

// Texts are all fetched before they are judged, so a missing field is reported ahead of a
// malformed one.
std::optional<std::string> Post(const Fields& fields, ScorePost& out) {
  for (const auto& [name, target] : {std::pair{"idUser", &out.idUser}, std::pair{"name", &out.name},
                                     std::pair{"avatar", &out.avatar}, std::pair{"country", &out.country}})
    if (auto fault = One(fields, name, *target, true)) return fault;
  if (auto fault = Text(out.idUser, kMaxIdUser)) return "\"idUser\" " + *fault;
  if (auto fault = Name(out.name)) return fault;
  if (auto fault = Avatar(out.avatar)) return fault;
  if (auto fault = Country(out.country)) return fault;
  for (const auto& [name, target] : {std::pair{"score", &out.score}, std::pair{"win", &out.win},
                                     std::pair{"lose", &out.lose}, std::pair{"fail", &out.fail}}) {
    std::string text;
    if (auto fault = One(fields, name, text, true)) return fault;
    if (auto fault = Count(text, *target)) return std::string("\"").append(name).append("\" ").append(*fault);
  }
  // An absent "run" leaves `out.run` as the caller had it, distinct from a given 0.
  if (fields.find("run") == fields.end()) return std::nullopt;
  std::string text;
  std::int64_t run = 0;
  if (auto fault = One(fields, "run", text, true)) return fault;
  if (auto fault = Count(text, run)) return "\"run\" " + *fault;
  // Needs the score read above: a run of 500 with a score of 400 is refused.
  if (run > out.score) return "\"run\" is above \"score\", the best";
  out.run = run;
  return std::nullopt;
}

// Presence of "replay" decides everything: without it the companion fields are not looked at, with
// it "version" and "seed" become required. The tape, progress and version are passed on without a
// check of their content.
std::optional<std::string> Replay(const Fields& fields, RunReplay& out, std::string& version, bool& given) {
  given = fields.count("replay") > 0;
  if (!given) return std::nullopt;
  std::string seed, autoplay;
  if (auto fault = One(fields, "replay", out.tape, true)) return fault;
  if (auto fault = One(fields, "progress", out.progress, false)) return fault;
  if (auto fault = One(fields, "version", version, true)) return fault;
  if (auto fault = One(fields, "seed", seed, true)) return fault;
  if (auto fault = One(fields, "autoplay", autoplay, false)) return fault;
  std::uint32_t number = 0;
  const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), number);
  // The digit limit alone would let "4294967296" through; from_chars reports that as out of range
  // for 32 bits.
  if (seed.empty() || seed.size() > 10 || seed.find_first_not_of("0123456789") != std::string::npos ||
      error != std::errc() || end != seed.data() + seed.size())
    return "\"seed\" must be a whole number from 0 to 4294967295";
  out.seed = number;
  if (autoplay != "" && autoplay != "0" && autoplay != "1") return "\"autoplay\" must be 0 or 1";
  out.autoplay = autoplay == "1";
  return std::nullopt;
}

}  // namespace score::form
