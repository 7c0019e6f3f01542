#pragma once
#include <memory>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace platform {
class Sprite;
}
enum class TypeItems;

// What the game reaches of the in-run item timers (Modules::SetPanelShowItem
// and its kin call it). The item timer display derives from this and the main
// scene holds it; Instance() is the one created last, or null in a scene
// without timers.
class ItemTimersBase : public platform::Component {
 public:
  ItemTimersBase();
  static ItemTimersBase* Instance();

  // Opens the timer of a power-up, or restarts the one that is open.
  virtual void SetPanelShowItem(TypeItems codeItem, const std::shared_ptr<platform::Sprite>& icon) = 0;
  virtual bool HasPanelShowItem(TypeItems codeItem) const = 0;
  // Closes every open timer of `codeItem` together with its power-up; false when none was open.
  virtual bool RemoveProgress(TypeItems codeItem) = 0;

 private:
  static inline platform::Ref<ItemTimersBase> instance_;
};
