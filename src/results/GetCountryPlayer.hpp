#pragma once
#include <optional>
#include <string>

#include "platform/Component.hpp"
#include "platform/Routine.hpp"

// Works out the player's country once per start: a guess from the system language, then the
// country of the device's position from a reverse-geocoding service when the player allows
// location access. The code is stored (protected) under "CodeCountry".
class GetCountryPlayer : public platform::Component {
 public:
  static constexpr const char* nameVarCodeCountry = "CodeCountry";

  void Start() override;

  // The address asked for a position: the service host, the path and the query, the
  // coordinates in the shortest form that reads back as the same float (whatever the locale).
  static std::string RequestAddress(const std::string& host, float latitude, float longitude);
  // The short name of the first address component typed "country" in an answer whose first
  // "status" is "OK"; nothing otherwise, when the answer is not XML, or when the name is not two
  // capital letters.
  static std::optional<std::string> CountryOfAnswer(const std::string& xml);

 private:
  platform::Routine GetLocation();
};
