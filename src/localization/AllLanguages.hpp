#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Font;
class Sprite;
}  // namespace platform

// The localization table: every text in eleven languages, indexed by
// Modules::indexLanguage, and the fonts and flags of each language (attached
// when the first scene starts).
class AllLanguages {
 public:
  using Texts = std::vector<std::string>;

  static inline const std::string gameName = "Velora";

  static inline std::vector<std::shared_ptr<platform::Sprite>> listIconLang;
  static inline std::vector<std::shared_ptr<platform::Font>> listFontLangA;  // titles, labels, buttons
  static inline std::vector<std::shared_ptr<platform::Font>> listFontLangB;  // longer texts

  static const std::vector<bool> listSupport;
  static const Texts listLanguage;
  static const Texts listLangShort;

  static const Texts menuWaitMoment;
  static const Texts menuTapToPlay;
  static const Texts playBonus;
  static const Texts playRoad;
  static const Texts playHighScore;
  // The first-run guide, step by step.
  static const Texts playSwipeLeft;
  static const Texts playSwipeRight;
  static const Texts playSwipeUp;
  static const Texts playSwipeDown;
  static const Texts playUseHoverboard;
  static const Texts playUseHoverbike;
  static const Texts playBeginMove;
  static const Texts topNoName;
  static const Texts topLoading;

  // The text of `key` in the given language, or "" when the index is outside the table.
  static const std::string& Get(const Texts& key, int indexLanguage);
  // The index of a short language code, or -1 when the table has none.
  static int IndexOfCode(std::string_view code);
  // True when the index is a language of the table marked supported.
  static bool Supported(int indexLanguage);
  // Font A or B of the language, or null when none is attached.
  static std::shared_ptr<platform::Font> FontA(int indexLanguage);
  static std::shared_ptr<platform::Font> FontB(int indexLanguage);
};
