#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/MainPageBase.hpp"
#include "core/Modules.hpp"
#include "core/PageController.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/CallTarget.hpp"
#include "platform/Font.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/Time.hpp"
#include "platform/render/TextRaster.hpp"
#include "platform/ui/AutoScaleUILabel.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextFit.hpp"
#include "unit/scenes/GameScenesFixture.hpp"

using platform::GameObject;
using platform::Text;

namespace {

// The operations by which pages and dialogs fill their captions as they open.
constexpr const char* kOpenings[] = {"StartShowMessage", "ShowMessageBox", "UpdateLanguages",
                                     "UpdateLanguage",   "CallStart",      "ChangeAllLanguage",
                                     "StartCount"};

struct Screen {
  int width, height;
};
constexpr Screen kScreens[] = {{480, 800}, {1080, 1920}};

// One line of a caption: a text of the language table, or words of its own
// (a number, a mark) that stay as they are in every language.
struct Line {
  std::vector<const AllLanguages::Texts*> keys;  // every key with this text
  std::string asIs;
};

// A text widget seen with a caption, and which of its language's fonts it takes.
struct Caption {
  platform::Ref<Text> text;
  std::vector<Line> lines;
  int font = 0;  // 0 its own, 1 font A, 2 font B of each language
};

std::string PathOf(const GameObject& object) {
  const GameObject* parent = object.parent();
  return parent ? PathOf(*parent) + "/" + object.name : object.name;
}

const platform::Canvas* CanvasAbove(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* canvas = o->GetComponent<platform::Canvas>()) return canvas;
  return nullptr;
}

bool SameFont(const std::shared_ptr<platform::Font>& a, const std::shared_ptr<platform::Font>& b) {
  return a && b && a->family == b->family && a->bold == b->bold;
}

// The real scenes with every page and dialog opened: each caption widget is
// fitted to its box in all eleven languages, at the phone sizes of both
// screens, and must not need shrinking past its floor.
class CaptionsFit : public GameScenesTest {
 protected:
  void TearDown() override { platform::Time::timeScale = 1; }

  std::vector<GameObject*> Roots() const { return engine->roots(); }

  void OpenEverything() {
    for (GameObject* root : Roots()) {
      std::vector<platform::CallTarget*> targets;
      root->GetComponentsInChildren(targets, true);
      for (platform::CallTarget* target : targets)
        for (const char* operation : kOpenings) target->ReceiveCall(operation, {});
      // every page as it opens (the main page is open already)
      std::vector<PageController*> pages;
      root->GetComponentsInChildren(pages, true);
      for (PageController* page : pages)
        if (!dynamic_cast<MainPageBase*>(page)) page->CallStart();
    }
    if (MainPageBase* page = Modules::MainPage()) page->ChangeAllLanguage();
  }

  static std::vector<const AllLanguages::Texts*> KeysOf(const std::string& words) {
    std::vector<const AllLanguages::Texts*> found;
    static const auto all = [] {
      std::vector<const AllLanguages::Texts*> texts;
      for (const auto& [name, key] : AllLanguages::Keys()) texts.push_back(key);
      for (const auto* nested : {&AllLanguages::heroInfoHero(), &AllLanguages::heroInfoHoverboard(),
                                 &AllLanguages::otherNameItemBonus(), &AllLanguages::otherInfoItemBonus()})
        for (const AllLanguages::Texts& key : *nested) texts.push_back(&key);
      texts.push_back(&AllLanguages::listLanguage());
      texts.push_back(&AllLanguages::listLangShort());
      return texts;
    }();
    for (const AllLanguages::Texts* key : all)
      for (int language = 0; language < AllLanguages::languageCount; ++language)
        if (AllLanguages::Get(*key, language) == words) {
          found.push_back(key);
          break;
        }
    return found;
  }

  // Notes every caption widget with its text as it stands now.
  void Collect() {
    for (GameObject* root : Roots()) {
      std::vector<Text*> texts;
      root->GetComponentsInChildren(texts, true);
      for (Text* text : texts) {
        if (text->text.empty() || !CanvasAbove(text->gameObject()) || seen_.count(text)) continue;
        Caption caption{text, {}, 0};
        const int language = Modules::indexLanguage;
        caption.font = SameFont(text->font, AllLanguages::FontA(language))   ? 1
                       : SameFont(text->font, AllLanguages::FontB(language)) ? 2
                                                                             : 0;
        if (auto keys = KeysOf(text->text); !keys.empty()) {
          caption.lines.push_back({keys, {}});
        } else {
          std::istringstream lines(text->text);
          for (std::string line; std::getline(lines, line);) caption.lines.push_back({KeysOf(line), line});
        }
        seen_[text] = caption;
      }
    }
  }

  // Gives every caption its text in `language` (the `variant`th key of lines
  // with several), lets the labels that size their box by their text follow,
  // and fits each one on both screens.
  void Check(int language, std::size_t variant) {
    for (auto& [widget, caption] : seen_) {
      Text* text = caption.text.get();
      if (!text) continue;
      std::string words;
      for (const Line& line : caption.lines) {
        if (!words.empty()) words += "\n";
        words += line.keys.empty()
                     ? line.asIs
                     : AllLanguages::Get(*line.keys[std::min(variant, line.keys.size() - 1)], language);
      }
      text->text = words;
      if (caption.font == 1) text->font = AllLanguages::FontA(language);
      if (caption.font == 2) text->font = AllLanguages::FontB(language);
    }
    for (GameObject* root : Roots()) {
      std::vector<platform::AutoScaleUILabel*> labels;
      root->GetComponentsInChildren(labels, true);
      for (platform::AutoScaleUILabel* label : labels) label->LateUpdate();
    }
    for (const auto& [widget, caption] : seen_) {
      const Text* text = caption.text.get();
      if (!text || text->text.empty()) continue;
      for (const Screen& screen : kScreens) {
        platform::UiPlacement placement;
        if (!platform::PlaceOnScreen(text->gameObject(), screen.width, screen.height, placement)) continue;
        const float scale = CanvasAbove(text->gameObject())->ScaleFactor(screen.width, screen.height);
        const platform::Vector2 box = placement.size() * scale;
        const platform::TextFit fit = platform::FitText(*text, box, scale, raster_);
        const platform::TextExtent extent = raster_.Measure(*text, fit.pixelSize, fit.wrapWidth);
        EXPECT_FALSE(fit.belowFloor || extent.width > box.x)
            << "language " << language << " at " << screen.width << "x" << screen.height << ": "
            << PathOf(text->gameObject()) << " \"" << text->text << "\" is " << extent.width << " wide at "
            << fit.pixelSize << " px in a box " << box.x << "x" << box.y;
      }
    }
  }

  void CheckEveryLanguage() {
    std::size_t variants = 1;
    for (const auto& [widget, caption] : seen_)
      for (const Line& line : caption.lines) variants = std::max(variants, line.keys.size());
    for (int language = 0; language < AllLanguages::languageCount; ++language)
      for (std::size_t variant = 0; variant < variants; ++variant) Check(language, variant);
  }

  platform::render::TextRaster raster_;
  std::map<const Text*, Caption> seen_;
};

}  // namespace

TEST_F(CaptionsFit, EveryCaptionOfEveryPageAndDialogFitsItsBoxInEveryLanguage) {
  ASSERT_TRUE(raster_.Init(nullptr));
  BootToMenu(2);
  // a first run, with its guide, and then every page and dialog opened over it
  Modules::gameGuide = "YES";
  Tap({240, 400});
  for (int i = 0; i < 600 && Modules::statusGame != StatusGame::play; ++i) Frames(1);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  OpenEverything();
  Collect();
  // the countdown of a resume
  for (GameObject* root : Roots())
    if (GameObject* pause = root->Find("MessagePauseGame")) platform::SendCall(*pause, "ButtonCloseClick");
  Collect();
  // and the note of its end (set by hand: only its captions matter here)
  Modules::statusGame = StatusGame::over;
  Modules::showScorePlay = true;
  Frames(1);
  Collect();
  ASSERT_GT(seen_.size(), 40u);

  CheckEveryLanguage();
}
