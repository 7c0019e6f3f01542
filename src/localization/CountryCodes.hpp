#pragma once
#include <map>
#include <string>

#include "platform/Device.hpp"

// The player's country code guessed from the system language: the first start
// picks its language by it, and the country leaderboard sends it.
class CountryCodes {
 public:
  // System language → country code. Several codes are not the ISO country of
  // the language; they are the values the score server knows.
  static const std::map<platform::SystemLanguage, std::string> COUTRY_CODES;

  // The table entry, or "Null" for a language the table lacks.
  static std::string ToCountryCode(platform::SystemLanguage language);
};
