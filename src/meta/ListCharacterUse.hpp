#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Ref.hpp"
#include "platform/Sprite.hpp"

class SkisController;

// The playable characters and boards in display order, with what the character page shows of them.
// Publish makes them the game's: a saved character or board code that names none of them falls back
// to "001".
class ListCharacterUse : public platform::Component {
 public:
  struct Template {
    std::string code;                            // idHero / idSkis
    std::string codeBody;                        // a character's body code (the fits of what it wears)
    int cost = 10000;                            // costHero / costSkis
    int note = 0;                                // noteHero / noteSkis: the description's index
    std::shared_ptr<platform::Sprite> iconSale;  // the badge, or none
    platform::Prefab model;
    // a character's pose models, its figure alone in a fixed pose: dazed after a crash (the result
    // page), cheering and downcast for a won and a lost online race
    platform::Prefab modelIdelStun, modelIdelWin, modelIdelLose;
  };
  std::vector<Template> listHeroUse, listSkisUse;
  // The board templates, in display order; Publish lists them in listSkisUse.
  std::vector<platform::Ref<SkisController>> skisTemplates;

  static ListCharacterUse* Instance();
  // The index of `code` in `list`, or -1.
  static int IndexOf(const std::vector<Template>& list, const std::string& code);

  // Called once the lists are filled, before the menu builds its runner. A board template gone is left
  // out.
  void Publish();

 private:
  static inline platform::Ref<ListCharacterUse> instance_;
};
