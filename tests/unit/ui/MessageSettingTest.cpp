/*
 * Drives the settings and rate dialogs of the booted game scenes through presses, taps and the
 * back key, then checks the label, the live value and the saved value of a setting together. The
 * fixture installs a sound recorder before the scenes boot, so clicks can be counted as
 * differences between two moments. Objects are looked up through the current main page, which lets
 * the same helpers work after a relaunch. The tests share static state (Modules, RenderSettings,
 * Application, GameConfig), and the teardown resets or restores what they touch outside the
 * engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.hpp"
#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/Application.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/RenderSettings.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScenes.hpp"
#include "ui/ButtonLanguage.hpp"
#include "ui/MessageRate.hpp"
#include "ui/MessageSetting.hpp"
#include "ui/PageMainGame.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Input;

namespace {

// Counts the sounds the game starts.
struct HeardSounds : platform::AudioOutput {
  // Raw clip pointers in the order the sounds started. They serve as identities to compare and are
  // not dereferenced, so the list needs no ownership of the clips.
  std::vector<const platform::AudioClip*> started;
  void Started(platform::AudioSource& source) override { started.push_back(source.clip.get()); }
  void Stopped(platform::AudioSource&) override {}
  // Compares by clip object, not by name or content, and covers everything heard since the fixture
  // was built. To judge one press, take the count before it and compare afterwards.
  long Count(const Modules::Clip& clip) const {
    return std::count(started.begin(), started.end(), clip.get());
  }
};

// The real scenes up to the menu, with the settings and rate dialogs reached
// through the references the scene publishes.
class Dialogs : public GameScenesTest {
 protected:
  // The recorder goes in before the boot so that sounds started while the scenes are built are
  // heard too; the bonus text test relies on this to prove silence.
  void SetUp() override {
    platform::AudioOutput::Install(&sounds);
    Boot();
  }
  // The engine goes first, while the recorder is still installed, and then the pointer to the
  // recorder is withdrawn before the member itself dies. The remaining lines undo process-wide
  // state that would otherwise leak into the next test.
  void TearDown() override {
    engine.reset();
    platform::AudioOutput::Install(nullptr);
    platform::RenderSettings::Reset();
    platform::Application::quitRequested = false;
    GameConfig::Use(config_);
  }
  void Boot() {
    // At the tests' 60 frames a second this is one and a half seconds.
    BootToMenu(90);  // the opening panel has gone
    // The click counts compare against this clip, so without it they would mean nothing. When this
    // fails inside SetUp, gtest skips the test body.
    ASSERT_NE(Modules::audioButton, nullptr);
  }
  // A new launch on the same saved progress.
  void Restart() {
    // The old scenes must be gone before the static values are put back and new scenes are built
    // on them. The store is left alone, so whatever the new launch knows comes from the save.
    // Pointers to objects or components taken before this call are dead afterwards.
    engine.reset();
    Modules::RestoreInitialValues();
    platform::RenderSettings::Reset();
    engine = std::make_unique<platform::Engine>();
    Boot();
  }
  // Fetched afresh on each call, as is the page below, so neither can go stale across Restart().
  MessageSetting* Setting() const { return Page().scene.mesSetting->GetComponent<MessageSetting>(); }
  PageMainGame& Page() const { return *dynamic_cast<PageMainGame*>(Modules::MainPage()); }
  // As the menu's settings button opens it.
  void OpenSetting() {
    // Calls the button's handler directly; the 30 frames give the dialog half a second to come up
    // before anything in it is pressed.
    Page().ButtonSettingClick();
    Frames(30);
  }
  // The value button of a settings row.
  GameObject& Value(const std::string& row) const {
    // "RowMusic", for example, becomes "Panel/RowMusic/Value". The check is an EXPECT because
    // gtest's fatal assertions cannot be used in a function that returns a value; the row name is
    // streamed to tell which lookup failed.
    GameObject* value = Page().scene.mesSetting->Find("Panel/" + row + "/Value");
    EXPECT_NE(value, nullptr) << row;
    return *value;
  }
  std::string Label(const std::string& row) const {
    return Value(row).Find("Label")->GetComponent<platform::Text>()->text;
  }
  long Clicks() const { return sounds.Count(Modules::audioButton); }

  HeardSounds sounds;

 private:
  // Copied when the fixture is constructed, before any test can replace the configuration, and put
  // back by TearDown.
  GameConfig config_ = GameConfig::Get();
};

}  // namespace

// Follows each row through one or more presses and looks at three places: the static value, the
// caption, and the string in the store. No frames are requested between a press and its checks.
TEST_F(Dialogs, EverySettingChangesAtOnceWithItsLabelAndIsSaved) {
  OpenSetting();
  ASSERT_TRUE(Page().scene.mesSetting->activeInHierarchy());
  EXPECT_EQ(sounds.Count(Modules::audioShowMessage), 1) << "the dialog's sound as it opens";
  EXPECT_EQ(Setting()->textTitle->text, "SETTINGS");
  EXPECT_EQ(Label("RowLanguage"), "EN");
  EXPECT_EQ(Label("RowSky"), "Off");
  // With no Button component there is nothing to press, so the row can only report its state.
  EXPECT_EQ(Value("RowSky").GetComponent<platform::Button>(), nullptr) << "sky effects are shown only";

  Press(Value("RowMusic"));
  EXPECT_EQ(Modules::volumeBackground, 0);
  EXPECT_EQ(Label("RowMusic"), "Off");
  // The music source sits on the main page's own object, so it can be watched while the dialog is
  // open.
  auto* music = Modules::MainPage()->gameObject().GetComponent<platform::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip, Modules::audioBackgrond);
  // Turning music off mutes a source that keeps playing; the second press below only has to raise
  // the volume again.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->volume, 0) << "the music follows at once";
  EXPECT_EQ(Read("SaveSetVolumeBG"), "0");
  Press(Value("RowMusic"));
  EXPECT_EQ(music->volume, 1);
  EXPECT_EQ(Read("SaveSetVolumeBG"), "1");

  Press(Value("RowCompetitor"));
  EXPECT_EQ(Modules::countryEnemy, 0);
  EXPECT_EQ(Label("RowCompetitor"), "Friend");
  EXPECT_EQ(Read("SaveCountryEnemy"), "0");

  // Kept as a pointer because the object is about to be switched off and its own flag is read
  // afterwards.
  GameObject* curved = Modules::containMainGame->Find("MainCamera/CurvedWorld");
  ASSERT_NE(curved, nullptr);
  // Guards the test's starting point: the first press can prove a change to flat only if the world
  // is curved now.
  ASSERT_TRUE(platform::RenderSettings::curvedWorld.enabled);
  Press(Value("RowCurvedWorld"));
  EXPECT_EQ(Label("RowCurvedWorld"), "Off");
  EXPECT_FALSE(curved->activeSelf());
  EXPECT_FALSE(platform::RenderSettings::curvedWorld.enabled) << "the world is flat at once";
  EXPECT_EQ(Read("SaveCurvedWorld"), "0");
  Press(Value("RowCurvedWorld"));
  EXPECT_TRUE(curved->activeSelf());
  EXPECT_TRUE(platform::RenderSettings::curvedWorld.enabled);

  EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "no press reached the page behind";
  Press(*Page().scene.mesSetting->Find("Panel/Header/ButtonClose"));
  Frames(30);
  EXPECT_FALSE(Page().scene.mesSetting->activeInHierarchy());
}

// The stored number rises as the effects get weaker: 0 is High, 1 Medium, 2 Low. One press from
// High therefore goes 0 to 2, then 2 to 1, then 1 to 0. The fourth step repeats the first to show
// that the cycle closes.
TEST_F(Dialogs, TheEffectsLevelCyclesHighLowMediumHigh) {
  OpenSetting();
  const struct {
    int level;
    const char* label;
    const char* saved;
  } steps[] = {{2, "Low", "2"}, {1, "Medium", "1"}, {0, "High", "0"}, {2, "Low", "2"}};
  EXPECT_EQ(Label("RowEffects"), "High");
  for (const auto& step : steps) {
    Press(Value("RowEffects"));
    EXPECT_EQ(Modules::reducedEffect, step.level);
    EXPECT_EQ(Label("RowEffects"), step.label);
    EXPECT_EQ(Read("SaveReducedEffect"), step.saved);
  }
  // a level from elsewhere than the cycle counts as High and goes on to Low
  EXPECT_EQ(MessageSetting::NextReducedEffect(7), 2);
  EXPECT_EQ(MessageSetting::ReducedEffectLabel(7), "High");
}

// The two presses on the same row differ: the one that turns sounds off is silent, the one that
// turns them on clicks. That holds only if the new volume is in force when the click is decided,
// so the order inside the handler matters.
TEST_F(Dialogs, GameSoundsTurnedOffPlayNoClickAndTurnedOnPlayOne) {
  OpenSetting();
  long before = Clicks();
  Press(Value("RowSounds"));
  EXPECT_EQ(Modules::volumeAction, 0);
  EXPECT_EQ(Label("RowSounds"), "Off");
  EXPECT_EQ(Clicks(), before);
  EXPECT_EQ(Read("SaveSetVolumeAT"), "0");
  Press(Value("RowEffects"));  // every other press is silent too
  EXPECT_EQ(Clicks(), before);
  Press(Value("RowSounds"));
  EXPECT_EQ(Modules::volumeAction, 1);
  EXPECT_EQ(Clicks(), before + 1);
  EXPECT_EQ(Read("SaveSetVolumeAT"), "1");
}

// Taps the slider at given fractions of its width and checks the rounding, the save and the effect
// on swipes. The expected offsets fit 10 - stored / 5 rounded to a whole number: 20 gives 6, 60
// gives -2, and 93 gives -8.6, hence -9. A higher sensitivity means a shorter swipe.
TEST_F(Dialogs, TheSliderStoresAWholePercentAndTheSwipeDistancesFollow) {
  OpenSetting();
  GameObject* slider = Page().scene.mesSetting->Find("Panel/RowSensitivity/Slider");
  ASSERT_NE(slider, nullptr);
  // The starting value is the stored percent divided by 100, here 60.
  EXPECT_FLOAT_EQ(slider->GetComponent<platform::Slider>()->value(), 0.6f);
  MainPageBase* page = Modules::MainPage();
  const struct {
    float at;  // of the slider's width
    int stored;
    float swipe;  // beyond the configured distance
  } cases[] = {{0.2f, 20, 6}, {0.6f, 60, -2}, {0.934f, 93, -9}, {1.0f, 100, -10}, {0, 0, 10}};
  for (const auto& c : cases) {
    // The point is interpolated inside the slider's own rectangle and then converted to screen
    // pixels, so the test does not depend on the layout. With edges at -100 and 100, a fraction of
    // 0.2 would give x = -60.
    platform::UiPlacement placement;
    ASSERT_TRUE(platform::PlaceOnScreen(*slider, Input::screenWidth, Input::screenHeight, placement));
    const float x = placement.rectMin.x + (placement.rectMax.x - placement.rectMin.x) * c.at;
    Tap(placement.ToScreen({x, 0}));
    EXPECT_EQ(Modules::valueSensitivity, c.stored) << c.at;
    EXPECT_EQ(Read("SaveSensitivity"), std::to_string(c.stored)) << c.at;
    // Measured against the page's configured distance, so changing that distance does not break
    // the table.
    EXPECT_FLOAT_EQ(page->minSwipeDistX, page->originSwipeDistX + c.swipe) << c.at;
    EXPECT_FLOAT_EQ(page->minSwipeDistY, page->originSwipeDistY + c.swipe) << c.at;
  }
}

TEST_F(Dialogs, TheLanguageListOpensOverTheDialogAndAChoiceRefreshesItsCaptions) {
  OpenSetting();
  Press(Value("RowLanguage"));
  Frames(30);
  // The same object is expected to be reused when the list opens a second time, so this pointer
  // serves for the rest of the test.
  GameObject* list = Setting()->listLanguages.get();
  ASSERT_TRUE(list && list->activeInHierarchy());
  // the German row
  GameObject* german = nullptr;
  GameObject* content = list->Find("Panel/ScrollView/Content");
  // Rows are matched by the language index they carry, not by position, and children without a
  // ButtonLanguage are passed over.
  for (std::size_t i = 0; i < content->childCount(); ++i)
    if (auto* row = content->GetChild(i)->GetComponent<ButtonLanguage>(); row && row->indexLang == 3)
      german = content->GetChild(i);
  ASSERT_NE(german, nullptr);
  Press(*german);
  Frames(30);
  EXPECT_EQ(Modules::indexLanguage, 3);
  EXPECT_FALSE(list->activeInHierarchy());
  // Choosing a language closes the list but leaves the settings dialog open, and its captions must
  // already be in the new language without reopening it.
  ASSERT_TRUE(Page().scene.mesSetting->activeInHierarchy());
  EXPECT_EQ(Setting()->textTitle->text, AllLanguages::menuSetting()[3]);
  EXPECT_EQ(Setting()->textCurvedWorld->text, AllLanguages::menuCurvedWorld()[3]);
  EXPECT_EQ(Label("RowLanguage"), "DE");
  EXPECT_EQ(Label("RowMusic"), AllLanguages::menuOn()[3]);
  EXPECT_EQ(Setting()->iconFlag->sprite, AllLanguages::listIconLang[3]);
  EXPECT_EQ(Setting()->textTitle->font, AllLanguages::FontA(3));

  // the back key closes the list in front first, then the dialog
  Press(Value("RowLanguage"));
  Frames(30);
  ASSERT_TRUE(list->activeInHierarchy());
  // One key press may close one layer only: the dialog below has to survive it, and a second press
  // is needed for that.
  Input::BackKey();
  Frames(30);
  EXPECT_FALSE(list->activeInHierarchy());
  EXPECT_TRUE(Page().scene.mesSetting->activeInHierarchy());
  Input::BackKey();
  Frames(30);
  EXPECT_FALSE(Page().scene.mesSetting->activeInHierarchy());
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

// Moves several settings away from their defaults, relaunches, and checks the static values, their
// effect on the scene and the reopened dialog. A default that happened to match could otherwise
// pass for a restored value.
TEST_F(Dialogs, SettingsChangedInTheDialogComeBackAfterARestart) {
  OpenSetting();
  Press(Value("RowMusic"));
  Press(Value("RowEffects"));
  Press(Value("RowEffects"));  // Medium
  Press(Value("RowCompetitor"));
  Press(Value("RowCurvedWorld"));
  GameObject* slider = Page().scene.mesSetting->Find("Panel/RowSensitivity/Slider");
  platform::UiPlacement placement;
  ASSERT_TRUE(platform::PlaceOnScreen(*slider, Input::screenWidth, Input::screenHeight, placement));
  Tap(placement.ToScreen({placement.rectMin.x + (placement.rectMax.x - placement.rectMin.x) * 0.3f, 0}));
  ASSERT_EQ(Modules::valueSensitivity, 30);

  // The slider pointer and its placement belong to the old engine and are not used past this
  // point.
  Restart();
  EXPECT_EQ(Modules::volumeBackground, 0);
  EXPECT_EQ(Modules::reducedEffect, 1);
  EXPECT_EQ(Modules::countryEnemy, 0);
  EXPECT_EQ(Modules::curvedWorld, 0);
  EXPECT_EQ(Modules::valueSensitivity, 30);
  EXPECT_FALSE(platform::RenderSettings::curvedWorld.enabled) << "a flat world from the start";
  EXPECT_EQ(Modules::MainPage()->gameObject().GetComponent<platform::AudioSource>()->volume, 0);
  OpenSetting();
  EXPECT_EQ(Label("RowMusic"), "Off");
  EXPECT_EQ(Label("RowEffects"), "Medium");
  EXPECT_EQ(Label("RowCompetitor"), "Friend");
  EXPECT_EQ(Label("RowCurvedWorld"), "Off");
  EXPECT_FLOAT_EQ(
      Page().scene.mesSetting->Find("Panel/RowSensitivity/Slider")->GetComponent<platform::Slider>()->value(),
      0.3f);
  // The curved world has to be available for switching on even though this launch started flat.
  Press(Value("RowCurvedWorld"));
  EXPECT_TRUE(platform::RenderSettings::curvedWorld.enabled)
      << "switched on in a session that began without it";
}

// The button's state is decided when the dialog opens, which is why the test closes it, swaps the
// configuration and opens it again.
TEST_F(Dialogs, PrivacyPolicyIsUsableOnlyWithAnAddressAndQuitEndsTheGame) {
  OpenSetting();
  GameObject* privacy = Page().scene.mesSetting->Find("Panel/ButtonPrivacyPolicy");
  EXPECT_FALSE(privacy->GetComponent<platform::Button>()->IsInteractable())
      << "the shipped settings name no page";
  EXPECT_EQ(Setting()->textButtonPrivacyPolicy->text, "PRIVACY POLICY");
  Press(*Page().scene.mesSetting->Find("Panel/Header/ButtonClose"));
  Frames(30);
  // Edits a copy and installs it whole; TearDown brings the original back.
  GameConfig config = GameConfig::Get();
  config.privacyPolicy = "https://velora.example/privacy";
  GameConfig::Use(config);
  OpenSetting();
  // The earlier pointer is still good, since closing the dialog hides its objects and does not
  // destroy them.
  EXPECT_TRUE(privacy->GetComponent<platform::Button>()->IsInteractable());

  const long clicks = Clicks();
  EXPECT_FALSE(platform::Application::quitRequested);
  Press(*Page().scene.mesSetting->Find("Panel/ButtonQuitGame"));
  // Quitting shows up as a flag the test can read; TearDown clears it for the tests that follow.
  EXPECT_TRUE(platform::Application::quitRequested);
  EXPECT_EQ(Clicks(), clicks + 1);
}

// Goes through the dialog twice, first leaving by the close button and then by the rate button, so
// the remembered flag can be tied to the second way out.
TEST_F(Dialogs, RatingRemembersItAndClosingDoesNot) {
  auto* rate = Page().scene.rateBox->GetComponent<MessageRate>();
  Page().ButtonRateClick();  // the menu's rate button
  Frames(30);
  ASSERT_TRUE(Page().scene.rateBox->activeInHierarchy());
  EXPECT_EQ(rate->textTitle->text, "REVIEW");
  EXPECT_EQ(rate->textNote->text, "<color=green>Rate</color> and review.");
  EXPECT_TRUE(rate->textNote->richText);
  EXPECT_EQ(rate->textNote->font, AllLanguages::FontB(0));
  EXPECT_EQ(rate->textButton->text, "RATE");
  Press(*Page().scene.rateBox->Find("Panel/Header/ButtonClose"));
  Frames(30);
  EXPECT_FALSE(Page().scene.rateBox->activeInHierarchy());
  EXPECT_EQ(Modules::clickRate, 0);

  Page().ButtonRateClick();
  Frames(30);
  // Taken once the dialog is open, so the difference covers the press on the rate button and not
  // the opening.
  const long clicks = Clicks();
  Press(*Page().scene.rateBox->Find("Panel/ButtonRate"));
  Frames(30);
  EXPECT_EQ(Modules::clickRate, 1);
  EXPECT_EQ(Read("SaveRateGame"), "1");
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FALSE(Page().scene.rateBox->activeInHierarchy());
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST_F(Dialogs, TheBonusTextSoundsEachTimeItShowsAndTheTrackHidesWithTheMainPage) {
  EXPECT_EQ(sounds.Count(Modules::audioBonusText), 0) << "not when the scene is built";
  GameObject* bonusText = Page().scene.panelTextEffectBonus.get();
  // Each round switches the text on, gives it a frame and switches it off. The count must equal
  // the round number, so a sound that played just the first time, or twice, would fail.
  for (int shown = 1; shown <= 2; ++shown) {
    bonusText->SetActive(true);
    Frames(1);
    bonusText->SetActive(false);
    EXPECT_EQ(sounds.Count(Modules::audioBonusText), shown);
  }
  ASSERT_TRUE(Modules::poolTerrains && Modules::poolTerrains->activeSelf());
  Modules::containMainGame->SetActive(false);
  // activeSelf reads the object's own flag, which hiding a parent would not alter. The track must
  // therefore be switched itself, and at once, as no frame runs in between.
  EXPECT_FALSE(Modules::poolTerrains->activeSelf());
  Modules::containMainGame->SetActive(true);
  EXPECT_TRUE(Modules::poolTerrains->activeSelf());
}
