#pragma once
#include "platform/Component.hpp"

// The first-play bonus dialog (its captions are the main page's): OKAY closes it and ends the run.
class MessageBonusFirst : public platform::Component {
 public:
  void ButtonCloseBox();
};
