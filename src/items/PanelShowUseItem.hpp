#pragma once
#include "core/TypeItems.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Image.hpp"

// One item timer of the in-run screen: the power-up's icon and a bar that
// empties as its time runs out; then the panel closes and ends its power-up.
// Panels live under Modules::containMesItems in two columns: even slots on the
// left, odd slots on the right, row = slot / 2. Times are physics steps.
class PanelShowUseItem : public platform::Component {
 public:
  int numberSlot = 0;
  TypeItems codeItemNow = TypeItems::coin;
  platform::Vector2 timeUseItem{0, 0};  // duration bounds, seconds
  int totalTime = 0;
  int runTimeCool = 0;
  platform::Ref<platform::Image> imgProgressBar;
  bool handleContent = true;  // closing also ends the power-up

  // A new duration drawn from `newTime`, counted from 0.
  void ResetTime(const platform::Vector2& newTime);
  // Closes the panel at the next step; with true its power-up ends too.
  void RemovePanel(bool handleContentInput);
  // Seconds until the panel is gone and its power-up ends: the steps left, then its closing.
  float SecondsLeft() const;
  void FixedUpdate() override;

  // Where a panel of `slot` sits under containMesItems.
  static platform::Vector3 SlotPosition(int slot);

 private:
  static constexpr float closeSeconds = 0.3f;  // the closing animation, after which the panel goes
  void DestroyPanel();
  bool closing_ = false;
  double closingSince_ = 0;
};
