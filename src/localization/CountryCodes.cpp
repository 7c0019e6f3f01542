/*
 * Turns a system language into a country code by a lookup in one constant table, with the text
 * "Null" as the answer for a language that has no entry.
 */
#include "localization/CountryCodes.hpp"

using platform::SystemLanguage;

// Several languages share a code (Catalan and Spanish give "ES", the three Chinese entries "CN"),
// so a code cannot be turned back into a language. The map is built during static initialization,
// so the initializer of a static object in another source file must not rely on it.
const std::map<SystemLanguage, std::string> CountryCodes::COUTRY_CODES = {
    {SystemLanguage::Afrikaans, "ZA"},
    {SystemLanguage::Arabic, "SA"},
    {SystemLanguage::Basque, "US"},
    {SystemLanguage::Belarusian, "BY"},
    {SystemLanguage::Bulgarian, "BJ"},
    {SystemLanguage::Catalan, "ES"},
    {SystemLanguage::Chinese, "CN"},
    {SystemLanguage::Czech, "HK"},
    {SystemLanguage::Danish, "DK"},
    {SystemLanguage::Dutch, "BE"},
    {SystemLanguage::English, "US"},
    {SystemLanguage::Estonian, "EE"},
    {SystemLanguage::Faroese, "FU"},
    {SystemLanguage::Finnish, "FI"},
    {SystemLanguage::French, "FR"},
    {SystemLanguage::German, "DE"},
    {SystemLanguage::Greek, "JR"},
    {SystemLanguage::Hebrew, "IL"},
    {SystemLanguage::Hungarian, "HU"},
    {SystemLanguage::Icelandic, "IS"},
    {SystemLanguage::Indonesian, "ID"},
    {SystemLanguage::Italian, "IT"},
    {SystemLanguage::Japanese, "JP"},
    {SystemLanguage::Korean, "KR"},
    {SystemLanguage::Latvian, "LV"},
    {SystemLanguage::Lithuanian, "LT"},
    {SystemLanguage::Norwegian, "NO"},
    {SystemLanguage::Polish, "PL"},
    {SystemLanguage::Portuguese, "PT"},
    {SystemLanguage::Romanian, "RO"},
    {SystemLanguage::Russian, "RU"},
    {SystemLanguage::SerboCroatian, "SP"},
    {SystemLanguage::Slovak, "SK"},
    {SystemLanguage::Slovenian, "SI"},
    {SystemLanguage::Spanish, "ES"},
    {SystemLanguage::Swedish, "SE"},
    {SystemLanguage::Thai, "TH"},
    {SystemLanguage::Turkish, "TR"},
    {SystemLanguage::Ukrainian, "UA"},
    {SystemLanguage::Vietnamese, "VN"},
    {SystemLanguage::ChineseSimplified, "CN"},
    {SystemLanguage::ChineseTraditional, "CN"},
    {SystemLanguage::Unknown, "Null"},
};

std::string CountryCodes::ToCountryCode(SystemLanguage language) {
  const auto it = COUTRY_CODES.find(language);
  // Unknown has its own "Null" entry, so a caller cannot tell it from a language without one. The
  // result is never empty: test for the text "Null".
  return it != COUTRY_CODES.end() ? it->second : "Null";
}
