#include <gtest/gtest.h>

#include "core/GameConfig.hpp"
#include "results/GetCountryPlayer.hpp"
#include "services/LocationService.hpp"
#include "unit/core/ModulesFixture.hpp"
#include "unit/results/ScoreServerDouble.hpp"

namespace {

// The XML declaration at the front is 38 characters long. The DTD case below cuts it off with
// substr(38) to put its own in front, so the two must change together.
std::string Answer(const std::string& status, const std::string& components) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GeocodeResponse><status>" + status +
         "</status><result>" + components + "</result></GeocodeResponse>";
}
// The long name is a dummy, and each component has a second type, so the parser must pick the
// right name and cope with several types.
std::string Component(const std::string& shortName, const std::string& type) {
  return "<address_component><long_name>x</long_name><short_name>" + shortName + "</short_name><type>" +
         type + "</type><type>political</type></address_component>";
}

TEST(GetCountryPlayerAnswer, TheShortNameOfTheFirstCountryComponentOfAnOkAnswer) {
  // The country comes after components of other types and before a second country, so DE is right
  // only if the type is checked and the first match wins.
  const std::string berlin = Component("10117", "postal_code") +
                             Component("BE", "administrative_area_level_1") + Component("DE", "country") +
                             Component("EU", "country");
  const struct {
    std::string xml;
    std::optional<std::string> code;
  } cases[] = {
      {Answer("OK", berlin), "DE"},
      {Answer("ZERO_RESULTS", berlin), std::nullopt},
      {Answer("OK", Component("BE", "locality")), std::nullopt},
      {Answer("OK", Component("de", "country")), std::nullopt},
      {Answer("OK", Component("D;E", "country")), std::nullopt},
      {"<GeocodeResponse><status>OK</status><result>", std::nullopt},
      {"not xml at all", std::nullopt},
      {"", std::nullopt},
      // no DTD is read and no outside entity expanded
      {"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>" +
           Answer("OK", Component("&e;", "country")).substr(38),
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(GetCountryPlayer::CountryOfAnswer(c.xml), c.code) << c.xml;
}

TEST(GetCountryPlayerAnswer, CoordinatesAreWrittenInTheShortestFloatForm) {
  // 52.52f is really about 52.5200005; the shortest digits that give the same float back are
  // 52.52.
  EXPECT_EQ(GetCountryPlayer::RequestAddress("http://geo", 52.52f, -13.405f),
            "http://geo/maps/api/geocode/xml?latlng=52.52,-13.405&sensor=true");
}

// A position service that is enabled and knows where it is.
class Located : public LocationService {
 public:
  bool isEnabledByUser() const override { return true; }
  Status status() const override { return Status::running; }
  Position lastData() const override { return {52.52f, 13.405f}; }
};

class GetCountryPlayerTest : public ModulesTest {
 protected:
  // Runs even when an assertion has ended the test early, so the position service and the changed
  // configuration do not reach the next test.
  ~GetCountryPlayerTest() override {
    LocationService::Install(nullptr);
    GameConfig::Use(config_);
  }
  void StartComponent() {
    engine->CreateGameObject("ListResources")->AddComponent<GetCountryPlayer>();
    Frames(2);
  }
  // A copy taken while the fixture is constructed, before a test body can change the
  // configuration.
  const GameConfig config_ = GameConfig::Get();
};

TEST_F(GetCountryPlayerTest, TheLanguageGuessFillsOnlyAnEmptyOrNullCode) {
  // A saved FR stays although the language is English, which alone would give US. A language
  // without a guess stores the word Null.
  const struct {
    const char* stored;
    platform::SystemLanguage language;
    const char* code;
  } cases[] = {
      {"", platform::SystemLanguage::Czech, "HK"},
      {"Null", platform::SystemLanguage::German, "DE"},
      {"", platform::SystemLanguage::Unknown, "Null"},
      {"FR", platform::SystemLanguage::English, "FR"},
  };
  for (const auto& c : cases) {
    // An empty string in the table means that there is no saved entry at all, so any code left by
    // the previous round is deleted.
    if (*c.stored)
      Saved("CodeCountry", c.stored);
    else
      SaveLoadData::DeleteVar("CodeCountry");
    platform::Device::SetLanguage(c.language);
    StartComponent();
    EXPECT_EQ(Read("CodeCountry"), c.code) << c.stored;
  }
}

TEST_F(GetCountryPlayerTest, ALocatedCountryReplacesTheGuessAndAFailedAnswerKeepsIt) {
  ScoreServerDouble geocoder;
  GameConfig config = config_;
  config.geocodingHost = geocoder.address() + "/geo";
  GameConfig::Use(config);
  LocationService::Install(std::make_unique<Located>());
  platform::Device::SetLanguage(platform::SystemLanguage::English);

  // The failed answer names DE as well, so a component that ignored the status would save DE and
  // be caught.
  geocoder.answer = [](const std::string&) { return Answer("OVER_QUERY_LIMIT", Component("DE", "country")); };
  StartComponent();
  ASSERT_TRUE(FramesUntil(*engine, [&] { return geocoder.forms().size() == 1; }));
  // The request has only just arrived at this point; the extra frames give the answer time to come
  // back before the test checks that nothing changed.
  Frames(30);
  EXPECT_EQ(Read("CodeCountry"), "US");

  geocoder.answer = [](const std::string&) { return Answer("OK", Component("DE", "country")); };
  StartComponent();
  ASSERT_TRUE(FramesUntil(*engine, [&] { return Read("CodeCountry") == "DE"; }));
}

}  // namespace
