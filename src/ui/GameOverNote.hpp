#pragma once
#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The note over the play screen once a run is booked and no page has opened
// after it: the run's score and "Tap to continue" (a tap goes back to the menu).
class GameOverNote : public platform::Component {
 public:
  platform::Ref<platform::GameObject> panel;  // shown while the note applies
  platform::Ref<platform::Text> textScore, textTapContinue;

  void Update() override;
};
