#pragma once
#include "platform/Component.hpp"
#include "platform/Engine.hpp"

// The row of the challenge panel that shows the word: its first letter is the
// child "Text"; the others are built from `letter` beside it, `step` reference
// pixels apart, the row centred.
class ChallengeLetters : public platform::Component {
 public:
  platform::Prefab letter;
  float step = 40;
};
