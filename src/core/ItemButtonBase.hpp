#pragma once
#include <string>

#include "platform/Component.hpp"

// An in-run item button as the head-start lock sees it: the item it spends
// ("headStart" or "scoreBooster") and its child "IconLock". The in-run button
// derives from this.
class ItemButtonBase : public platform::Component {
 public:
  std::string codeItem;

  // Shows or hides the lock: the image of "IconLock" and every child of it.
  void ShowLock(bool locked);
};
