/*
 * Runs the page where characters and boards are viewed, bought and chosen. Both tabs go through
 * the same methods, which take a Tab whose references lead into the page's and Modules' state.
 * Opening a tab empties the strips in LoadList, and FixedUpdate then fills one of them, a
 * thumbnail at a time. A tap on a thumbnail changes only what is shown, while ButtonCoinClick
 * pays, unlocks and saves. LoadSkisChoose puts a board under the model that LoadHeroChoose made,
 * so the character has to be loaded first.
 */
#include "meta/PageConstructHero.hpp"

#include <algorithm>
#include <variant>
#include <vector>

#include "core/SaveLoadData.hpp"
#include "items/EffectUpScore.hpp"
#include "localization/AllLanguages.hpp"
#include "meta/FollowUiPoint.hpp"
#include "meta/ListCharacterUse.hpp"
#include "meta/PageNavigation.hpp"
#include "meta/ShopRules.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "runner/CheckUseSkis.hpp"
#include "runner/HeroController.hpp"

using platform::GameObject;

namespace {

// Lives as long as the program, so Templates can return a reference even when there is no list.
const std::vector<ListCharacterUse::Template> noTemplates;

const std::vector<ListCharacterUse::Template>& Templates(bool heroes) {
  const ListCharacterUse* list = ListCharacterUse::Instance();
  if (!list) return noTemplates;
  return heroes ? list->listHeroUse : list->listSkisUse;
}

bool Contains(const Modules::TextList& list, const std::string& code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

void ShowBadge(const platform::Ref<platform::Image>& badge, const ListCharacterUse::Template& item) {
  if (platform::Image* image = badge.get()) {
    image->sprite = item.iconSale;
    // Without an icon the image turns fully transparent; the alpha goes back to 1 for the next
    // item that has one.
    image->color = {1, 1, 1, item.iconSale ? 1.0f : 0.0f};
  }
}

HeroController* Hero(const PageConstructHero::ObjectRef& model) {
  return model ? model->GetComponent<HeroController>() : nullptr;
}

}  // namespace

// What the two tabs differ in.
struct PageConstructHero::Tab {
  bool heroes;
  // The reference members write straight through, even from a const Tab. A Tab is built afresh for
  // each use and must not be kept longer than the page and the list it refers to.
  const std::vector<ListCharacterUse::Template>& list;
  ObjectRef content;
  const platform::Prefab& tile;
  std::string& choose;
  int& index;
  bool& mesLoad;
  int& runLoad;
  TextRef value;
  TextRef note;
  platform::Ref<platform::Image> badge;
  bool& showError;
  platform::Color& originColor;
  std::string& originValue;
  Modules::TextList& unlocked;
  std::string& used;
  void (*saveUsed)();
  void (*saveUnlocked)();
  // Joined with an item's code, this names its thumbnail ("HeroThumb" and "001" give
  // "HeroThumb001"); Highlight finds the chosen one by that name.
  const char* thumbName;
  platform::Ref<platform::ScrollRect> scroll;
  // One scroll position for each thumbnail index; it may be shorter than the list, so FixedUpdate
  // checks the range.
  const std::vector<float>& scrollAt;
  float thumbScale;
  platform::Vector3 thumbAngles;
  float thumbSpin;
};

PageConstructHero::Tab PageConstructHero::HeroTab() {
  // The values follow the order of Tab's members. Neighbours of one type, such as the price text
  // and the note text, would still compile if swapped, so a new member has to go to the same place
  // here and in SkisTab.
  return {true,
          Templates(true),
          contentHero,
          itemTempHero,
          codeHeroChoose,
          indexChooseHero,
          mesLoadListHero,
          runLoadListHero,
          textValueHero,
          textNoteHero,
          iconHeroSale,
          showErrorHero,
          colorOriginButBuyHero,
          valueOriginButBuyHero,
          Modules::listHeroUnlock,
          Modules::codeHeroUse,
          &Modules::SaveBodyHero,
          &Modules::SaveListHeroUnlock,
          "HeroThumb",
          listHero,
          valueScrollHero,
          scaleShowThumHero,
          {0, 180, 0},
          0};
}

PageConstructHero::Tab PageConstructHero::SkisTab() {
  return {false,
          Templates(false),
          contentSkis,
          itemTempSkis,
          codeSkisChoose,
          indexChooseSkis,
          mesLoadListSkis,
          runLoadListSkis,
          textValueSkis,
          textNoteSkis,
          iconSkisSale,
          showErrorSkis,
          colorOriginButBuySkis,
          valueOriginButBuySkis,
          Modules::listSkisUnlock,
          Modules::codeSkisUse,
          &Modules::SaveSkisHero,
          &Modules::SaveListSkisUnlock,
          "BoardThumb",
          listSkis,
          valueScrollSkis,
          scaleShowThumSkis,
          {50, -215, -10},
          60};
}

void PageConstructHero::CallStart() {
  ChangeAllLanguage();
  // The captions' own colours are kept so that the reset methods can put them back after an error
  // has recoloured them.
  if (const platform::Text* t = textValueHero.get()) colorOriginButBuyHero = t->color;
  if (const platform::Text* t = textValueSkis.get()) colorOriginButBuySkis = t->color;
  if (platform::Text* t = textKey.get()) t->text = std::to_string(Modules::totalKey);
  if (platform::Text* t = textCoin.get()) t->text = std::to_string(Modules::totalCoin);
  // Both choices start from the codes in use, so what was only looked at on an earlier visit is
  // dropped. This comes before ButtonBuyHeroClick, which loads the model and the card by these
  // codes.
  codeHeroChoose = Modules::codeHeroUse;
  codeSkisChoose = Modules::codeSkisUse;
  if (EffectUpScore* effect = effectHighScore.get()) effect->StartEffect(Modules::totalScore);
  ButtonBuyHeroClick(false);
}

void PageConstructHero::ChangeAllLanguage() {
  const int language = Modules::indexLanguage;
  const auto fontA = AllLanguages::FontA(language), fontB = AllLanguages::FontB(language);
  const std::pair<const TextRef*, const AllLanguages::Texts*> captions[] = {
      {&textPlay, &AllLanguages::menuPlay()},
      {&textCharactersA, &AllLanguages::heroCharacters()},
      {&textHoverboardA, &AllLanguages::heroHoverboard()}};
  for (const auto& [text, texts] : captions)
    if (platform::Text* t = text->get()) {
      t->font = fontA;
      t->text = AllLanguages::Get(*texts, language);
    }
  // the cards read from the right in Arabic
  const bool fromRight = language == AllLanguages::IndexOfCode("SA");
  for (const TextRef* text : {&textNoteHero, &textNoteSkis})
    if (platform::Text* t = text->get()) {
      t->font = fontB;
      t->alignment = fromRight ? platform::TextAnchor::upperRight : platform::TextAnchor::upperLeft;
    }
  // Only the font is set here; the price caption of an open panel is rewritten by ShowCard below.
  for (const TextRef* text : {&textValueHero, &textValueSkis, &textHighScore})
    if (platform::Text* t = text->get()) t->font = fontA;
  // the cards in the new language
  if (panelBuyHero && panelBuyHero->activeSelf())
    ShowCard(HeroTab(), ListCharacterUse::IndexOf(Templates(true), codeHeroChoose));
  if (panelBuySkis && panelBuySkis->activeSelf())
    ShowCard(SkisTab(), ListCharacterUse::IndexOf(Templates(false), codeSkisChoose));
}

void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton);
  if (panelBuyHero) panelBuyHero->SetActive(true);
  if (panelBuySkis) panelBuySkis->SetActive(false);
  if (platform::Selectable* tab = tabHero.get()) tab->SetBaseColor(colorTabOn);
  if (platform::Selectable* tab = tabSkis.get()) tab->SetBaseColor(colorTabOff);
  // This only empties the strips and requests new thumbnails, which FixedUpdate makes later; the
  // large model is built at once by the next call.
  LoadList(HeroTab());
  // Builds the large model anew, which also drops the one the boards' tab may have left riding a
  // board.
  LoadHeroChoose();
}

void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton);
  if (panelBuyHero) panelBuyHero->SetActive(false);
  if (panelBuySkis) panelBuySkis->SetActive(true);
  if (platform::Selectable* tab = tabHero.get()) tab->SetBaseColor(colorTabOff);
  if (platform::Selectable* tab = tabSkis.get()) tab->SetBaseColor(colorTabOn);
  LoadList(SkisTab());
  // Changes the existing large model instead of building another, so the character chosen in the
  // other tab is the one that rides.
  LoadSkisChoose();
}

void PageConstructHero::LoadList(const Tab& tab) {
  // both strips go: the models of the hidden one would stay in view
  for (const ObjectRef* content : {&contentHero, &contentSkis})
    if (GameObject* strip = content->get())
      for (std::size_t i = 0; i < strip->childCount(); ++i) engine().Destroy(strip->GetChild(i));
  // Both flags are cleared before this tab's is set, so a strip left half filled by a quick change
  // of tabs gets no more thumbnails.
  mesLoadListHero = mesLoadListSkis = false;
  tab.mesLoad = true;
  tab.runLoad = 0;
}

void PageConstructHero::FixedUpdate() {
  for (const Tab& tab : {HeroTab(), SkisTab()}) {
    // BuildThumbnail returns true as long as it made one: three items take three calls, and the
    // fourth finds nothing left and ends the loading. One thumbnail a call spreads the cost of the
    // models over several steps.
    if (!tab.mesLoad || BuildThumbnail(tab)) continue;
    // the last thumbnail is in: the strip scrolls to the one chosen
    tab.mesLoad = false;
    if (platform::ScrollRect* list = tab.scroll.get();
        list && tab.index >= 0 && static_cast<std::size_t>(tab.index) < tab.scrollAt.size())
      list->SetPosition(tab.scrollAt[static_cast<std::size_t>(tab.index)]);
  }
}

bool PageConstructHero::BuildThumbnail(const Tab& tab) {
  GameObject* strip = tab.content.get();
  // A missing strip counts as finished too, so the loading flag does not stay set.
  if (!strip || tab.runLoad >= static_cast<int>(tab.list.size())) return false;
  const int i = tab.runLoad++;
  const ListCharacterUse::Template& item = tab.list[static_cast<std::size_t>(i)];
  GameObject* thumb = engine().Instantiate(tab.tile, strip);
  thumb->name = tab.thumbName + item.code;
  if (auto* button = thumb->GetComponent<platform::Button>()) {
    // The click handler outlives this Tab, so it holds a Ref to the page and its own copies of the
    // code and the flag. The Ref is tested at each click.
    platform::Ref<PageConstructHero> page = this;
    const bool heroes = tab.heroes;
    button->onClick = [page, heroes, code = item.code] {
      if (PageConstructHero* p = page.get()) heroes ? p->ButtonHeroClick(code) : p->ButtonSkisClick(code);
    };
  }
  if (GameObject* badge = thumb->Find("Badge")) ShowBadge(badge->GetComponent<platform::Image>(), item);
  // Passed on as the clip, so that a model is hidden while its thumbnail's centre is scrolled out
  // of the list's rectangle.
  const ObjectRef view = tab.scroll ? &tab.scroll->gameObject() : nullptr;
  // The model is anchored to its thumbnail, though it stands under the stage: when LoadList
  // destroys the thumbnail, the model follows it.
  GameObject* model = FollowUiPoint::Place(item.model, stage, thumb, stageCamera, tab.thumbScale,
                                           tab.thumbAngles, tab.heroes, tab.thumbSpin, view);
  if (tab.heroes)
    if (HeroController* hero = Hero(model)) {
      hero->SetupShowMenu(2);
      hero->CallAniMenu(hero->aniIdleMenu, 1, true);
    }
  // The index is noted as the chosen item goes by, for the scroll that ends the loading.
  if (item.code == tab.choose) tab.index = i;
  // Repeated after each thumbnail, because the one just made has not had its highlight set yet.
  Highlight(tab, tab.choose);
  return true;
}

void PageConstructHero::Highlight(const Tab& tab, const std::string& code) {
  GameObject* strip = tab.content.get();
  if (!strip) return;
  for (std::size_t i = 0; i < strip->childCount(); ++i) {
    // Thumbnails destroyed by LoadList can still be among the children for a while, so they are
    // passed over.
    GameObject* thumb = strip->GetChild(i);
    if (GameObject* light = thumb->destroyed() ? nullptr : thumb->Find("Highlight"))
      light->SetActive(thumb->name == tab.thumbName + code);
  }
}

void PageConstructHero::LoadHeroChoose() {
  // The former model goes first, so that no two large characters stand at the same point.
  if (heroChooseShow) engine().Destroy(heroChooseShow.get());
  heroChooseShow = nullptr;
  const Tab tab = HeroTab();
  const int i = ListCharacterUse::IndexOf(tab.list, codeHeroChoose);
  // A code that is not in the list leaves the page without a large model, and the card as it was.
  if (i < 0) return;
  heroChooseShow = FollowUiPoint::Place(tab.list[static_cast<std::size_t>(i)].model, stage, pointShowHero,
                                        stageCamera, scaleShowHero, {0, 180, 0}, true, 30);
  if (HeroController* hero = Hero(heroChooseShow)) {
    hero->SetupShowMenu(2);
    hero->CallAniMenu(hero->aniIdleMenu, 1, true);
  }
  ShowCard(tab, i);
  // The voices are looked up by the same index as the characters, so audioHero has to keep the
  // order of listHeroUse.
  PlayVoice(i);
}

void PageConstructHero::PlayVoice(int index) {
  // A character without an entry, or an action volume below 1, returns before Stop, so a voice
  // already playing is left to run on.
  platform::AudioSource* source = voice.get();
  if (!source || index < 0 || static_cast<std::size_t>(index) >= audioHero.size() ||
      Modules::volumeAction < 1)
    return;
  source->Stop();
  source->clip = audioHero[static_cast<std::size_t>(index)];
  // An empty entry in audioHero only silences the voice before it.
  if (source->clip) source->Play();
}

void PageConstructHero::LoadSkisChoose() {
  const Tab tab = SkisTab();
  const int j = ListCharacterUse::IndexOf(tab.list, codeSkisChoose);
  GameObject* model = heroChooseShow.get();
  // Without a large model there is nothing to put the board under, and the card is left unchanged
  // too.
  if (j < 0 || !model) return;
  const ListCharacterUse::Template& board = tab.list[static_cast<std::size_t>(j)];
  // A new anchor is enough to move the model: FollowUiPoint takes it to the boards' point at its
  // next LateUpdate.
  if (auto* follow = model->GetComponent<FollowUiPoint>()) follow->anchor = pointShowSkis;
  model->transform().localScale = {scaleShowSkis, scaleShowSkis, scaleShowSkis};
  // The turn about the vertical axis is kept, so the spin goes on without a jump; only the tilt is
  // set.
  model->transform().SetLocalEulerAngles({20, model->transform().localEulerAngles().y, 0});
  if (HeroController* hero = Hero(heroChooseShow)) {
    hero->mySkis = board.model;
    hero->SetupShowMenu(2);
    hero->CallAniMenu(hero->aniRunSkis, 1, true);
    // The same model comes through here for each board tapped, so the earlier "Skis" item is
    // removed before the new one is set.
    Modules::RemoveModelUseItem(model, "Skis");
    Modules::SetModelUseItem(model, hero->codeBody, board.model, "Skis", true);
  }
  // the board on the back goes while the character rides one
  if (auto* carried = model->GetComponent<CheckUseSkis>()) {
    if (GameObject* back = carried->meshShowSkis.get()) back->SetActive(false);
    // With the component gone, the next board tapped skips this block.
    engine().Destroy(carried);
  }
  // Place set the layer before the board was attached, so it is set again to take in the new
  // parts.
  Modules::SetLayer(model, "KRV-Hero", true);
  ShowCard(tab, j);
}

void PageConstructHero::ShowCard(const Tab& tab, int index) {
  // The -1 of IndexOf ends here, which lets ChangeAllLanguage pass its result on without a test.
  if (index < 0 || static_cast<std::size_t>(index) >= tab.list.size()) return;
  const ListCharacterUse::Template& item = tab.list[static_cast<std::size_t>(index)];
  const int language = Modules::indexLanguage;
  ShowBadge(tab.badge, item);
  const std::vector<AllLanguages::Texts>& notes =
      tab.heroes ? AllLanguages::heroInfoHero() : AllLanguages::heroInfoHoverboard();
  if (platform::Text* note = tab.note.get())
    note->text = item.note >= 0 && static_cast<std::size_t>(item.note) < notes.size()
                     ? AllLanguages::Get(notes[static_cast<std::size_t>(item.note)], language)
                     : "";
  // The price is the default and the other two cases replace it. The item in use is tested first,
  // because it is normally unlocked as well: a locked item that costs 10000 shows "10000", once
  // bought the selected text, and the unlocked text after another one is chosen.
  std::string caption = std::to_string(item.cost);
  if (item.code == tab.used)
    caption = AllLanguages::Get(AllLanguages::heroSelected(), language);
  else if (Contains(tab.unlocked, item.code))
    caption = AllLanguages::Get(AllLanguages::heroUnlocked(), language);
  // A running error message is not overwritten; the caption is still stored below, for the reset
  // to show.
  if (platform::Text* value = tab.value.get(); value && !tab.showError) value->text = caption;
  tab.originValue = caption;
}

void PageConstructHero::ButtonHeroClick(const std::string& codeHero) {
  Modules::PlayAudioClipFree(Modules::audioButton);
  codeHeroChoose = codeHero;
  // Only the view changes here. The code in use stays as it is until ButtonCoinClick, so leaving
  // the page after a look changes nothing.
  LoadHeroChoose();
  Highlight(HeroTab(), codeHero);
}

void PageConstructHero::ButtonSkisClick(const std::string& codeSkis) {
  Modules::PlayAudioClipFree(Modules::audioButton);
  codeSkisChoose = codeSkis;
  LoadSkisChoose();
  Highlight(SkisTab(), codeSkis);
}

void PageConstructHero::ButtonCoinHeroClick() { ButtonCoinClick(HeroTab()); }
void PageConstructHero::ButtonCoinSkisClick() { ButtonCoinClick(SkisTab()); }

void PageConstructHero::ButtonCoinClick(const Tab& tab) {
  // Taps are ignored while the error shows, so one refusal starts one reset timer.
  if (tab.showError) return;
  const int index = ListCharacterUse::IndexOf(tab.list, tab.choose);
  if (index < 0) return;
  Modules::PlayAudioClipFree(Modules::audioButton);
  const ListCharacterUse::Template& item = tab.list[static_cast<std::size_t>(index)];
  const int language = Modules::indexLanguage;
  {
    // This object lives until the block closes and so spans the payment, the unlock and the
    // choice; the early return on a refusal ends it too.
    const auto saves = SaveLoadData::SaveTogether();
    // An item already unlocked skips the payment and is only put in use. The same test keeps a
    // code from being added to the list twice.
    if (!Contains(tab.unlocked, item.code)) {
      // Payment comes before any change to the lists, so a refusal leaves both the unlocked items
      // and the one in use as they were.
      if (!ShopRules::Pay(item.cost)) {
        ShowMessageError(tab, AllLanguages::Get(AllLanguages::heroNotEnough(), language));
        return;
      }
      if (platform::Text* coins = textCoin.get()) coins->text = std::to_string(Modules::totalCoin);
      tab.unlocked.push_back(item.code);
      tab.saveUnlocked();
    }
    tab.used = item.code;
    tab.saveUsed();
  }
  // Called once the code in use has changed, so the caption turns from the price or the unlocked
  // text to the selected one.
  ShowCard(tab, index);
  // the menu shows the new choice when it is next shown
  PageNavigation::menuNeedsReset = true;
}

void PageConstructHero::ShowMessageError(const Tab& tab, const std::string& text) {
  tab.showError = true;
  if (platform::Text* value = tab.value.get()) {
    value->text = text;
    value->color = colorError;
  }
  // Each tab has a timer name and a reset of its own, so errors on both tabs can run out
  // independently. The lambdas capture the page and not the Tab, which is gone by the time they
  // run.
  if (tab.heroes)
    Invoke("ResetValueOriginHero", 1, [this] { ResetValueOriginHero(); });
  else
    Invoke("ResetValueOriginSkis", 1, [this] { ResetValueOriginSkis(); });
}

void PageConstructHero::ResetValueOriginHero() {
  showErrorHero = false;
  if (platform::Text* value = textValueHero.get()) {
    // Takes the caption ShowCard stored last, not the one the error replaced: if an item costing
    // 5000 is tapped while the refusal of one costing 10000 still shows, "5000" appears here.
    value->text = valueOriginButBuyHero;
    value->color = colorOriginButBuyHero;
  }
}

void PageConstructHero::ResetValueOriginSkis() {
  showErrorSkis = false;
  if (platform::Text* value = textValueSkis.get()) {
    value->text = valueOriginButBuySkis;
    value->color = colorOriginButBuySkis;
  }
}

void PageConstructHero::ButtonPlayClick() { PageNavigation::Play(Modules::containHeroConstruct); }
void PageConstructHero::ButtonGoHomeClick() { PageNavigation::Home(Modules::containHeroConstruct); }

void PageConstructHero::ButtonRankClick() {
  Modules::PlayAudioClipFree(Modules::audioButton);
  PageNavigation::Open(Modules::containHeroConstruct, Modules::containAchievement);
}

void PageConstructHero::OnEnable() {
  // The page's models are made under the stage, so it is switched on and off together with the
  // page.
  if (stage) stage->SetActive(true);
}

void PageConstructHero::OnDisable() {
  if (stage) stage->SetActive(false);
}

void PageConstructHero::Update() {
  // The back key does the same as the home button.
  if (PageNavigation::BackPressed()) ButtonGoHomeClick();
}

bool PageConstructHero::ReceiveCall(std::string_view operation, const platform::CallArgument& argument) {
  // A text argument is the code of an item and goes with the two click operations only; true tells
  // the caller that the operation was known.
  if (const auto* code = std::get_if<std::string>(&argument)) {
    if (operation == "ButtonHeroClick")
      ButtonHeroClick(*code);
    else if (operation == "ButtonSkisClick")
      ButtonSkisClick(*code);
    else
      return false;
    return true;
  }
  // The remaining operations take no argument, so a call with one of another type is refused
  // before its name is compared.
  if (!std::holds_alternative<std::monostate>(argument)) return false;
  if (operation == "CallStart")
    CallStart();
  else if (operation == "ChangeAllLanguage")
    ChangeAllLanguage();
  else
    return false;
  return true;
}
