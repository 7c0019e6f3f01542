#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Font;
class Sprite;
}  // namespace platform

// The keys of the table with one text per language, in the table's order.
// The formatter wraps this list differently on each pass.
// clang-format off
#define VELORA_LANGUAGE_KEYS(KEY)                                                                            \
  KEY(menuWaitMoment) KEY(menuTapToPlay) KEY(menuGetFree) KEY(menuOn) KEY(menuOff) KEY(menuLow)              \
  KEY(menuMedium) KEY(menuHigh) KEY(menuFriend) KEY(menuCountry) KEY(menuApply) KEY(menuCancel)               \
  KEY(menuUpVideo) KEY(menuMissions) KEY(menuChallenge) KEY(menuTitleMissions) KEY(menuTitleChallenge)       \
  KEY(menuNoMissions) KEY(menuNoChallenge) KEY(menuNoteMissions) KEY(menuNoteChallenge) KEY(menuTopRun)      \
  KEY(menuHero) KEY(menuShop) KEY(menuOnline) KEY(menuPlay) KEY(menuGetHoverboard) KEY(menuGetKeys)          \
  KEY(menuShare) KEY(menuButtonShare) KEY(menuNoteShare) KEY(menuInvite) KEY(menuButtonInvite)               \
  KEY(menuNoteInvite) KEY(menuFindOpponents) KEY(menuRate) KEY(menuButtonRate) KEY(menuNoteRate)             \
  KEY(menuNoteHoverboard) KEY(menuNoteKeys) KEY(menuPleaseWait) KEY(menuClickView) KEY(menuSetting)          \
  KEY(menuLanguage) KEY(menuBGMusic) KEY(menuActionSound) KEY(menuLevelEffect) KEY(menuSkyEffect)            \
  KEY(menuSensitivity) KEY(menuSpeedJump) KEY(menuCompititor) KEY(menuCurvedWorld) KEY(menuPrivacyPolicy)    \
  KEY(menuQuitGame) KEY(menuInforDetail) KEY(menuInforStart) KEY(menuInforEnd) KEY(menuMessageInvite)        \
  KEY(menuTitleInvite) KEY(playBonus) KEY(playRoad) KEY(playWinTop) KEY(playLoseTop) KEY(playWinDown)        \
  KEY(playLoseDown) KEY(playYouWin) KEY(playYouLose) KEY(playCoins) KEY(playWinXTimes) KEY(playBonusTitle)   \
  KEY(playBonusButton) KEY(playBonusContent) KEY(playHighScore) KEY(playSwipeLeft) KEY(playSwipeRight)       \
  KEY(playSwipeUp) KEY(playSwipeDown) KEY(playUseHoverboard) KEY(playUseHoverbike) KEY(playBeginMove)        \
  KEY(playSaveMe) KEY(playSetting) KEY(playGoHome) KEY(playStartIn) KEY(playKeyNeed) KEY(heroCharacters)     \
  KEY(heroHoverboard) KEY(heroNotEnough) KEY(heroSelected) KEY(heroUnlocked) KEY(topScore) KEY(topNoName)    \
  KEY(topDoubleCoin) KEY(topLoading) KEY(topTopFriend) KEY(topTopCountry) KEY(topTopWorld)                   \
  KEY(topTopMultiplayer) KEY(topLoginFacebook) KEY(topNoteGetStart) KEY(topNoteGetEnd) KEY(topAroundMe) KEY(topYou) KEY(topEmpty)     \
  KEY(topPeriodAll) KEY(topPeriodWeek) KEY(topPeriodDay)                                                 \
  KEY(shopButtonBuy)                                                                                      \
  KEY(shopBuyItem) KEY(shopUpgrades) KEY(shopSingleUse) KEY(shopTotal) KEY(shopUseRight) KEY(shopNotEnough)  \
  KEY(shopMaxLevel) KEY(shopMaxNumber) KEY(shopHoverboard) KEY(shopChestBox) KEY(shopHeadStart)              \
  KEY(shopScoreBooster) KEY(shopJetpack) KEY(shopSneaker) KEY(shopCoinMagnet) KEY(shop2xMultiplier)          \
  KEY(shopHoverbike) KEY(shopDetailUpgrades) KEY(shopDetailHoverboard) KEY(shopDetailChestbox)               \
  KEY(shopDetailHeadstart) KEY(shopDetailScoreBooster) KEY(otherNewHighScore) KEY(otherTapContinue)          \
  KEY(otherTapOpen) KEY(notifiTitle) KEY(notifiContent) KEY(onlineRooms) KEY(onlineRanking)              \
  KEY(onlineCreate) KEY(onlineJoinRandom) KEY(onlineStart) KEY(onlineKick) KEY(onlineCompetitor)           \
  KEY(onlinePlayerName) KEY(onlineRoomName) KEY(onlineNameExists) KEY(onlineNoRoom) KEY(onlineRoomStarted) \
  KEY(onlineNoOpponent) KEY(onlineUnreachable) KEY(onlineSearching) KEY(onlineBadName)
// clang-format on

// The localization table: every text in eleven languages, indexed by
// Modules::indexLanguage, and the fonts and flags of each language (attached
// when the first scene starts). The texts are built on first use, so no text is
// read before it exists, whatever order the program's files start in.
class AllLanguages {
 public:
  using Texts = std::vector<std::string>;

  static constexpr int languageCount = 11;
  static constexpr std::string_view gameName = "Velora";
  // The coins a friend's invitation earns; the invitation note shows it.
  static constexpr int coinBonusInvite = 300;

  static inline std::vector<std::shared_ptr<platform::Sprite>> listIconLang;
  static inline std::vector<std::shared_ptr<platform::Font>> listFontLangA;  // titles, labels, buttons
  static inline std::vector<std::shared_ptr<platform::Font>> listFontLangB;  // longer texts

  struct Table {
    std::vector<bool> listSupport;
    Texts listLanguage;
    Texts listLangShort;
#define VELORA_LANGUAGE_MEMBER(name) Texts name;
    VELORA_LANGUAGE_KEYS(VELORA_LANGUAGE_MEMBER)
#undef VELORA_LANGUAGE_MEMBER
    std::vector<Texts> heroInfoHero;        // by character note index
    std::vector<Texts> heroInfoHoverboard;  // by board note index
    std::vector<Texts> otherNameItemBonus;  // by prize kind: coins, keys, boards, head starts, score boosters
    std::vector<Texts> otherInfoItemBonus;
  };
  static const Table& table();

  static const std::vector<bool>& listSupport() { return table().listSupport; }
  static const Texts& listLanguage() { return table().listLanguage; }
  static const Texts& listLangShort() { return table().listLangShort; }
#define VELORA_LANGUAGE_GETTER(name) \
  static const Texts& name() { return table().name; }
  VELORA_LANGUAGE_KEYS(VELORA_LANGUAGE_GETTER)
#undef VELORA_LANGUAGE_GETTER
  static const std::vector<Texts>& heroInfoHero() { return table().heroInfoHero; }
  static const std::vector<Texts>& heroInfoHoverboard() { return table().heroInfoHoverboard; }
  static const std::vector<Texts>& otherNameItemBonus() { return table().otherNameItemBonus; }
  static const std::vector<Texts>& otherInfoItemBonus() { return table().otherInfoItemBonus; }

  // Every key with one text per language, by name, in the table's order.
  static std::vector<std::pair<std::string_view, const Texts*>> Keys();

  // The text of `key` in the given language, or "" when the index is outside the table.
  static const std::string& Get(const Texts& key, int indexLanguage);
  // The index of a short language code, or -1 when the table has none.
  static int IndexOfCode(std::string_view code);
  // True when the index is a language of the table marked supported.
  static bool Supported(int indexLanguage);
  // Font A or B of the language, or null when none is attached.
  static std::shared_ptr<platform::Font> FontA(int indexLanguage);
  static std::shared_ptr<platform::Font> FontB(int indexLanguage);

 private:
  static Table Build();
};
