/*
 * Checks UI components and the system browser call by their visible results. Gradient colouring,
 * character counting and address filtering are run on tables of inputs, without an engine. The
 * fixture tests build objects under a canvas, feed in text, pointer or trigger changes, run frames
 * and then read back sizes, colours, clicks and animator states. The last test starts a real
 * script in a temporary directory and reads the arguments it received from a file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Animator.hpp"
#include "platform/Browser.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/ui/AutoScaleUILabel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ButtonStatus.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/MeshEffect.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RunEffectPanel.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"

using namespace platform;

namespace {

// The corners go round from the minimum: low left, low right, high right, high left. The vertical
// gradient therefore expects {0, 0, 1, 1} and the horizontal one {0, 1, 1, 0}. The default mid
// grey is neither end colour, so an untouched vertex can be told from a coloured one.
std::vector<UiVertex> Quad(Vector2 min, Vector2 max, Color color = {0.5f, 0.5f, 0.5f, 1}) {
  return {{{min.x, min.y}, color}, {{max.x, min.y}, color}, {{max.x, max.y}, color}, {{min.x, max.y}, color}};
}

RectTransform* Box(GameObject& object, Vector2 size) {
  auto* rect = object.AddComponent<RectTransform>();
  rect->sizeDelta = size;
  return rect;
}

}  // namespace

TEST(GradientEffect, BlendsFromTheLowestToTheHighestVertexAndLeavesAFlatMeshAlone) {
  const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
  const struct {
    const char* name;
    GradientType type;
    // Subtracted from a vertex's relative height, with the result held at 0 or above: at 0.5,
    // heights 0, 30 and 40 of 40 give 0, 0.75 - 0.5 = 0.25 and 0.5.
    float offset;
    std::vector<UiVertex> mesh;
    std::vector<float> grey;  // expected level of each vertex, or empty: unchanged
  } cases[] = {
      {"vertical", GradientType::vertical, 0, Quad({-50, -20}, {50, 20}), {0, 0, 1, 1}},
      {"horizontal", GradientType::horizontal, 0, Quad({-50, -20}, {50, 20}), {0, 1, 1, 0}},
      {"a middle vertex",
       GradientType::vertical,
       0,
       {{{0, 0}, {}}, {{0, 10}, {}}, {{0, 40}, {}}},
       {0, 0.25f, 1}},
      {"offset shifts toward the end colour",
       GradientType::vertical,
       0.5f,
       {{{0, 0}, {}}, {{0, 30}, {}}, {{0, 40}, {}}},
       {0, 0.25f, 0.5f}},
      {"flat vertically", GradientType::vertical, 0, Quad({-50, 7}, {50, 7}), {}},
      {"flat horizontally", GradientType::horizontal, 0, Quad({3, -20}, {3, 20}), {}},
      {"one vertex", GradientType::vertical, 0, {{{4, 4}, {}}}, {}},
  };
  for (const auto& c : cases) {
    Gradient gradient;
    gradient.gradientType = c.type;
    gradient.offset = c.offset;
    // The start colour belongs to the highest or rightmost vertex and the end colour to the lowest
    // or leftmost, so an expected grey of 1 means start.
    gradient.startColor = white;
    gradient.endColor = black;
    // ModifyMesh works in place, so it gets a copy and the case keeps the original colours for
    // comparison.
    std::vector<UiVertex> mesh = c.mesh;
    gradient.ModifyMesh(mesh);
    for (std::size_t i = 0; i < mesh.size(); ++i) {
      const Color expected = c.grey.empty() ? c.mesh[i].color : Color{c.grey[i], c.grey[i], c.grey[i], 1};
      // A flat mesh has zero extent, and dividing by that would give NaN; such a mesh has to keep
      // its colours.
      EXPECT_FALSE(std::isnan(mesh[i].color.r)) << c.name;
      EXPECT_NEAR(mesh[i].color.r, expected.r, 1e-5f) << c.name << " vertex " << i;
      EXPECT_NEAR(mesh[i].color.b, expected.b, 1e-5f) << c.name << " vertex " << i;
      EXPECT_EQ(mesh[i].color.a, expected.a) << c.name << " vertex " << i;
    }
  }
}

TEST(AutoScaleLabel, CountsCharactersNotBytes) {
  const struct {
    const char* text;
    int characters;
  } cases[] = {{"", 0}, {"0123456789", 10}, {"Français", 8}, {"ВЫКЛ", 4}, {"中文", 2}, {"عربى", 4}};
  // In UTF-8 the Cyrillic word takes 8 bytes for 4 characters and the Chinese one 6 bytes for 2,
  // so a byte count would fail here.
  for (const auto& c : cases) EXPECT_EQ(AutoScaleUILabel::CountCharacters(c.text), c.characters) << c.text;
}

// Gives its tests a canvas with an EventSystem on the same object. This is built in the
// constructor, so the base class must already have created the engine by then.
class UiComponents : public EngineTest {
 protected:
  UiComponents() {
    canvas = engine->CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<EventSystem>();
  }
  GameObject* canvas;
};

TEST_F(UiComponents, AScaledLabelsBackgroundFollowsItsTextAndKeepsTheMargin) {
  GameObject* back = engine->CreateGameObject("Back", canvas);
  RectTransform* backRect = Box(*back, {150, 40});
  GameObject* label = engine->CreateGameObject("Label", back);
  RectTransform* labelRect = Box(*label, {130, 40});
  auto* text = label->AddComponent<Text>();
  auto* scale = label->AddComponent<AutoScaleUILabel>();
  scale->background = backRect;
  text->text = "0123456789";
  Frames(1);
  // The margin is the width difference before any scaling, 150 - 130 = 20. It is kept for later
  // texts rather than measured afresh, so the background stays 20 wider than the label: 170 over
  // 150, then 142 over 122.
  EXPECT_FLOAT_EQ(scale->deltaWidth, 20);
  EXPECT_FLOAT_EQ(backRect->sizeDelta.x, 170);
  EXPECT_FLOAT_EQ(labelRect->sizeDelta.x, 150);
  EXPECT_FLOAT_EQ(backRect->sizeDelta.y, 40);
  text->text = "Medium";
  Frames(1);
  EXPECT_FLOAT_EQ(backRect->sizeDelta.x, 142);
  EXPECT_FLOAT_EQ(labelRect->sizeDelta.x, 122);
}

TEST_F(UiComponents, ButtonStatusSwitchesTheButtonAndItsColoursThroughItsTint) {
  GameObject* object = engine->CreateGameObject("Button", canvas);
  Box(*object, {200, 80});
  auto* background = object->AddComponent<Image>();
  auto* button = object->AddComponent<Button>();
  int clicks = 0;
  // The handler refers to a local counter, so it must not run after this test has returned.
  button->onClick = [&clicks] { ++clicks; };
  GameObject* caption = engine->CreateGameObject("Text", object);
  auto* text = caption->AddComponent<Text>();
  auto* status = object->AddComponent<ButtonStatus>();
  status->myBackground = background;
  status->myText = text;  // no icon
  status->enableColorBackground = {0, 0.5f, 1, 1};
  status->disableColorBackground = {0.4f, 0.4f, 0.4f, 1};
  status->enableColorText = {1, 1, 0, 1};
  status->disableColorText = {0.8f, 0.8f, 0.8f, 1};
  Frames(1);

  status->Disable();
  Frames(2);  // the button's own look is drawn each frame: it must not undo the status's
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(background->color, (Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_EQ(text->color, (Color{0.8f, 0.8f, 0.8f, 1}));
  // The same press at the same point counts as a click once the button is enabled again below, so
  // the zero here comes from Disable and not from a missed target. Press and release are given
  // separate frames so that the UI sees both.
  Input::PointerDown(1, {240, 400});
  Frames(1);
  Input::PointerUp(1, {240, 400});
  Frames(1);
  EXPECT_EQ(clicks, 0);

  status->Enable();
  Frames(2);
  EXPECT_TRUE(button->IsInteractable());
  // Enable has to bring back the enabled colours too, not just make the button react again.
  EXPECT_EQ(background->color, (Color{0, 0.5f, 1, 1}));
  EXPECT_EQ(text->color, (Color{1, 1, 0, 1}));
  Input::PointerDown(1, {240, 400});
  Frames(1);
  Input::PointerUp(1, {240, 400});
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiComponents, AnOpeningPanelOpensAndGoesAfterItsTimeAClosingOneWaitsForItsCall) {
  // Builds one panel with the three states and two triggers it needs; startOpen alone sets the two
  // panels apart.
  const auto panel = [this](const std::string& name, bool startOpen) {
    GameObject* object = engine->CreateGameObject(name, canvas);
    auto* animator = object->AddComponent<Animator>();
    animator->AddState({"Idle"});
    animator->AddState({"Open"});
    animator->AddState({"Close"});
    animator->AddTransition("", "TriOpen", "Open");
    animator->AddTransition("", "TriClose", "Close");
    object->AddComponent<RunEffectPanel>()->startOpen = startOpen;
    // The Ref turns false once its object is destroyed, which the test relies on. The animator is
    // a plain pointer, so it may be used only while its panel still exists.
    return std::pair{Ref<GameObject>(object), animator};
  };
  auto [opening, openingAnimator] = panel("Opening", true);
  auto [closing, closingAnimator] = panel("Closing", false);
  // Two frames are enough for the panel to start and its trigger to change the state; the panel
  // with startOpen false stays in Idle.
  Frames(2);
  EXPECT_TRUE(openingAnimator->IsInState("Open"));
  EXPECT_TRUE(closingAnimator->IsInState("Idle"));
  Frames(60);  // 1.03 s
  EXPECT_TRUE(opening);
  // 2 + 60 + 6 = 68 frames, or 1.13 s at 60 per second.
  Frames(6);  // past 1.1 s
  EXPECT_FALSE(opening);
  // An ASSERT, because the next line goes through the reference. It also shows that the closing
  // panel has outlived the time that removed the other one.
  ASSERT_TRUE(closing);
  closing->GetComponent<RunEffectPanel>()->CallClose();
  Frames(1);
  EXPECT_TRUE(closingAnimator->IsInState("Close"));
}

TEST(SystemBrowser, TakesOnlyPlainWebAddresses) {
  const struct {
    std::string address;
    bool ok;
  } cases[] = {
      {"https://velora.example/privacy", true},
      {"http://127.0.0.1:8080/a?b=1&c=%20", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://x", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"https://a\tb", false},
      {"HTTPS://upper.example", false},
      {"https://" + std::string(2000, 'a'), false},
  };
  // Accepted are lower-case http and https addresses, including one with a port, a query and a
  // percent escape. Spaces, tabs and line breaks are refused, as are other schemes, a leading
  // dash, which many programs would read as an option, and the 2008-character address.
  for (const auto& c : cases) EXPECT_EQ(Browser::IsWebAddress(c.address), c.ok) << c.address;
}

TEST(SystemBrowser, HandsTheAddressToItsProgramAsOneArgumentWithoutAShell) {
  // The seed and the clock value make the name differ between runs, so files from an earlier run
  // cannot be mistaken for this one's.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("velora-browser-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  // The script writes its arguments to args, one bracketed line apiece, and creates done last, so
  // once done exists args is complete.
  const std::filesystem::path opener = dir / "opener", out = dir / "args", done = dir / "done";
  {
    // The inner block closes the file before it is run; Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream script(opener);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << out.string()
           << "'\ntouch '" << done.string() << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The program is a static setting, so the old value is kept and put back for other tests.
  const std::string before = Browser::program;
  Browser::program = opener.string();
  // Holds two command substitutions that a shell would run. ${IFS} takes the place of a space,
  // because an address with a real space would be refused before reaching the program.
  const std::string address =
      "https://velora.example/p?a=1&b=$(touch${IFS}" + (dir / "pwned").string() + ");c=`id`";
  EXPECT_TRUE(Browser::Open(address));
  EXPECT_FALSE(Browser::Open("file:///etc/passwd"));
  Browser::program = "";
  EXPECT_FALSE(Browser::Open("https://velora.example/"));  // no program: nothing opens
  Browser::program = before;
  // The script runs as a separate process, so its result is polled for, up to 3000 * 10 ms = 30 s,
  // and the loop ends as soon as done appears.
  for (int i = 0; i < 3000 && !std::filesystem::exists(done); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(done));
  std::ifstream in(out);
  std::stringstream args;
  args << in.rdbuf();
  // A single bracketed line with the text unchanged means one argument and no expansion. Had the
  // address been split or its substitutions run, there would be more lines or different text.
  EXPECT_EQ(args.str(), "[" + address + "]\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  std::filesystem::remove_all(dir);
}
