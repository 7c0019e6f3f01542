#pragma once
#include "platform/Component.hpp"

// Plays the bonus text's sound each time its object shows.
class PlayAudioOnEnable : public platform::Component {
 public:
  void OnEnable() override;
};
