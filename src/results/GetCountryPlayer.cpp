/*
 * Settles which country code is stored for the player, in two stages. Start makes sure some code
 * exists, guessed from the device language, then lets GetLocation try to improve on it with one
 * position and one geocoding request. A failure on that path ends the coroutine and leaves the
 * stored code in place. RequestAddress and CountryOfAnswer are static and keep no state, so they
 * can be called without a component.
 */
#include "results/GetCountryPlayer.hpp"

#include <charconv>
#include <pugixml.hpp>

#include "core/GameConfig.hpp"
#include "core/SaveLoadData.hpp"
#include "localization/CountryCodes.hpp"
#include "platform/Device.hpp"
#include "platform/web/WebRequest.hpp"
#include "services/LocationService.hpp"

namespace {

std::string FloatText(float value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

}  // namespace

void GetCountryPlayer::Start() {
  const std::string stored = SaveLoadData::LoadData(nameVarCodeCountry, true);
  // A code already stored is kept, so a country found by position on an earlier start is not
  // replaced by the language guess.
  if (stored.empty() || stored == "Null")
    SaveLoadData::SaveData(nameVarCodeCountry, CountryCodes::ToCountryCode(platform::Device::Language()),
                           true);
  if (LocationService::Get().isEnabledByUser()) StartCoroutine(GetLocation());
}

platform::Routine GetCountryPlayer::GetLocation() {
  LocationService& location = LocationService::Get();
  location.Start();
  // Counts one-second waits; when it reaches 0 the attempt is given up below.
  int maxWait = 20;
  while (location.status() == LocationService::Status::initializing && maxWait > 0) {
    co_await platform::WaitForSeconds(1);
    --maxWait;
  }
  if (maxWait < 1 || location.status() == LocationService::Status::failed) co_return;
  const LocationService::Position position = location.lastData();
  location.Stop();
  const std::string& host = GameConfig::Get().geocodingHost;
  if (host.empty()) co_return;
  // the position stays out of the log: it says where the player is
  platform::WebRequest request =
      platform::WebRequest::Get(RequestAddress(host, position.latitude, position.longitude));
  while (!request.isDone()) co_await platform::NextFrame();
  if (!request.error().empty()) co_return;
  if (const auto code = CountryOfAnswer(request.text()))
    SaveLoadData::SaveData(nameVarCodeCountry, *code, true);
}

std::string GetCountryPlayer::RequestAddress(const std::string& host, float latitude, float longitude) {
  return host + "/maps/api/geocode/xml?latlng=" + FloatText(latitude) + "," + FloatText(longitude) +
         "&sensor=true";
}

std::optional<std::string> GetCountryPlayer::CountryOfAnswer(const std::string& xml) {
  pugi::xml_document document;
  // pugixml reads no DTD and expands no entity other than the five predefined ones
  if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default)) return std::nullopt;
  const auto named = [](const char* name) {
    return [name](const pugi::xml_node& node) { return std::string_view(node.name()) == name; };
  };
  const pugi::xml_node status = document.find_node(named("status"));
  if (!status || std::string_view(status.first_child().value()) != "OK") return std::nullopt;
  const pugi::xml_node result = document.find_node(named("result"));
  // Holds the latest short_name read. With a first component "75" typed "locality" and a second
  // "FR" typed "country", it goes from "75" to "FR" and the search stops.
  std::string candidate;
  bool found = false;
  for (const pugi::xml_node& component : result.children()) {
    if (std::string_view(component.name()) != "address_component") continue;
    for (const pugi::xml_node& field : component.children()) {
      if (std::string_view(field.name()) == "short_name") candidate = field.first_child().value();
      if (std::string_view(field.name()) == "type" &&
          std::string_view(field.first_child().value()) == "country")
        found = true;
    }
    // Checked only after all fields of the component are read, so its short_name may stand before
    // or after its type.
    if (found) break;
  }
  // a code is two capital letters, as the score server takes it
  const bool isCode = candidate.size() == 2 && candidate[0] >= 'A' && candidate[0] <= 'Z' &&
                      candidate[1] >= 'A' && candidate[1] <= 'Z';
  if (!found || !isCode) return std::nullopt;
  return candidate;
}
