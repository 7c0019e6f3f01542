#pragma once
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

class UpdateCountTime;

// The resume countdown over a paused run: "Resume in" above a number that
// counts 3, 2, 1; on 0 the run goes on.
class MessageTimeCount : public platform::Component {
 public:
  platform::Prefab effectTimeShow;  // the number, set by the pause dialog
  platform::Vector3 pointShow{0, -35, 0};
  int numberBegin = 3;
  platform::Ref<platform::Text> textStartIn;

  // Starts counting; nothing while a count is already running.
  void StartCount();
  bool counting() const { return number_.get() != nullptr; }

 private:
  platform::Ref<UpdateCountTime> number_;
};
