/*
 * Reports the machine's identifier, language and local time to the rest of the program. Each
 * getter looks at an injected value first and asks the machine only when there is none. The
 * injected values are shared by the whole process and hold until Reset clears them.
 */
#include "platform/Device.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

namespace platform {
namespace {

// An empty optional means no override, so even an injected empty string is returned as the
// identifier.
std::optional<std::string> injectedId;
std::optional<SystemLanguage> injectedLanguage;
std::function<DateTime()> injectedClock;

// The seed goes into the starting value, so one text gives a different hash per seed.
// Multiplication wraps modulo 2^64.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t seed) {
  std::uint64_t h = 1469598103934665603ull ^ seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string MachineSource() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string id;
    if (in >> id && !id.empty()) return id;
  }
  // The zeroed buffer keeps one byte back, so the name stays terminated even if it was cut off.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
  return "velora-device";
}

}  // namespace

std::string Device::UniqueIdentifier() {
  if (injectedId) return *injectedId;
  // Computed on the first call without an override and kept for the process; Reset does not
  // recompute it.
  static const std::string derived = [] {
    const std::string source = "velora:" + MachineSource();
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Two seeds give two 64-bit hashes of 16 digits each, 32 characters in all. Digits are taken
    // from the low end, so a hash ending in 1f begins with "f1".
    for (std::uint64_t seed : {0x5eedull, 0xc0ffeeull}) {
      std::uint64_t h = Fnv1a(source, seed);
      for (int i = 0; i < 16; ++i, h >>= 4) out += hex[h & 15];
    }
    return out;
  }();
  return derived;
}

// Leading letters form the language code, one separator is skipped, and the next two characters
// are the region: "zh_TW.UTF-8" splits into "zh" and "TW".
SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The size check keeps substr from starting past the end, which would throw for a bare "en".
  const std::string region = locale.size() > code.size() + 1 ? locale.substr(code.size() + 1, 2) : "";
  struct Entry {
    const char* iso;
    SystemLanguage language;
  };
  static const Entry table[] = {
      {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
      {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
      {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
      {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
      {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
      {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
      {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
      {"he", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
      {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
      {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
      {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
      {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
      {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
      {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
      {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
      {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
      {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
      {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
      {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
      {"vi", SystemLanguage::Vietnamese},
  };
  // Chinese is settled before the table because it alone needs the region; plain "zh" counts as
  // simplified.
  if (code == "zh") {
    return (region == "TW" || region == "HK" || region == "MO") ? SystemLanguage::ChineseTraditional
                                                                : SystemLanguage::ChineseSimplified;
  }
  for (const Entry& e : table)
    if (code == e.iso) return e.language;
  return SystemLanguage::Unknown;
}

// The first variable that is set to something other than C or POSIX decides, even when it maps to
// Unknown. For a list such as "de:fr" the first entry counts.
SystemLanguage Device::Language() {
  if (injectedLanguage) return *injectedLanguage;
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX")
      return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

DateTime Device::Now() {
  if (injectedClock) return injectedClock();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Device::SetUniqueIdentifier(std::string id) { injectedId = std::move(id); }
void Device::SetLanguage(SystemLanguage language) { injectedLanguage = language; }
void Device::SetClock(std::function<DateTime()> clock) { injectedClock = std::move(clock); }

void Device::Reset() {
  injectedId.reset();
  injectedLanguage.reset();
  injectedClock = nullptr;
}

}  // namespace platform
