#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/StatusGame.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Device.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/ParticleSystem.hpp"
#include "platform/Ref.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Text.hpp"

namespace platform {
class Sprite;
}
class MainPageBase;
enum class TypeItems;

// One mission item: the icon shown in the mission panel and the model mission pickups wear.
struct ListMissionsClass {
  std::shared_ptr<platform::Sprite> icon;
  platform::Prefab model;
};

// One challenge letter: its one-letter value and the model challenge pickups wear.
struct ListChallengeClass {
  std::string value;
  platform::Prefab model;
};

// The global game state and its small helpers. Every member is static and
// starts at the value given in ModulesMembers.inc. The life of a run that
// drives the subsystems is the run flow's (flow/RunFlow).
class Modules {
 public:
  using ObjectRef = platform::Ref<platform::GameObject>;
  using ObjectList = std::vector<ObjectRef>;
  using TextRef = platform::Ref<platform::Text>;
  using ParticleRef = platform::Ref<platform::ParticleSystem>;
  using Picture = std::shared_ptr<platform::Sprite>;
  using PictureList = std::vector<Picture>;
  using Clip = std::shared_ptr<const platform::AudioClip>;
  using TextList = std::vector<std::string>;

#define MODULES_MEMBER(type, name, ...) static inline type name{__VA_ARGS__};
#define MODULES_RUN_MEMBER MODULES_MEMBER
#include "core/ModulesMembers.inc"
#undef MODULES_RUN_MEMBER
#undef MODULES_MEMBER

  // Puts every member back to its initial value (tests, tools).
  static void RestoreInitialValues();
  // Puts the members of one run back to their initial values: the run flow's reset before every run.
  static void RestoreRunValues();

  // Price of the next revive in keys: 2 to the power timeSaveMe, saturated at
  // INT_MAX (a negative count costs 1).
  static int RevivePrice();
  // a + b, clamped to the range of int (coin and stock totals never wrap).
  static int AddClamped(int a, int b);

  // --- Helpers used everywhere ---
  static void PlayAudioClipFree(const Clip& clip, bool isCoinSound = false);
  static void PlayAudioClipLoop(const Clip& clip, platform::GameObject* holder);
  // Whole physics steps covering `seconds` (rounded up).
  static int SecondsToTimePerFrame(float seconds);
  // Decimal digits to int with no checks; computed as unsigned 32-bit arithmetic,
  // so any text gives some value and overflow wraps.
  static int IntParseFast(std::string_view text);
  // A missing text (nullptr) gives 0.
  static int IntParseFast(const std::string* text);
  // Depth-first search of the descendants in child order; null when none matches.
  static platform::GameObject* GetChildGameObject(platform::GameObject* object, std::string_view name);
  // An unknown layer name leaves the layers unchanged (and logs).
  static void SetLayer(platform::GameObject* object, std::string_view layerName, bool includeChildren);
  static void SaveNewDateTime(const std::string& prefix);
  static platform::DateTime LoadOldDateTime(const std::string& prefix);
  static void UpdateValueSensitivity();

  // --- Scene helpers ---
  // The main page: the page component on containMainGame's child "MainCamera".
  static MainPageBase* MainPage();

  // --- Missions and challenges ---
  // Load the goal in use into the working members and restart its progress; a
  // goal text the game cannot read is dropped (one log line).
  static void ResetMissions();
  static void ResetChallenge();
  // Refresh the in-run panels: the item and "run/total", the word's letters
  // (yellow when collected, dark blue when still to come).
  static void UpdateValueMissions();
  static void UpdateValueChallenge();

  // --- Prizes ---
  // Pays a prize of kind `indexBonus` (0 coins, 1 keys, 2 boards, 3 head starts,
  // 4 score boosters), saves it and shows it on panelBonus; another kind pays
  // and shows nothing.
  static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     const platform::Vector3& pointShow);

  // --- Rewards ---
  // Pays one rewarded video's reward of `kind`: "Skis" 1 to 2 hoverboards (numberSkisBonus, capped at
  // maxHoverboard), "Key" keys from numberKeyBonus; saves it and returns the amount (0 for another kind).
  static int RewardKeysSkis(const std::string& kind);
  // The first-play bonus, once: 5000 coins and the board codeSkisReward, saved, and its dialog shown.
  static void ShowBonusFirst();

  // --- Worn item models ---
  // Builds `model` on `hero` under `name` and returns it. The model's ItemAddHero
  // fit for `codeBody` puts it under its bone (depth first) at the fit's point and
  // turn, its scale multiplied by the fit's when `scaling`; without a fit for the
  // body, or without the bone, nothing is worn (null). A model without fits is
  // worn on the hero as it is built.
  static platform::GameObject* SetModelUseItem(platform::GameObject* hero, const std::string& codeBody,
                                               const platform::Prefab& model, const std::string& name,
                                               bool scaling);
  // Destroys the models named `name` anywhere under `hero`.
  static void RemoveModelUseItem(platform::GameObject* hero, const std::string& name);
  // Hides the first model named `name` under `hero`, depth first, and returns it (null when there is none).
  static platform::GameObject* HideModelUseItem(platform::GameObject* hero, const std::string& name);

  // --- Item timers (through ItemTimersBase) and the head-start lock ---
  // Opens the timer of a power-up, or restarts the one that is open; nothing
  // in a scene without timers.
  static void SetPanelShowItem(TypeItems codeItem, const Picture& icon);
  // Duration bounds of a power-up in seconds: its pair plus timeAddPerLevel per upgrade level.
  static platform::Vector2 GetTimeItemUse(TypeItems codeItem);
  // Whether a timer of `codeItem` is open.
  static bool HasPanelShowItem(TypeItems codeItem);
  // Closes every open timer of `codeItem` together with its power-up; false when none was open.
  static bool RemoveProgress(TypeItems codeItem);
  // A short-lived "+pointAdd" label (a copy of panelEffectAddPoint) under `parent`
  // at `location`, gone after `timeDestroy` seconds.
  static void ShowPanelEffectAddPoint(int pointAdd, const platform::Vector3& location,
                                      platform::GameObject* parent, float timeDestroy);
  // Allows or forbids the in-run head-start button and shows its lock.
  static void SetAllowHoverbike(bool valueSet);

  // --- Saved progress ---
  // Keys the saved values to the device (the start of its identifier). A store
  // whose values were all saved under another key is set aside first, kept
  // whole: call it before anything is written to the store.
  static void UseDeviceKey();
  static void LoadDataSave();
  static void SaveScore();
  static void SaveCoin();
  static void SaveKey();
  static void SaveSkis();
  static void SaveHeadStart();
  static void SaveScoreBooster();
  static void SaveMysteryBox();
  static void SaveBodyHero();
  static void SaveSkisHero();
  static void SaveLevelRocket();
  static void SaveLevelPower();
  static void SaveLevelMagnet();
  static void SaveLevelXPoint();
  static void SaveLevelCable();
  static void SaveLevelSkis();
  static void SaveListHeroUnlock();
  static void SaveListSkisUnlock();
  static void SaveBonusFacebook();
  static void SaveCheckLanguage();
  static void SaveSettingValue();
  static void SaveRateGame();
  static void SaveCheckInviteFB();
  static void SaveIndexTypeTerrain();
  static void SaveIndexRunTerrain();
  static void SavePointRunTerrain();
  static void SavePointHeroTerrain();
  static void SaveCodeRunTerrain();
  static void SaveGameGuide();
  static void SaveDataMissions();
  static void SaveDataChallenge();
  static void SaveDataMissionsOld();
  static void SaveDataChallengeOld();
  static void SaveNetworkNamePlay();
  static void SaveNetworkNameRoom();
  static void SaveBonusWinFirst();
  // The race counters not yet posted (winNow, loseNow, failNow), saved as each changes.
  static void SaveRaceResults();
  static void SaveRaceOpen();
};
