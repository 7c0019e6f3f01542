#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

// Opens and closes one shop row over timeRun physics steps, between minHeightItem and maxHeightItem;
// opening a row closes the others of listItems. The list stands still while a row opens.
class ButtonDownItem : public platform::Component {
 public:
  platform::Ref<platform::GameObject> listItems;  // its children are the rows
  float minHeightItem = 80, maxHeightItem = 160;
  int timeRun = 10;
  bool statusOpen = false;
  platform::Ref<platform::ScrollRect> myScrollrect;
  platform::Ref<platform::RectTransform> layoutEdit;  // the row
  float originElas = 0, originDeceler = 0;
  float stepRun = 0;
  bool mesRun = false;
  int runTime = 0;
  int typeRun = 1;

  void Start() override;
  // A tap on the row: opens it when closed, closes it when open.
  void ButtonClick();
  void ButtonDown();
  void ButtonUp();
  void CloseItemOther();
  void FixedUpdate() override;
};
