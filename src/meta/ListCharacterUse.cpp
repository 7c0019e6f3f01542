/*
 * Publishes the lists of characters and boards through one shared instance. Publish first rebuilds
 * the board list from its templates and then checks the saved codes against both lists; the board
 * check needs the list already filled.
 */
#include "meta/ListCharacterUse.hpp"

#include "core/Modules.hpp"
#include "meta/SkisController.hpp"
#include "platform/Log.hpp"

namespace {

void FallBack(const std::vector<ListCharacterUse::Template>& list, std::string& code, const char* what) {
  // An empty list leaves the saved code as it is, since there is nothing to judge it by.
  if (list.empty() || ListCharacterUse::IndexOf(list, code) >= 0) return;
  platform::Log("velora: the saved " + std::string(what) + " \"" + code +
                "\" is not in the game; \"001\" is used");
  code = "001";
}

}  // namespace

ListCharacterUse* ListCharacterUse::Instance() { return instance_.get(); }

int ListCharacterUse::IndexOf(const std::vector<Template>& list, const std::string& code) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].code == code) return static_cast<int>(i);
  return -1;
}

void ListCharacterUse::Publish() {
  instance_ = this;
  // Emptied first, so that a second Publish does not list the boards twice.
  listSkisUse.clear();
  for (const platform::Ref<SkisController>& ref : skisTemplates)
    if (const SkisController* board = ref.get())
      listSkisUse.push_back(
          {board->idSkis, "", board->costSkis, board->noteSkis, board->iconSale, board->model});
  FallBack(listHeroUse, Modules::codeHeroUse, "character");
  FallBack(listSkisUse, Modules::codeSkisUse, "board");
}
