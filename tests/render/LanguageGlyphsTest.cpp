/*
 * Flattens the text tables of AllLanguages into one list of pointers, then has the rasteriser look
 * up each text of each supported language in both of that language's fonts. A failure names the
 * language, the font family, the text and the first character lacking.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/AllLanguages.hpp"
#include "platform/render/TextRaster.hpp"
#include "scenes/LanguageArt.hpp"

// Every text of every language that may be chosen is drawn by the language's
// fonts A and B (with their fallbacks) without a missing glyph.
TEST(LanguageGlyphs, EverySupportedLanguageDrawsAllItsTexts) {
  platform::render::TextRaster raster;
  ASSERT_TRUE(raster.Init(nullptr));
  const auto fontsA = LanguageArt::FontsA(), fontsB = LanguageArt::FontsB();
  std::vector<const AllLanguages::Texts*> all;
  for (const auto& [name, texts] : AllLanguages::Keys()) all.push_back(texts);
  // These tables hold lists of texts, so each entry is added by itself.
  for (const auto* nested : {&AllLanguages::heroInfoHero(), &AllLanguages::heroInfoHoverboard(),
                             &AllLanguages::otherNameItemBonus(), &AllLanguages::otherInfoItemBonus()})
    for (const AllLanguages::Texts& texts : *nested) all.push_back(&texts);
  all.push_back(&AllLanguages::listLanguage());
  for (int language = 0; language < AllLanguages::languageCount; ++language) {
    if (!AllLanguages::Supported(language)) continue;
    for (const AllLanguages::Texts* texts : all) {
      const std::string& text = AllLanguages::Get(*texts, language);
      for (const auto& font : {fontsA[language], fontsB[language]}) {
        const std::u32string missing = raster.MissingGlyphs(text, font.get());
        // The message is built only on failure, when missing has at least one character, so
        // missing[0] is not read from an empty string.
        EXPECT_TRUE(missing.empty()) << "language " << language << " in " << font->family << ": " << text
                                     << " lacks U+" << std::hex << static_cast<unsigned>(missing[0]);
      }
    }
  }
}
