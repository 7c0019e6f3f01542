#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScenes.hpp"
#include "ui/MessageListLanguage.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Input;

namespace {

// The real scenes up to the menu; the language dialog opens from the menu's flag.
class LanguageDialog : public GameScenesTest {
 protected:
  void SetUp() override { BootToMenu(2); }
  GameObject* Dialog() const {
    for (GameObject* root : engine->roots())
      if (GameObject* canvas = root->name == "Canvas" ? root : nullptr)
        if (GameObject* d = canvas->Find("MessageListLanguage")) return d;
    return nullptr;
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    GameObject* content = Dialog()->Find("Panel/ScrollView/Content");
    for (std::size_t i = 0; i < content->childCount(); ++i)
      if (GameObject* row = content->GetChild(i); !row->destroyed())
        names.push_back(row->Find("Name")->GetComponent<platform::Text>()->text);
    return names;
  }
  std::string TapToPlay() const {
    return engine->Find("TextTapToPlay")->GetComponent<platform::Text>()->text;
  }

  static constexpr platform::Vector2 flag{422, 752};
};

}  // namespace

TEST_F(LanguageDialog, ListsTheEightLanguagesAndAClickSwitchesAndSavesDeutsche) {
  Tap(flag);
  Frames(30);
  ASSERT_TRUE(Dialog()->activeInHierarchy());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"English", "Français", "Deutsche", "Español", "Português",
                                                  "عربى", "日本語", "中文"}));
  // the third row, Deutsche: rows of 64 with 8 between, from the list's top at 616
  Tap({240, 616 - 64 - 8 - 64 - 8 - 32});
  EXPECT_EQ(Modules::indexLanguage, 3);
  EXPECT_EQ(store().GetString("SaveSetLanguage"), "DE");
  EXPECT_EQ(TapToPlay(), "Tippen zum Spielen");
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);  // the tap on the dialog never reached the page
  Frames(30);
  EXPECT_FALSE(Dialog()->activeInHierarchy());
}

TEST_F(LanguageDialog, KeysAndAGamepadChooseARowAndTheFlagOpensItAgain) {
  Tap(flag);
  Frames(30);
  // the close button first, then the rows: down to Japanese, the seventh row
  for (int i = 0; i < 8; ++i) {
    Input::Swipe(platform::SwipeDirection::down);
    Frames(1);
  }
  Input::Submit();
  Frames(30);
  EXPECT_EQ(Modules::indexLanguage, 7);
  EXPECT_EQ(TapToPlay(), AllLanguages::menuTapToPlay()[7]);
  Tap(flag);
  Frames(30);
  ASSERT_TRUE(Dialog()->activeInHierarchy());
  // the back key closes it without a change; so does a gamepad's face button on the close button
  Input::BackKey();
  Frames(30);
  EXPECT_FALSE(Dialog()->activeInHierarchy());
  Tap(flag);
  Frames(30);
  Input::Swipe(platform::SwipeDirection::down);
  Frames(1);
  Input::DoubleTap();
  Frames(30);
  EXPECT_FALSE(Dialog()->activeInHierarchy());
  EXPECT_EQ(Modules::indexLanguage, 7);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}
