#pragma once
#include <map>
#include <string>

#include "platform/Component.hpp"
#include "platform/Device.hpp"

// Works out the player's country code for the country leaderboard. For now the
// guess from the system language.
class GetCountryPlayer : public platform::Component {
 public:
  // System language → country code. Several codes are not the ISO country of
  // the language; they are the values the score server knows.
  static const std::map<platform::SystemLanguage, std::string> COUTRY_CODES;

  // The table entry, or "Null" for a language the table lacks.
  static std::string ToCountryCode(platform::SystemLanguage language);
};
