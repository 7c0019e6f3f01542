#pragma once
#include <memory>
#include <vector>

#include "core/ItemTimersBase.hpp"
#include "platform/Engine.hpp"

class PanelShowUseItem;

// The item timer display of the in-run screen, on Modules::containMesItems: one
// panel (PanelShowUseItem) per running power-up, made from the column's
// template panelShowEatItemsLeft or panelShowEatItemsRight.
class ItemTimers : public ItemTimersBase {
 public:
  platform::Prefab panelShowEatItemsLeft, panelShowEatItemsRight;

  void SetPanelShowItem(TypeItems codeItem, const std::shared_ptr<platform::Sprite>& icon) override;
  bool HasPanelShowItem(TypeItems codeItem) const override;
  bool RemoveProgress(TypeItems codeItem) override;
  // Seconds until the open panel of `codeItem` is gone and its power-up ends; negative without one.
  float TimeLeft(TypeItems codeItem) const;

 private:
  std::vector<PanelShowUseItem*> Panels() const;
  // The first free slot; while the in-run item buttons hold the left side, only the right column's.
  int FreeSlot() const;
};
