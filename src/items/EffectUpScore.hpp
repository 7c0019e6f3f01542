#pragma once
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// Counts a label's number up to a target over `timeEffect` physics steps
// while the label grows toward `colorEffect` and shrinks back; the last step
// writes the exact target.
class EffectUpScore : public platform::Component {
 public:
  int timeEffect = 10;
  int timeHalfEffect = 5;  // timeEffect / 2 from the start on
  platform::Color colorEffect{1, 0.92f, 0.016f, 1};
  int addSizeFont = 5;
  platform::Ref<platform::Text> myText;
  platform::Color oldColor{1, 1, 1, 1};
  float oldSize = 20;
  float stepScore = 0;
  platform::Color stepColor{1, 1, 1, 1};
  float stepSize = 0;
  float scoreNew = 0;
  float scoreRun = 0;
  int runTime = 0;
  bool runUp = true;
  bool mesEffect = false;

  void Awake() override;
  // Counts up from 0 to `score`; a new call starts again from 0.
  void StartEffect(float score);
  void FixedUpdate() override;

 private:
  void Show(float value) const;
};
