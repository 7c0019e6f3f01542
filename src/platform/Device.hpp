#pragma once
#include <functional>
#include <string>

namespace platform {

// The platform's system-language numbering.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

// Facts about the device. Each one can be replaced for tests and tools.
class Device {
 public:
  // A stable identifier derived from the machine id (never the raw id itself).
  static std::string UniqueIdentifier();
  static SystemLanguage Language();
  // Local wall-clock date and time.
  static DateTime Now();

  static void SetUniqueIdentifier(std::string id);
  static void SetLanguage(SystemLanguage language);
  static void SetClock(std::function<DateTime()> clock);
  // Back to the machine's own values.
  static void Reset();

  // Maps a locale name such as "pt_BR.UTF-8" to the system-language value.
  static SystemLanguage LanguageFromLocale(const std::string& locale);
};

}  // namespace platform
