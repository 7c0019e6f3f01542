/*
 * Animates a score label with fixed per-step increments worked out once in StartEffect. Awake
 * records the label's normal colour and size, which the increments start from and the last step
 * restores, so it has to run before the first StartEffect. FixedUpdate then goes through a rising
 * phase, one turning step and a falling phase, and goes idle.
 */
#include "items/EffectUpScore.hpp"

#include <string>

#include "platform/GameObject.hpp"
#include "platform/Random.hpp"

using platform::Color;

namespace {

Color Scaled(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
// A sign of 1 adds and -1 subtracts, so the same step serves both phases.
Color Plus(const Color& a, const Color& b, float sign) {
  return {a.r + sign * b.r, a.g + sign * b.g, a.b + sign * b.b, a.a + sign * b.a};
}

}  // namespace

void EffectUpScore::Awake() {
  timeHalfEffect = timeEffect / 2;
  if (!myText) myText = gameObject().GetComponent<platform::Text>();
  if (const platform::Text* text = myText.get()) {
    oldColor = text->color;
    oldSize = static_cast<float>(text->fontSize);
  }
}

void EffectUpScore::Show(float value) const {
  if (platform::Text* text = myText.get()) text->text = std::to_string(platform::Random::RoundToInt(value));
}

void EffectUpScore::StartEffect(float score) {
  scoreNew = score;
  // Both divisors are kept at 1 or more, so a zero or negative duration cannot divide by zero.
  const float steps = static_cast<float>(timeEffect > 0 ? timeEffect : 1);
  const float half = static_cast<float>(timeHalfEffect > 0 ? timeHalfEffect : 1);
  stepScore = score / steps;
  stepColor = Scaled(Plus(colorEffect, oldColor, -1), 1 / half);
  // With addSizeFont 5 and a half of 5, the font grows by 1 a step and ends the rise 5 larger.
  stepSize = static_cast<float>(addSizeFont) / half;
  scoreRun = 0;
  runTime = 0;
  runUp = true;
  mesEffect = true;
}

void EffectUpScore::FixedUpdate() {
  if (!mesEffect) return;
  platform::Text* text = myText.get();
  scoreRun += stepScore;
  Show(scoreRun);
  if (runTime < timeHalfEffect) {
    ++runTime;
    if (!text) return;
    const float sign = runUp ? 1.0f : -1.0f;
    text->color = Plus(text->color, stepColor, sign);
    text->fontSize = platform::Random::RoundToInt(static_cast<float>(text->fontSize) + sign * stepSize);
  } else if (runUp) {
    // This step only changes direction; the label's colour and size stay at their peak for it.
    runUp = false;
    runTime = 0;
  } else {
    mesEffect = false;
    // Writes the target and the recorded style directly, so rounding and float drift from the
    // increments do not remain.
    Show(scoreNew);
    if (text) {
      text->color = oldColor;
      text->fontSize = platform::Random::RoundToInt(oldSize);
    }
  }
}
