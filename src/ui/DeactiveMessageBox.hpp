#pragma once
#include "platform/Component.hpp"

// The calls a dialog's animation makes: PlayAudioShow as it opens (the
// dialog's sound), DeactiveBox as its closing ends.
class DeactiveMessageBox : public platform::Component {
 public:
  void DeactiveBox();
  void PlayAudioShow();
};
