/*
 * Checks the game's text tables and the country code picked for a system language. A table entry
 * is a list of eleven texts, one per language, with English at index 0 and unaccented Vietnamese
 * at index 10. The table tests go from shape, to exact English wording, to texts that must agree
 * across languages, so a changed text or a new language has to be matched here. The country code
 * test stands apart and shares no state with them.
 */
#include <gtest/gtest.h>

#include "localization/AllLanguages.hpp"
#include "localization/CountryCodes.hpp"

using platform::SystemLanguage;

TEST(LanguageTable, EveryKeyHoldsElevenTexts) {
  const auto keys = AllLanguages::Keys();
  EXPECT_EQ(keys.size(), 151u);  // with the four keys of another shape, the table's 155
  for (const auto& [name, texts] : keys) {
    // ASSERT ends the whole test at the first list of another length, so later keys and the nested
    // tables are then not looked at.
    ASSERT_EQ(texts->size(), 11u) << name;
    for (std::size_t i = 0; i < texts->size(); ++i) EXPECT_FALSE((*texts)[i].empty()) << name << " " << i;
  }
  // These four hold one list of texts per hero, board or item, so the first index picks the entry
  // and the second the language, as in heroInfoHero()[3][10]. Taking the address works because the
  // accessors return references to lasting tables.
  const std::pair<const std::vector<AllLanguages::Texts>*, std::size_t> nested[] = {
      {&AllLanguages::heroInfoHero(), 7},
      {&AllLanguages::heroInfoHoverboard(), 10},
      {&AllLanguages::otherNameItemBonus(), 5},
      {&AllLanguages::otherInfoItemBonus(), 5}};
  for (const auto& [entries, count] : nested) {
    ASSERT_EQ(entries->size(), count);
    for (const AllLanguages::Texts& texts : *entries) {
      ASSERT_EQ(texts.size(), 11u);
      for (const std::string& text : texts) EXPECT_FALSE(text.empty());
    }
  }
  // The flags follow the language index: 1, 8 and 10 are off, yet the loops above still demand
  // texts for them.
  EXPECT_EQ(AllLanguages::listSupport(),
            (std::vector<bool>{true, false, true, true, true, true, true, true, false, true, false}));
  // Valid indices run from 0 to 10, so 11 is the first one past the end. Out of range on either
  // side gives an empty text.
  EXPECT_EQ(AllLanguages::Get(AllLanguages::topNoName(), 11), "");
  EXPECT_EQ(AllLanguages::Get(AllLanguages::topNoName(), -1), "");
}

TEST(LanguageTable, QuotedEnglishTextsStandAsWritten) {
  // The pair keeps a reference to the texts, so each accessor must return something that outlives
  // this array. A nested entry such as heroInfoHero()[0] is itself a list of eleven and fits the
  // same shape.
  const std::pair<const AllLanguages::Texts&, const char*> cases[] = {
      {AllLanguages::menuWaitMoment(), "Wait a moment..."},
      {AllLanguages::menuGetFree(), "Get free Keys, Hoverboard"},
      {AllLanguages::menuNoteMissions(),
       "While running, you will see different items on your way. Pick them up, if you collect the neccessary "
       "number, you will be rewarded with the gift as shown above."},
      {AllLanguages::menuNoteChallenge(),
       "While running, you will see the alphabet shown on the road. Pick them up, if you collect the full "
       "letters in the word above, you will be rewarded with a random gift."},
      {AllLanguages::menuNoteHoverboard(),
       "Click the button below to get free <color=green>HOVERBOARD</color>."},
      {AllLanguages::menuNoteKeys(), "Click the button below to get free <color=orange>KEYS</color>."},
      {AllLanguages::menuCompititor(), "COMPETITOR\n(Need to reset)"},
      {AllLanguages::playWinXTimes(), "WIN ? TIMES"},
      {AllLanguages::playBonusContent(),
       "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the first "
       "time play."},
      {AllLanguages::playKeyNeed(), "NEED KEYS:"},
      {AllLanguages::shopDetailHoverboard(),
       "If you hit an object while riding a hoverboard, your run won't end."},
      {AllLanguages::shopDetailChestbox(),
       "It is a mystery gift box, with ramdom prizes inside, such as, coins, keys, hoverboards and more."},
      {AllLanguages::notifiContent(), "You can be the best! Hurry back and put your skills at test!"},
      {AllLanguages::menuInforDetail(), "Velora is a fun, addicting, endless running game."},
      {AllLanguages::menuInforEnd(), "points, in Velora, what about you?"},
      {AllLanguages::heroInfoHero()[0],
       "Name: Tyler\nMale\nEuropian\n14 years old\nHeight: 145 cm\nWeight: 45 kg\nHobbies: Parkour"},
      {AllLanguages::heroInfoHero()[4],
       "Name: Amenophis\nOrigin Egypt\nHeight: 150 cm\nWeight: 48 kg\nHobbies: Mystical Adventures"},
      {AllLanguages::heroInfoHoverboard()[7],
       "Gold Wings of Horus\nLength: 80 cm\nWidth: 28 cm\nWeight: 0.5 kg"},
      {AllLanguages::otherNameItemBonus()[4], "SCOREBOOSTER"},
      {AllLanguages::otherInfoItemBonus()[1], "Helps you revive when you crash."},
  };
  // Only the English text is compared, and exactly: spelling, line breaks and colour tags all
  // count.
  for (const auto& [texts, english] : cases) EXPECT_EQ(texts[0], english);
}

TEST(LanguageTable, TextsBuiltFromOtherValues) {
  const std::string& note = AllLanguages::menuNoteInvite()[0];
  EXPECT_EQ(
      note,
      "Send out invitations to your friends <color=green>(300 coins/ friend)</color>. The more friends you "
      "invite, the more coins you will get.");
  // Searching for the digits alone leaves the wording of each translation free while the amount
  // stays the same in all of them.
  for (const std::string& text : AllLanguages::menuNoteInvite())
    EXPECT_NE(text.find("300"), std::string::npos);
  for (const std::string& text : AllLanguages::notifiTitle()) EXPECT_EQ(text, "Velora");
  // Index 9 carries the English text here.
  EXPECT_EQ(AllLanguages::menuInforDetail()[9], AllLanguages::menuInforDetail()[0]);
  EXPECT_EQ(AllLanguages::menuInforDetail()[10],
            "Velora rat vui. hap dan, mot the loai tro choi chay vo han.");
  EXPECT_EQ(AllLanguages::menuInforStart()[10], "Toi dat duoc");
  EXPECT_EQ(AllLanguages::menuInforEnd()[10], "diem, trong tro choi Velora, con ban thi sao?");
  // every language's profile card carries the character's name and figures
  for (const std::string& card : AllLanguages::heroInfoHero()[3]) {
    // The cards are worded per language, so only the pieces they share are searched for. Number
    // and unit must stay together with one space between them.
    EXPECT_NE(card.find("Kaida"), std::string::npos) << card;
    EXPECT_NE(card.find("138 cm"), std::string::npos) << card;
    EXPECT_NE(card.find("38 kg"), std::string::npos) << card;
  }
}

TEST(CountryCodes, FromTheSystemLanguage) {
  // Several languages may share a code, as English and Basque do. Unknown and a value outside the
  // enumeration both give the four-letter text "Null", not a null pointer.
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
  // Pins the length of the code list, which is separate from the mapping tested above.
  EXPECT_EQ(CountryCodes::COUTRY_CODES.size(), 43u);
}
