#pragma once
#include <functional>
#include <string>

#include "core/PageController.hpp"
#include "items/EffectUpScore.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/Text.hpp"

// The page after a run that beat the best score: the new best counting up while the character runs
// in; a tap (or the back key) goes on to the box page when boxes were taken, else the result page.
class PageHighScore : public PageController {
 public:
  platform::Ref<platform::Text> textHighScore, textTitleHighScore, textTapToContinue;
  platform::Ref<EffectUpScore> effectHighScore;  // the count-up on textHighScore
  platform::Ref<platform::GameObject> myHero;    // the character shown
  platform::Vector3 pointBeginHero{}, pointShowHero{}, angleBeginHero{};
  float speedMove = 3;
  int opened = 0;  // openings of the page
  std::function<platform::Prefab(const std::string& code)> characterPrefab;

  void CallStart() override;
  void TapToContinue();
  void Update() override;
};
