#include <gtest/gtest.h>

#include "localization/AllLanguages.hpp"
#include "localization/CountryCodes.hpp"

using platform::SystemLanguage;

TEST(LanguageTable, ElevenLanguagesInEveryList) {
  for (const auto* list : {&AllLanguages::listLanguage, &AllLanguages::listLangShort,
                           &AllLanguages::topNoName, &AllLanguages::topLoading, &AllLanguages::menuWaitMoment,
                           &AllLanguages::playBonus, &AllLanguages::playRoad, &AllLanguages::playHighScore})
    EXPECT_EQ(list->size(), 11u);
  EXPECT_EQ(AllLanguages::listSupport,
            (std::vector<bool>{true, false, true, true, true, true, true, true, false, true, false}));
  EXPECT_EQ(AllLanguages::topNoName[0], "No name");
  EXPECT_EQ(AllLanguages::Get(AllLanguages::topNoName, 11), "");
  EXPECT_EQ(AllLanguages::Get(AllLanguages::topNoName, -1), "");
}

TEST(CountryCodes, FromTheSystemLanguage) {
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::English, "US"},
      {SystemLanguage::French, "FR"},
      {SystemLanguage::Czech, "HK"},
      {SystemLanguage::Bulgarian, "BJ"},
      {SystemLanguage::Greek, "JR"},
      {SystemLanguage::Faroese, "FU"},
      {SystemLanguage::SerboCroatian, "SP"},
      {SystemLanguage::Basque, "US"},
      {SystemLanguage::ChineseTraditional, "CN"},
      {SystemLanguage::Vietnamese, "VN"},
      {SystemLanguage::Unknown, "Null"},
      {static_cast<SystemLanguage>(99), "Null"},
  };
  for (auto [language, code] : cases)
    EXPECT_EQ(CountryCodes::ToCountryCode(language), code) << static_cast<int>(language);
  EXPECT_EQ(CountryCodes::COUTRY_CODES.size(), 43u);
}
