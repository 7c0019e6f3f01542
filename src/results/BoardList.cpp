/*
 * Fills one leaderboard panel with rows and keeps its loading indicator in step with them. Build
 * parses a server answer and BuildAround takes ready rows; both end in BuildRows, which replaces
 * the list object and, when asked, starts the avatar downloads. Pictures arrive later and go into
 * listAvatar under their row's index, so that vector is cleared together with the rows it belongs
 * to. RowTexts and MeText read the texts back from the shown objects, not from a saved copy.
 */
#include "results/BoardList.hpp"

#include "core/Modules.hpp"
#include "core/TextLoading.hpp"
#include "localization/AllLanguages.hpp"
#include "platform/ui/Text.hpp"
#include "platform/web/Avatar.hpp"
#include "results/ScoreRequests.hpp"

using platform::GameObject;

namespace {

// A row without that child, or a child without a Text, is left as it is.
void SetText(GameObject& row, const char* child, const std::string& text) {
  if (GameObject* o = row.Find(child))
    if (auto* t = o->GetComponent<platform::Text>()) t->text = text;
}

}  // namespace

void BoardList::Build(platform::Component& owner, const std::optional<std::string>& answer,
                      bool loadAvatars) {
  // The text "null" counts as no answer: the lines stay empty, the empty-board branch below is
  // skipped, and BuildRows just shows the loading indicator.
  std::vector<ScoreRequests::Line> lines =
      answer && *answer != "null" ? ScoreRequests::Lines(*answer) : std::vector<ScoreRequests::Line>{};
  if (answer && *answer != "null" && lines.empty()) {
    // answered with no row: the board is empty, not loading
    Clear(owner.engine());
    // Clear has just switched the indicator on; here it gets the empty-board text instead.
    GameObject* loading = panelLoading.get();
    if (auto* text = loading ? loading->GetComponentInChildren<TextLoading>(true) : nullptr)
      text->Still(AllLanguages::topEmpty());
    return;
  }
  BuildRows(owner, std::move(lines), 1, loadAvatars);
}

void BoardList::BuildAround(platform::Component& owner, const ScoreRequests::Place& place, bool loadAvatars) {
  BuildRows(owner, place.rows, place.firstRank, loadAvatars);
}

void BoardList::BuildRows(platform::Component& owner, std::vector<ScoreRequests::Line> lines,
                          std::int64_t firstRank, bool loadAvatars) {
  if (lines.empty() || !listTemplate.build || !rowTemplate.build) {
    if (GameObject* loading = panelLoading.get()) loading->SetActive(true);
    return;
  }
  platform::Engine& engine = owner.engine();
  // The picture slots go with the old rows. A download still running for one of them checks its
  // image reference and the slot count before it writes.
  listAvatar.clear();
  if (GameObject* previous = panelTop.get()) engine.Destroy(previous);
  GameObject* list = engine.Instantiate(listTemplate, parentList.get());
  panelTop = list;
  GameObject* content = list->Find("Content");
  GameObject* item = content ? content->Find("Item") : nullptr;
  if (!item) return;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    GameObject* row = i == 0 ? item : engine.Instantiate(rowTemplate, content);
    if (i % 2 == 1)
      if (auto* back = row->GetComponent<platform::Image>()) back->color = colorListLine;
    // a player without a name is posted as "Null"
    const bool named = !lines[i].name.empty() && lines[i].name != "Null";
    SetText(*row, "Name",
            named ? lines[i].name : AllLanguages::Get(AllLanguages::topNoName(), Modules::indexLanguage));
    SetText(*row, "Score", lines[i].score);
    // With firstRank 48 the rows at i = 0, 1 and 2 read 48, 49 and 50.
    SetText(*row, "Index", std::to_string(firstRank + static_cast<std::int64_t>(i)));
    // The slot must exist before the coroutine starts, because LoadAvatar drops a picture whose
    // row index is not below listAvatar.size().
    listAvatar.emplace_back();
    GameObject* avatar = row->Find("Avatar");
    auto* image = avatar ? avatar->GetComponent<platform::Image>() : nullptr;
    if (loadAvatars && image) owner.StartCoroutine(LoadAvatar(lines[i].avatar, i, image));
  }
  list->transform().localPosition = pointList;
  if (GameObject* loading = panelLoading.get()) loading->SetActive(false);
}

void BoardList::ShowMe(const std::optional<ScoreRequests::Place>& place) {
  GameObject* row = rowMe.get();
  if (!row) return;
  row->SetActive(place && place->rank > 0);
  // Leaving here when the row is hidden also guarantees that `place` holds a value for the reads
  // below.
  if (!row->activeSelf()) return;
  SetText(*row, "Index", std::to_string(place->rank));
  SetText(*row, "Name", AllLanguages::Get(AllLanguages::topYou(), Modules::indexLanguage));
  SetText(*row, "Score", place->value);
}

void BoardList::Clear(platform::Engine& engine) {
  if (GameObject* previous = panelTop.get()) engine.Destroy(previous);
  panelTop = nullptr;
  listAvatar.clear();
  if (GameObject* row = rowMe.get()) row->SetActive(false);
  if (GameObject* loading = panelLoading.get()) loading->SetActive(true);
}

std::size_t BoardList::rows() const {
  const GameObject* list = panelTop.get();
  const GameObject* content = list ? list->Find("Content") : nullptr;
  return content ? content->childCount() : 0;
}

namespace {

std::string TextOf(const GameObject& row, const char* child) {
  const GameObject* o = row.Find(child);
  const auto* t = o ? o->GetComponent<platform::Text>() : nullptr;
  return t ? t->text : "";
}

std::string RowText(const GameObject& row) {
  return TextOf(row, "Index") + ";" + TextOf(row, "Name") + ";" + TextOf(row, "Score");
}

}  // namespace

std::vector<std::string> BoardList::RowTexts() const {
  std::vector<std::string> texts;
  const GameObject* list = panelTop.get();
  const GameObject* content = list ? list->Find("Content") : nullptr;
  for (std::size_t i = 0; content && i < content->childCount(); ++i)
    if (const GameObject* row = content->GetChild(i); row && !row->destroyed())
      texts.push_back(RowText(*row));
  return texts;
}

std::string BoardList::MeText() const {
  const GameObject* row = rowMe.get();
  return row && row->activeSelf() ? RowText(*row) : "";
}

// The address and the image reference are taken by value: the coroutine outlives the `lines` of
// BuildRows it was started from.
platform::Routine BoardList::LoadAvatar(std::string url, std::size_t row,
                                        platform::Ref<platform::Image> image) {
  std::optional<platform::WebRequest> request = platform::Avatar::Request(url);
  if (!request) co_return;
  while (!request->isDone()) co_await platform::WaitForSeconds(Modules::requestTime);
  const std::shared_ptr<platform::Sprite> picture = platform::Avatar::Picture(*request);
  platform::Image* target = image.get();
  // The board may have been rebuilt or cleared during the wait, so the image and the slot are
  // checked again only now, right before they are used.
  if (!picture || !target || row >= listAvatar.size()) co_return;
  listAvatar[row] = platform::CropLowerLeft(*picture, 128, 128);
  target->sprite = listAvatar[row];
}
