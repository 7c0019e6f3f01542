#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The number of the resume countdown. Its animation runs in unscaled time (the
// game is paused under it) and calls UpdateValueCount at the end of every cycle.
class UpdateCountTime : public platform::Component {
 public:
  platform::Ref<platform::GameObject> parentMe;  // the countdown dialog
  int timeBegin = 3;
  platform::Ref<platform::Text> myText;

  void Start() override;
  // One less; on 0 the game runs again, the dialog hides and the number goes.
  void UpdateValueCount();

 private:
  void Show();
};
